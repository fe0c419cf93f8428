#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events.h"

namespace plat {

// Client-area geometry of the game window.
inline constexpr int kClientWidth = 600;
inline constexpr int kClientHeight = 467;

struct JoystickState {
  bool present = false;
  int x = 32767;  // 0..65535, centre about 32767
  int y = 32767;
  uint32_t buttons = 0;  // bit n = button n+1
};

// A view of 32-bit XRGB pixels (0x00RRGGBB), rows `stride` pixels apart.
struct PixelView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// What the game needs of the machine: time, events, a place to show frames,
// joysticks and a few window facts. One real backend (SDL) and one headless
// backend with a virtual clock and scripted input share this interface.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual uint32_t Now() = 0;
  // Takes the next pending event; never blocks.
  virtual bool PollEvent(Event& event) = 0;
  // Blocks until an event is pending or the clock reaches `deadline`.
  // Without a deadline it blocks until an event is pending.
  virtual void WaitEvent(std::optional<uint32_t> deadline) = 0;
  // Shows a client-area frame.
  virtual void Present(const PixelView& frame) = 0;
  virtual JoystickState Joystick(int number) { return {}; }
  virtual bool WindowActive() { return true; }
  // A message box answer fixed in advance (headless runs); none means ask the
  // player. `text` is the box's own (CP932), for the runs that keep a log of them.
  virtual std::optional<int> ScriptedAnswer(const std::string& text) { return std::nullopt; }
  virtual bool IsHeadless() const { return false; }
  // Window management; no-ops where there is no window.
  virtual void SetFullScreen(bool on) {}
  virtual void SetWindowPosition(int x, int y) {}
  virtual void RaiseWindow() {}
  // Moves the pointer to (x, y) in client coordinates; the game then sees a
  // pointer move there, as after the player's own.
  virtual void WarpPointer(int x, int y) {}
  virtual void SetTitle(const std::string& utf8_title) {}
};

// The backend chosen at start-up.
Backend& CurrentBackend();
bool HasBackend();
void SetBackend(std::unique_ptr<Backend> backend);
// Hands back ownership (tests swap backends between cases).
std::unique_ptr<Backend> TakeBackend();

// The millisecond clock: 32 bits, wrapping.
inline uint32_t NowMs() { return CurrentBackend().Now(); }
// Every difference of clock readings is taken this way, so a wrap of the clock is harmless.
inline int32_t MsDiff(uint32_t later, uint32_t earlier) { return int32_t(uint32_t(later - earlier)); }

}  // namespace plat
