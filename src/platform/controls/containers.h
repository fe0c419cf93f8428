#pragma once
#include "platform/controls/control.h"

namespace plat::ctl {

// A windowed control that holds others and paints nothing of its own.
class Container : public Control {
 public:
  using Control::Control;
  bool IsWindowed() const override { return true; }
};

enum class Bevel { None, Lowered, Raised };

// The plain panel: a face-coloured box with up to two one-pixel bevels and a
// centred caption.
class Panel : public Container {
 public:
  explicit Panel(std::string name);
  Bevel BevelOuter() const { return outer_; }
  Bevel BevelInner() const { return inner_; }
  void SetBevelOuter(Bevel b);
  void SetBevelInner(Bevel b);
  void Paint(Surface& s) override;

 private:
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
};

}  // namespace plat::ctl
