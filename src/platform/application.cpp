/*
 * Runs the message loop in a fixed priority: queued messages first, then a pending repaint, then
 * one timer tick; HandleMessage adds idle work and blocking after those. Backend events join the
 * same queue as posted functions, and handlers go through Dispatch, which stops RuntimeError and
 * AbandonHandler but lets other exceptions out. Because a handler may pump again, each step
 * updates its own state before calling out.
 */
#include "platform/application.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/backend.h"
#include "platform/input_state.h"

namespace plat {

// Built on first use. A static Timer calls this in its constructor, so the loop exists before that
// Timer is complete and is destroyed after it.
Application& App() {
  static Application app;
  return app;
}

void Application::Reset() {
  queue_.clear();
  paint_pending_ = false;
  terminated_ = false;
  on_event = nullptr;
  on_idle = nullptr;
  on_paint = nullptr;
  on_error = nullptr;
  on_abandoned = nullptr;
  // Timers stay registered, because their owners remove them on destruction; they are only
  // switched off.
  for (Timer* t : timers_) t->enabled_ = false;
}

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RuntimeError& error) {
    ReportError(error);
  } catch (const AbandonHandler&) {
    if (on_abandoned) on_abandoned();
  }
}

void Application::ReportError(const RuntimeError& error) {
  if (on_error) {
    on_error(error);
  } else {
    std::fprintf(stderr, "run-time error: %s\n", error.what());
  }
}

void Application::Post(std::function<void()> message) {
  Message m;
  m.fn = std::move(message);
  queue_.push_back(std::move(m));
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
}

void Application::PullBackendEvents() {
  Event event;
  while (CurrentBackend().PollEvent(event)) {
    // The polled state follows the events as they arrive, like the system's key state.
    Input().Apply(event);
    Message m;
    m.is_event = true;
    m.event = event;
    queue_.push_back(std::move(m));
  }
}

void Application::DeliverEvent(const Event& event) {
  switch (event.type) {
    case EventType::Quit:
      Terminate();
      return;
    case EventType::Expose:
      // Only a flag is set, so several expose events in a row cost one repaint.
      paint_pending_ = true;
      return;
    default:
      break;
  }
  if (on_event) {
    Dispatch([&] { on_event(event); });
  } else if (event.type == EventType::CloseRequest) {
    // Nobody asks the question yet: a close request simply ends the loop.
    Terminate();
  }
}

bool Application::RunOneQueued() {
  // New events are fetched only when the queue is empty, so whatever is already queued runs first.
  if (queue_.empty()) PullBackendEvents();
  if (queue_.empty()) return false;
  // The message leaves the queue before it runs; otherwise a handler that pumps would run it
  // again.
  Message m = std::move(queue_.front());
  queue_.pop_front();
  if (m.is_event) {
    DeliverEvent(m.event);
  } else if (m.fn) {
    Dispatch(m.fn);
  }
  return true;
}

bool Application::RunOneTimerTick() {
  const uint32_t now = NowMs();
  Timer* timer = nullptr;
  // Picks the timer that has been due longest: at clock 1000, with due times 990 and 970, the
  // second one ticks. On a tie the one registered first wins.
  for (Timer* t : timers_) {
    if (!t->enabled_ || t->interval_ == 0 || MsDiff(now, t->due_) < 0) continue;
    if (!timer || MsDiff(t->due_, timer->due_) < 0) timer = t;
  }
  if (!timer) return false;
  // Ticks that fell due while the loop was busy are not kept: one tick, then a full interval.
  timer->due_ = now + timer->interval_;
  if (timer->OnTimer) Dispatch(timer->OnTimer);
  return true;
}

void Application::ProcessMessages() {
  while (!terminated_) {
    if (RunOneQueued()) continue;
    if (paint_pending_) {
      paint_pending_ = false;
      if (on_paint) Dispatch(on_paint);
      continue;
    }
    // A timer that just ticked is due again only an interval later, so this ends.
    if (RunOneTimerTick()) continue;
    return;
  }
}

void Application::HandleMessage() {
  if (RunOneQueued()) return;
  if (paint_pending_) {
    paint_pending_ = false;
    if (on_paint) Dispatch(on_paint);
    return;
  }
  if (RunOneTimerTick()) return;
  // With no idle handler this stays true and the loop blocks; a handler that clears it keeps the
  // loop turning.
  bool done = true;
  if (on_idle) Dispatch([&] { on_idle(done); });
  if (done && !terminated_) WaitForMessage();
}

void Application::WaitForMessage() { WaitForMessageUntil(std::nullopt); }

void Application::WaitForMessageUntil(std::optional<uint32_t> deadline) {
  if (!queue_.empty() || paint_pending_ || terminated_) return;
  const uint32_t now = NowMs();
  for (Timer* t : timers_) {
    if (!t->enabled_ || t->interval_ == 0) continue;
    // The earliest time wins: with a deadline of 500 and a timer due at 480, the wait ends by 480.
    if (!deadline || MsDiff(t->due_, *deadline) < 0) deadline = t->due_;
  }
  if (deadline && MsDiff(*deadline, now) <= 0) return;
  CurrentBackend().WaitEvent(deadline);
}

void Application::Run() {
  while (!terminated_) HandleMessage();
}

void Application::AddTimer(Timer* timer) { timers_.push_back(timer); }

void Application::RemoveTimer(Timer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

Timer::Timer() { App().AddTimer(this); }
Timer::~Timer() { App().RemoveTimer(this); }

void Timer::Restart() {
  // NowMs throws without a backend, so a timer started before one exists counts from clock reading
  // 0.
  due_ = HasBackend() ? NowMs() + interval_ : interval_;
}

void Timer::SetEnabled(bool enabled) {
  // Enabling a timer that is already running leaves its count alone.
  if (enabled && !enabled_) Restart();
  enabled_ = enabled;
}

void Timer::SetInterval(uint32_t ms) {
  interval_ = ms;
  if (enabled_) Restart();
}

}  // namespace plat
