#pragma once
#include <functional>

#include "platform/application.h"
#include "platform/controls/control.h"

namespace plat::ctl {

// A timer on a form, found by name like the controls. Ticks come from the
// message loop with its old rules (only when nothing else is waiting, missed
// ticks collapse into one).
class Timer : public Component {
 public:
  explicit Timer(std::string name) : Component(std::move(name)) {
    timer_.OnTimer = [this] {
      if (OnTimer) OnTimer(*this);
    };
  }

  bool Enabled() const { return timer_.Enabled(); }
  void SetEnabled(bool on) { timer_.SetEnabled(on); }
  uint32_t Interval() const { return timer_.Interval(); }
  void SetInterval(uint32_t ms) { timer_.SetInterval(ms); }

  std::function<void(Timer& sender)> OnTimer;

 private:
  plat::Timer timer_;
};

}  // namespace plat::ctl
