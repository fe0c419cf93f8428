#include "engine/panels/continue_wait.h"

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_poll.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/input_state.h"

namespace {

constexpr int kCursorX = 550;
constexpr int kCursorY = 390;

bool RightButtonHeld() { return plat::MouseButtonHeld(plat::MouseButton::Right); }

// Between two polls: sleep until something happens (a few ms at most, for
// joysticks that send nothing), then run what came.
void PumpAfterAWhile() {
  plat::App().WaitForMessageUntil(plat::NowMs() + 10);
  PumpMessages();
}

// False when the game closed meanwhile.
bool LetGoOfRightButton() {
  while (RightButtonHeld()) {
    PumpAfterAWhile();
    if (Quitting()) return false;
  }
  Panels.WaitRightRelease = 0;
  return true;
}

bool ConfirmOrDirectionHeld() {
  PollInput();
  const TInputBlock& b = Inputs.InputBlock;
  return b.Confirm != 0 || b.MoveDX != 0 || b.MoveDY != 0;
}

// The two phases; false when the game closed meanwhile.
bool WaitForFreshConfirm() {
  Session.MenuResult = 0;
  while (ConfirmOrDirectionHeld()) {
    PumpAfterAWhile();
    if (Quitting()) return false;
  }
  Session.MenuResult = 1;
  Session.MenuResult = 0;
  while (Session.MenuResult != 1) {
    WaitOneMessage();
    if (Quitting()) return false;
  }
  return true;
}

void ShowCursorAt(plat::ctl::Control& cursor) {
  cursor.SetBounds(kCursorX + Gfx.ScreenOriginX, kCursorY + Gfx.ScreenOriginY, cursor.Width(), cursor.Height());
  cursor.Show();
}

// False when the game closed during the wait.
bool WaitOnCursor(bool right_release_first) {
  if (Quitting()) return false;
  BringGameToFront();
  if (right_release_first && Panels.WaitRightRelease == 1 && !LetGoOfRightButton()) return false;
  plat::ctl::Control* cursor = FormControl(fc::B5H);
  if (cursor) ShowCursorAt(*cursor);
  PollInput();
  const bool skipping = Inputs.InputBlock.Cancel != 0 || RightButtonHeld();
  if (!skipping && !WaitForFreshConfirm()) return false;
  if (cursor) cursor->Hide();
  return true;
}

}  // namespace

void WaitConfirm() { WaitOnCursor(true); }

void WaitConfirmNextPage() {
  if (WaitOnCursor(false)) RedrawMessageWindow();
}
