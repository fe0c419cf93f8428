#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat {

// No window and no real time: a virtual millisecond clock that waits advance,
// input scripted at virtual times, and a presenter that records every frame.
class HeadlessBackend : public Backend {
 public:
  struct PresentRecord {
    uint32_t time;
    uint64_t hash;
  };

  explicit HeadlessBackend(uint32_t start_time = 0);

  uint32_t Now() override { return now_; }
  bool PollEvent(Event& event) override;
  void WaitEvent(std::optional<uint32_t> deadline) override;
  void Present(const PixelView& frame) override;
  JoystickState Joystick(int number) override;
  bool WindowActive() override;
  std::optional<int> ScriptedAnswer(const std::string& text) override;
  bool IsHeadless() const override { return true; }
  void WarpPointer(int x, int y) override;

  // --- scripting ---
  uint32_t StartTime() const { return start_; }
  void Advance(uint32_t ms) { now_ += ms; }
  // Queues an event at its own absolute virtual time (`event.time`).
  void Schedule(const Event& event);
  // Queues an event `ms` after the start of the run.
  void ScheduleAfterStart(uint32_t ms, Event event);
  void ScheduleJoystick(uint32_t time, int number, JoystickState state);
  void ScheduleFocus(uint32_t time, bool active);  // also delivers the focus event
  void QueueAnswer(int button_index) { answers_.push_back(button_index); }
  // Runs `action` inside the game's pump once the clock reaches `time`
  // (screenshots and dumps of the headless runner).
  void ScheduleAction(uint32_t time, std::function<void()> action);
  // Counts presents and waits; a watchdog reads it from another thread to tell
  // a game that still lives from one that spins.
  uint64_t heartbeat() const { return heartbeat_.load(std::memory_order_relaxed); }
  // Called when the game blocks with nothing left to happen. Left unset, the run
  // ends with a Quit event so that no test can hang.
  std::function<void(HeadlessBackend&)> on_starve;
  int starve_count() const { return starve_count_; }

  // --- recording ---
  // Every message box the game put up, in order: when, its text (CP932) and the
  // scripted answer it took (none: it waited for the scripted input).
  struct MessageBoxRecord {
    uint32_t time;
    std::string text;
    std::optional<int> answer;
  };
  const std::vector<MessageBoxRecord>& message_boxes() const { return message_boxes_; }
  const std::vector<PresentRecord>& presents() const { return presents_; }
  struct PointerWarp {
    uint32_t time;
    int x, y;
  };
  const std::vector<PointerWarp>& pointer_warps() const { return pointer_warps_; }
  void ClearPresents() { presents_.clear(); }
  // The last presented frame (client area), kept for screenshots.
  const std::vector<uint32_t>& last_frame() const { return last_frame_; }
  int last_frame_width() const { return last_width_; }
  int last_frame_height() const { return last_height_; }

 private:
  struct StateChange {
    uint32_t time;
    int joystick;  // 1 or 2; 0 = focus change
    JoystickState joy;
    bool active;
  };
  void AddStateChange(const StateChange& change);
  bool Due(uint32_t time) const { return MsDiff(now_, time) >= 0; }
  std::optional<uint32_t> NextEventTime() const;

  uint32_t start_;
  uint32_t now_;
  struct Action {
    uint32_t time;
    std::function<void()> run;
  };
  void RunDueActions();

  std::vector<Event> events_;  // kept sorted by time, stable for equal times
  std::vector<Action> actions_;  // likewise
  std::vector<StateChange> states_;
  std::deque<int> answers_;
  std::vector<MessageBoxRecord> message_boxes_;
  std::vector<PresentRecord> presents_;
  std::vector<PointerWarp> pointer_warps_;
  std::vector<uint32_t> last_frame_;
  int last_width_ = 0;
  int last_height_ = 0;
  int starve_count_ = 0;
  std::atomic<uint64_t> heartbeat_{0};
};

// 64-bit FNV-1a over the visible pixels of a frame.
uint64_t HashPixels(const PixelView& frame);

}  // namespace plat
