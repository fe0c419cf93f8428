/*
 * Plays a scripted run on a virtual clock. Events, actions and state changes wait in three lists
 * sorted by time; PollEvent runs due actions and hands out due events, while WaitEvent moves the
 * clock to the next thing due or to the deadline. Joystick and focus are not stored as current
 * values but worked out from the state changes already due. Frames, message boxes and pointer
 * warps are recorded with their virtual time.
 */
#include "platform/headless_backend.h"

#include <algorithm>

namespace plat {

HeadlessBackend::HeadlessBackend(uint32_t start_time) : start_(start_time), now_(start_time) {}

void HeadlessBackend::Schedule(const Event& event) {
  // Insert after every event that is not later, so equal times keep their order.
  auto pos = std::upper_bound(events_.begin(), events_.end(), event, [this](const Event& a, const Event& b) {
    // Order goes by distance from the start, not by the raw number, so that times past a wrap of
    // the 32-bit clock still sort after earlier ones.
    return MsDiff(a.time, start_) < MsDiff(b.time, start_);
  });
  events_.insert(pos, event);
}

void HeadlessBackend::ScheduleAfterStart(uint32_t ms, Event event) {
  event.time = start_ + ms;
  Schedule(event);
}

void HeadlessBackend::ScheduleJoystick(uint32_t time, int number, JoystickState state) {
  // A scripted stick counts as connected from its first change on. The number must not be 0, which
  // marks focus changes in the same list.
  state.present = true;
  AddStateChange({time, number, state, true});
}

void HeadlessBackend::ScheduleFocus(uint32_t time, bool active) {
  // Focus needs both halves: the state change is what WindowActive reads, the event is what
  // PollEvent delivers.
  AddStateChange({time, 0, {}, active});
  Event event;
  event.type = active ? EventType::FocusGained : EventType::FocusLost;
  event.time = time;
  Schedule(event);
}

void HeadlessBackend::WarpPointer(int x, int y) {
  pointer_warps_.push_back({now_, x, y});
  Event event;
  event.type = EventType::MouseMove;
  // Stamped with the current time, the move is due at once but comes after events already queued
  // up to now.
  event.time = now_;
  event.x = x;
  event.y = y;
  Schedule(event);
}

void HeadlessBackend::AddStateChange(const StateChange& change) {
  // Of two changes at the same time the one added later comes later, and the readers let the last
  // one win.
  auto pos = std::upper_bound(states_.begin(), states_.end(), change, [this](const StateChange& a, const StateChange& b) {
    return MsDiff(a.time, start_) < MsDiff(b.time, start_);
  });
  states_.insert(pos, change);
}

void HeadlessBackend::ScheduleAction(uint32_t time, std::function<void()> action) {
  Action a{time, std::move(action)};
  auto pos = std::upper_bound(actions_.begin(), actions_.end(), a, [this](const Action& x, const Action& y) {
    return MsDiff(x.time, start_) < MsDiff(y.time, start_);
  });
  actions_.insert(pos, std::move(a));
}

void HeadlessBackend::RunDueActions() {
  while (!actions_.empty() && Due(actions_.front().time)) {
    // The action is taken off the list before it runs, because it may schedule others and so shift
    // the vector. One that it adds for the current time still runs in this loop.
    auto run = std::move(actions_.front().run);
    actions_.erase(actions_.begin());
    run();
  }
}

bool HeadlessBackend::PollEvent(Event& event) {
  // Actions go first, so an event that one schedules for now can be returned by this same call.
  RunDueActions();
  if (events_.empty() || !Due(events_.front().time)) return false;
  event = events_.front();
  events_.erase(events_.begin());
  return true;
}

std::optional<uint32_t> HeadlessBackend::NextEventTime() const {
  std::optional<uint32_t> next;
  if (!events_.empty()) next = events_.front().time;
  if (!actions_.empty() && (!next || MsDiff(actions_.front().time, *next) < 0)) next = actions_.front().time;
  // A joystick that moves later sends no event, yet a wait must wake for it
  // as a real stick's event would wake it; changes already in effect do not count.
  for (const auto& change : states_) {
    if (Due(change.time)) continue;
    if (!next || MsDiff(change.time, *next) < 0) next = change.time;
    // The list is sorted, so the first change still ahead is the nearest.
    break;
  }
  return next;
}

void HeadlessBackend::WaitEvent(std::optional<uint32_t> deadline) {
  heartbeat_.fetch_add(1, std::memory_order_relaxed);
  auto next = NextEventTime();
  // Anything already due ends the wait without moving the clock. Otherwise the earlier time wins:
  // at 100, with an event at 130 and a deadline of 116, the clock goes to 116.
  if (next && Due(*next)) return;
  if (deadline && Due(*deadline)) return;
  if (next && (!deadline || MsDiff(*next, *deadline) < 0)) {
    now_ = *next;
    return;
  }
  if (deadline) {
    now_ = *deadline;
    return;
  }
  // Blocking for ever with nothing scheduled: the script has run out.
  ++starve_count_;
  if (on_starve) {
    on_starve(*this);
    // If the callback scheduled something, this call returns with the clock unmoved and the
    // caller's next poll or wait picks it up.
    if (NextEventTime()) return;
  }
  Event quit;
  quit.type = EventType::Quit;
  quit.time = now_;
  Schedule(quit);
}

void HeadlessBackend::Present(const PixelView& frame) {
  heartbeat_.fetch_add(1, std::memory_order_relaxed);
  presents_.push_back({now_, HashPixels(frame)});
  last_width_ = frame.width;
  last_height_ = frame.height;
  last_frame_.resize(size_t(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    // Rows are packed without the stride's padding, so the saved frame is exactly width times
    // height pixels.
    std::copy_n(frame.pixels + size_t(y) * frame.stride, frame.width, last_frame_.data() + size_t(y) * frame.width);
  }
}

JoystickState HeadlessBackend::Joystick(int number) {
  JoystickState state;
  for (const auto& change : states_) {
    // Later due changes overwrite earlier ones; before the first, the default state is returned.
    if (change.joystick == number && Due(change.time)) state = change.joy;
  }
  return state;
}

bool HeadlessBackend::WindowActive() {
  bool active = true;
  for (const auto& change : states_) {
    if (change.joystick == 0 && Due(change.time)) active = change.active;
  }
  return active;
}

std::optional<int> HeadlessBackend::ScriptedAnswer(const std::string& text) {
  std::optional<int> answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  // The box is recorded even when no answer was queued.
  message_boxes_.push_back({now_, text, answer});
  return answer;
}

uint64_t HashPixels(const PixelView& frame) {
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < frame.height; ++y) {
    const uint32_t* row = frame.pixels + size_t(y) * frame.stride;
    for (int x = 0; x < frame.width; ++x) {
      uint32_t p = row[x];
      for (int b = 0; b < 4; ++b) {
        // Bytes are taken low first by shifting, so the hash does not depend on the machine's byte
        // order. Padding beyond the width is not hashed.
        hash ^= (p >> (8 * b)) & 0xFF;
        hash *= 1099511628211ull;
      }
    }
  }
  return hash;
}

}  // namespace plat
