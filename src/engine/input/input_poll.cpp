#include "engine/input/input_poll.h"

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/controls/form.h"
#include "platform/input_state.h"

namespace {

template <size_t N>
bool AnyHeld(const std::array<int, N>& keys) {
  bool held = false;
  // Every entry is read, like the old key-state queries; 0 is an empty entry.
  for (int vk : keys) {
    if (vk != 0 && plat::KeyHeld(vk)) held = true;
  }
  return held;
}

void SetUp(TInputBlock& b) { b.MoveDY = -1; b.Up = 1; }
void SetDown(TInputBlock& b) { b.MoveDY = 1; b.Down = 1; }
void SetLeft(TInputBlock& b) { b.MoveDX = -1; b.Left = 1; }
void SetRight(TInputBlock& b) { b.MoveDX = 1; b.Right = 1; }

void ApplyJoystick(const plat::JoystickState& joy) {
  TInputBlock& b = Inputs.InputBlock;
  if (joy.y < kJoyLow) SetUp(b);
  if (joy.y > kJoyHigh) SetDown(b);
  if (joy.x < kJoyLow) SetLeft(b);
  if (joy.x > kJoyHigh) SetRight(b);
  if (joy.buttons & (1u | 4u)) b.Confirm = 1;
  if (joy.buttons & 2u) b.Cancel = 1;
  if (joy.buttons == kJoyCloseMask) {
    if (plat::ctl::Form* form = plat::ctl::MainForm()) form->Close();
  }
}

void ApplyKeys() {
  TInputBlock& b = Inputs.InputBlock;
  const TKeyTable& t = Inputs.KeyTable;
  // Later writes win: down over up, right over left, and the keys over the joystick.
  if (AnyHeld(t.Up)) SetUp(b);
  if (AnyHeld(t.Down)) SetDown(b);
  if (AnyHeld(t.Left)) SetLeft(b);
  if (AnyHeld(t.Right)) SetRight(b);
  if (AnyHeld(t.Confirm)) b.Confirm = 1;
  if (AnyHeld(t.Cancel)) b.Cancel = 1;
  if (AnyHeld(t.Action3)) b.Action3 = 1;
  if (AnyHeld(t.Action4)) b.Action4 = 1;
}

// Between two polls of a release wait: sleep until something happens (at most
// a few ms, for joysticks that send nothing), then run what came.
void PumpAfterAWhile() {
  plat::App().WaitForMessageUntil(plat::NowMs() + 10);
  PumpMessages();
}

}  // namespace

void ClearInputState() {
  // Our key state is the level alone: there is no press-since-last-query mark
  // left to consume, so clearing is just the block.
  Inputs.InputBlock = TInputBlock{};
}

void PollInput() {
  ClearInputState();
  if (!plat::WindowIsActive()) return;
  plat::JoystickState joy = plat::JoystickPosition(1);
  if (!joy.present) joy = plat::JoystickPosition(2);
  if (joy.present) {
    ApplyJoystick(joy);
    ShowMessageLine("*");
    // A joystick press makes no message, so a loop blocked in its wait would
    // not see it; a message of our own wakes it (the keyboard is left alone).
    // Once per press: a message each poll would keep every release wait from
    // ever sleeping while the button is held.
    const bool pressed = Inputs.InputBlock.Confirm == 1;
    if (pressed && Inputs.JoystickConfirmHeld == 0 && plat::WindowIsActive()) plat::App().Post([] {});
    Inputs.JoystickConfirmHeld = pressed ? 1 : 0;
  } else {
    Inputs.JoystickConfirmHeld = 0;
  }
  ApplyKeys();
}

void PollJoystickOnly() {
  if (!plat::WindowIsActive()) return;
  const plat::JoystickState joy = plat::JoystickPosition(1);
  if (!joy.present) return;
  ApplyJoystick(joy);
  ShowMessageLine("*");
}

void WaitInputReleased() {
  for (;;) {
    PollInput();
    const TInputBlock& b = Inputs.InputBlock;
    if (b.Confirm == 0 && b.Cancel == 0 && b.MoveDX == 0 && b.MoveDY == 0) return;
    if (Quitting()) return;
    PumpAfterAWhile();
    if (Quitting()) return;
  }
}

void WaitConfirmReleased() {
  for (;;) {
    PollInput();
    if (Inputs.InputBlock.Confirm == 0 || Quitting()) return;
    PumpAfterAWhile();
    if (Quitting()) return;
  }
}

void InputWaitHook(int point) {}

void BringGameToFront() {
  if (Gfx.FullScreen == 1) return;
  plat::CurrentBackend().RaiseWindow();
}

void MovePointerToGamePoint(int gx, int gy) {
  plat::CurrentBackend().WarpPointer(gx + Gfx.ScreenOriginX, gy + Gfx.ScreenOriginY);
}
