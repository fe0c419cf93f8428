#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/events.h"
#include "platform/runtime_error.h"

namespace plat {

class Timer;

// Thrown to leave the running handler and everything it started, without an
// error box: the scope guards on the way put the game's guards back, and the
// Dispatch that ran the handler then calls on_abandoned.
struct AbandonHandler {};

// The message loop of the one game thread. Handlers run synchronously inside
// the pumps and may pump again themselves; the game's long sequences do.
class Application {
 public:
  // Installed by the upper layers at start-up.
  std::function<void(const Event&)> on_event;        // input and window events, for the form
  std::function<void(bool& done)> on_idle;           // runs when no message is pending
  std::function<void()> on_paint;                    // the window must be repainted
  std::function<void(const RuntimeError&)> on_error; // shows the run-time error box
  std::function<void()> on_abandoned;                // after a handler was abandoned

  // Runs every pending message and returns; never blocks.
  void ProcessMessages();
  // Runs one message; when none is pending runs the idle step and, when that
  // reports it is done, blocks until the next message.
  void HandleMessage();
  // The message loop proper: HandleMessage until terminated.
  void Run();

  void Post(std::function<void()> message);
  void Invalidate() { paint_pending_ = true; }
  // Ends the message loop; calling it again does nothing more.
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Blocks until a message is pending, a timer falls due or the clock reaches
  // `deadline`; used between the turns of the game's timed waits.
  void WaitForMessageUntil(std::optional<uint32_t> deadline);

  // Runs one handler behind the run-time error boundary (and the boundary of
  // AbandonHandler).
  void Dispatch(const std::function<void()>& handler);
  // Shows the run-time error box for an error caught outside Dispatch (a
  // handler that abandons only part of its work); stderr when none is set.
  void ReportError(const RuntimeError& error);

  // Puts the loop back to its start state (tests).
  void Reset();

  // Timers register themselves.
  void AddTimer(Timer* timer);
  void RemoveTimer(Timer* timer);

 private:
  struct Message {
    bool is_event = false;
    Event event;
    std::function<void()> fn;
  };
  void PullBackendEvents();
  bool RunOneQueued();
  bool RunOneTimerTick();
  void DeliverEvent(const Event& event);
  void WaitForMessage();

  std::deque<Message> queue_;
  std::vector<Timer*> timers_;
  bool paint_pending_ = false;
  bool terminated_ = false;
};

Application& App();

// A window timer with the old semantics: a tick is generated only when the
// queue holds nothing else, and ticks missed while the loop was busy collapse
// into one.
class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::function<void()> OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint32_t Interval() const { return interval_; }
  // Changing the interval restarts the count.
  void SetInterval(uint32_t ms);

 private:
  friend class Application;
  void Restart();
  bool enabled_ = false;
  uint32_t interval_ = 1000;
  uint32_t due_ = 0;
};

}  // namespace plat
