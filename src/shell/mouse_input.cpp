// The main form's mouse: click-walking, the camp menu, right-click backing out,
// the continue cursor, battle aiming and the close areas of the window modes.
#include "shell/mouse_input.h"

#include "battle/state.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/input_state.h"
#include "platform/scope_guard.h"
#include "scenario/field/camp_menu.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk_state.h"
#include "scenario/field/world_map.h"
#include "shell/field_bridge.h"
#include "shell/main_form.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"
#include "shell/window_modes.h"

namespace {

using plat::MouseButton;

constexpr int kCell = 40;
// Stored in Session.WalkState for the field and in Battle.TargetingStep for battle. While it
// stands there, further clicks are not acted on.
constexpr int kHandlingClick = 128;

bool LeftHeld() { return plat::MouseButtonHeld(MouseButton::Left); }
bool RightHeld() { return plat::MouseButtonHeld(MouseButton::Right); }

// The left or top edge of the cell: 95 gives 80. Division rounds towards zero, so -5 gives 0 and
// not -40.
int CellOf(int v) { return v / kCell * kCell; }

// The strip of window buttons right of the game area in the maximised mode.
void MaximizedStripClick(TForm1& form, int x, int y) {
  // The strip covers x 600 to 616 and y 0 to 42. From the top, y up to 13 closes, 14 to 28 leaves
  // the mode and 29 to 42 minimises.
  if (x - 600 < 0 || x - 600 > 16 || y < 0 || y > 42) return;
  if (y <= 13) {
    RequestClose(form);
  } else if (y <= 28) {
    LeaveMaximizedMode(form);
  } else {
    CaptureWindowedControls();
    MinimizeApplication();
  }
}

// Right click while the camp menu is up: back out of whatever is open.
void CampMenuRightClick(TForm1& form, int x, int y) {
  plat::ctl::Control* panel = Panels.CurrentPanel;
  if (panel && x < panel->Width() && y < panel->Height()) return;
  if (Panels.PanelOpening == 1) return;
  // In this state the click presses the open panel's own leaving button, so its handler does the
  // tidying up. A panel type without a case does nothing, and the click is still used up.
  if (Session.RightClickCancel == 1) {
    switch (Panels.PanelType) {
      case TPanelType::SlotList:
        // Set before the click so that V1's handler already finds it.
        Saves.LoadFromMenu = 1;
        form.V1.Click();
        break;
      case TPanelType::System: form.Command6.Click(); break;
      case TPanelType::MagicList: form.P5.Click(); break;
      case TPanelType::Status: form.Command9.Click(); break;
      case TPanelType::Party: form.B4C.Click(); break;
      case TPanelType::Equipment: form.B8U.Click(); break;
      case TPanelType::ItemPick:
      case TPanelType::ItemView: form.B9Q.Click(); break;
      default: break;
    }
    return;
  }
  // The magic list lies in front and is left first; it takes another right click to reach
  // Command1.
  if (Session.RightClickCancel == 3 && Panels.PanelType == TPanelType::MagicList && form.B3X.Visible()) {
    form.P5.Click();
    return;
  }
  if (Session.RightClickCancel == 3 && (RightHeld() || plat::KeyHeld(8))) {
    form.Command1.Click();
    return;
  }
  if (Saves.LoadFromMenu == 0) Session.MenuResult = 2;
}

// Battle aiming on the grid; true when the click was the battle's.
bool TargetingClick(TForm1& form, MouseButton button, int gx, int gy) {
  // False lets FormMouseDown pass the click on to the field. Once the cursor is active the click
  // belongs to the battle, even when it is ignored because an earlier one is still being handled.
  if (Battle.TargetCursorActive != 1) return false;
  if (Battle.TargetingStep == kHandlingClick) return true;
  const int cx = CellOf(gx);
  const int cy = CellOf(gy);
  // Aiming an area: the clicked cell becomes the target, so a click at (95, 130) gives (80, 120).
  // A right click then replaces it with kNoTarget. MenuResult is 1 either way, so the target is
  // what tells a choice from a cancel.
  if (Battle.TargetingMode == 1) {
    Battle.TargetX = cx;
    Battle.TargetY = cy;
    SelectEffectArea();
    if (button == MouseButton::Right) Battle.TargetX = Battle.TargetY = kNoTarget;
    Session.MenuResult = 1;
    Battle.TargetingMode = 2;
    return true;
  }
  // Outside mode 1 the position of BDL carries the answer: on the clicked cell after a left click,
  // at kNoTarget after a right one.
  form.BDL.SetBounds(cx + Gfx.ScreenOriginX, cy + Gfx.ScreenOriginY, form.BDL.Width(), form.BDL.Height());
  if (button == MouseButton::Right) {
    PumpMessages();
    form.BDL.SetBounds(kNoTarget, kNoTarget, form.BDL.Width(), form.BDL.Height());
  }
  Session.MenuResult = 1;
  return true;
}

void SetStepInput(const ClickStep& step) {
  // Sets the deltas and the four direction flags from one step, so they can't contradict each
  // other. Negative dy is up.
  TInputBlock& in = Inputs.InputBlock;
  in.MoveDX = step.dx;
  in.MoveDY = step.dy;
  in.Up = step.dy < 0;
  in.Down = step.dy > 0;
  in.Left = step.dx < 0;
  in.Right = step.dx > 0;
}

// A left click on the field: one step towards the point, then the click-walk repeats it.
void FieldLeftClick(TForm1& form, int x, int y) {
  // Asks the buttons themselves, because FormMouseMove and the A2M timer also pass on left presses
  // that are no fresh clicks. A button released meanwhile ends the walk here.
  if (!LeftHeld() || RightHeld()) return;
  Session.WalkState = kHandlingClick;
  // A step abandoned by a run-time error is no click being handled any more.
  plat::OnUnwind let_go([] { Session.WalkState = 0; });
  const int px = x - Gfx.ScreenOriginX;
  const int py = y - Gfx.ScreenOriginY;
  Shell.MouseWalkTargetX = px;
  Shell.MouseWalkTargetY = py;
  const int lx = Field.MemberScreenX[0];
  const int ly = Field.MemberScreenY[0];
  // Half a cell on from the leader's corner, the same centre ClickDirection measures from.
  Shell.MouseWalkMaxX = lx + 20;
  Shell.MouseWalkMaxY = ly + 20;
  const ClickStep step = ClickDirection(px, py, lx, ly);
  // Nothing to walk (the leader's own cell, or a point on a centre line): no
  // click is being handled any more.
  if (step.dx == 0 && step.dy == 0) {
    Session.WalkState = 0;
    return;
  }
  SetStepInput(step);
  FieldWalk.WalkSource = 1;
  CallFieldStep();
  // Started after the first step; from then on A2MTimer repeats the click at the last pointer
  // position.
  form.A2M.SetEnabled(true);
}

void FieldClick(TForm1& form, MouseButton button, int x, int y) {
  if (Session.WalkState == kHandlingClick || Session.CampMenuBusy == 1 || Session.FieldClickEnabled == 0) return;
  // While this is 1, mouse moves and timer ticks count as further presses. It is set before the
  // tests below, so a click during a scripted walk is remembered too, though it takes no step now.
  Session.MouseWalkHeld = Session.InputMode == TInputMode::Field ? 1 : 0;
  Shell.LastPointerX = x;
  Shell.LastPointerY = y;
  if (Session.InputMode != TInputMode::Field || FieldWalk.WalkSource == 2) return;
  // Drops directions left over from earlier input before this click sets its own.
  ClearInputState();
  if (button == MouseButton::Right) {
    // Gives the walk source back however the camp menu ends, also by an exception.
    plat::OnScopeExit end_walk([] { FieldWalk.WalkSource = 0; });
    FieldWalk.WalkSource = 1;
    form.A2M.SetEnabled(false);
    RunCampMenuFromField();
    return;
  }
  if (button == MouseButton::Left) FieldLeftClick(form, x, y);
}

// The game area is 600 by 440 and counts from 0: x 599 is inside, 600 outside.
bool OutsideGameArea(int x, int y) {
  const int gx = x - Gfx.ScreenOriginX;
  const int gy = y - Gfx.ScreenOriginY;
  return gx < 0 || gy < 0 || gx >= 600 || gy >= 440;
}

}  // namespace

// Takes the point and the corner of the leader's cell, both in game area coordinates. In the
// leader's column or row the step goes straight; with the leader at (200, 160), a click at (230,
// 100) shares column 5 and gives up.
ClickStep ClickDirection(int px, int py, int lx, int ly) {
  if (px / kCell == lx / kCell && py / kCell == ly / kCell) return {};
  if (px / kCell == lx / kCell) {
    if (py < ly) return {0, -1};
    if (py > ly) return {0, 1};
  }
  if (py / kCell == ly / kCell) {
    if (px < lx) return {-1, 0};
    if (px > lx) return {1, 0};
  }
  const int cx = lx + 20;
  const int cy = ly + 20;
  // Elsewhere the larger distance from the centre wins. From (220, 180), a click at (100, 120) is
  // 120 left and 60 up, so the step is left. Equal distances go sideways here.
  if (px < cx && py < cy) return cx - px < cy - py ? ClickStep{0, -1} : ClickStep{-1, 0};
  if (px > cx && py > cy) return px - cx < py - cy ? ClickStep{0, 1} : ClickStep{1, 0};
  // The same comparison written as sums: 150 + 300 = 450 is not below 220 + 180 = 400, so that
  // click goes down.
  if (px < cx && py > cy) return px + py < cx + cy ? ClickStep{-1, 0} : ClickStep{0, 1};
  if (px > cx && py < cy) return px + py < cx + cy ? ClickStep{0, -1} : ClickStep{1, 0};
  // Left for a point on a centre line while the leader stands between cells: with lx at 230 the
  // centre is 250, and x 250 already lies in the next column.
  return {};
}

bool InFullScreenCloseArea(int x, int y) {
  const int gx = x - Gfx.ScreenOriginX;
  const int gy = y - Gfx.ScreenOriginY;
  return gx >= 601 && gx <= 615 && gy >= 441 && gy <= 466;
}

void RequestClose(TForm1& form) {
  // Panel1 holds the quit question; while it is up, closing is not asked for again.
  if (!form.Panel1.Visible()) form.Close();
}

// The tests run in order of precedence: quit question, window changes, window buttons, camp menu,
// screen view, destination, battle, field. Each one that takes the click returns, so moving one
// changes who gets it.
void TForm1::FormMouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (Texts.QuitDialogState == 1) return;
  if (Shell.IntroState == 1) Shell.IntroState = 2;
  if (Shell.MaximizeBusy == 1 || Session.ViewToggleBusy == 99) return;
  if (Shell.MaximizedWindow == 1 && (x > 600 || y > 440)) {
    MaximizedStripClick(*this, x, y);
    return;
  }
  if (Gfx.FullScreen == 1 && OutsideGameArea(x, y)) {
    if (InFullScreenCloseArea(x, y)) RequestClose(*this);
    return;
  }
  // Stands before ToggleScreenView so that a right click in the camp menu backs out and leaves the
  // view alone.
  if (button == MouseButton::Right && Session.CampMenuOpen == 1) {
    CampMenuRightClick(*this, x, y);
    return;
  }
  if (button == MouseButton::Right) ToggleScreenView();
  // The right click has just changed the view and is spent. With the state back at 0 it goes on to
  // the battle or the field.
  if (button == MouseButton::Right && Session.ScreenViewState != 0) return;
  WorldMap.PickX = x;
  WorldMap.PickY = y;
  PickDestination(1);
  if (Session.DestinationPicking == 1) return;
  if (B5H.Visible()) Session.MenuResult = 1;
  if (TargetingClick(*this, button, x - Gfx.ScreenOriginX, y - Gfx.ScreenOriginY)) return;
  FieldClick(*this, button, x, y);
}

void TForm1::BAHClick() { ConfirmDestination(); }

void TForm1::FormMouseUp(MouseButton, uint32_t, int, int) {
  // A release stops the walk in three places: the step under way, the repeating by mouse moves and
  // the timer.
  Session.WalkBreak = 1;
  Session.MouseWalkHeld = 0;
  A2M.SetEnabled(false);
}

void TForm1::FormMouseMove(uint32_t shift, int x, int y) {
  if (Texts.QuitDialogState == 1) return;
  const int gx = x - Gfx.ScreenOriginX;
  const int gy = y - Gfx.ScreenOriginY;
  if (gx >= 600 || gy >= 440) return;
  Session.WalkBreak = 1;
  // The pointer leads the cursor only while automatic targeting is off. In battle aiming the move
  // ends here and never reaches the walking below.
  if (Battle.TargetCursorActive == 1 && Game.ScenarioVars[sv::OptAutoTarget] == 0) {
    if (Battle.TargetingMode == 2) {
      Session.MenuResult = 1;
    } else if (Battle.TargetingMode == 1) {
      Battle.TargetX = CellOf(gx);
      Battle.TargetY = CellOf(gy);
      SelectEffectArea();
    } else {
      BDL.SetBounds(CellOf(gx) + Gfx.ScreenOriginX, CellOf(gy) + Gfx.ScreenOriginY, BDL.Width(), BDL.Height());
    }
    return;
  }
  if (RightHeld()) return;
  Shell.LastPointerX = x;
  Shell.LastPointerY = y;
  // With the button held, each move counts as a press at the new place, so the leader follows the
  // pointer.
  if (Session.MouseWalkHeld == 1) FormMouseDown(MouseButton::Left, shift, x, y);
}

void TForm1::A2MTimer() {
  // The timer switches itself off once the field is left or the button was released. With the
  // right button held it skips the tick but keeps running.
  if (Session.InputMode != TInputMode::Field || Session.MouseWalkHeld == 0) {
    A2M.SetEnabled(false);
    return;
  }
  if (!RightHeld()) FormMouseDown(MouseButton::Left, 0, Shell.LastPointerX, Shell.LastPointerY);
}

void TForm1::B4GtoMouseMouseDown() {
  if (Shell.IntroState == 1) Shell.IntroState = 2;
  if (B5H.Visible()) Session.MenuResult = 1;
}

void TForm1::B5HMouseDown() { B4GtoMouseMouseDown(); }

void TForm1::FormKeyDown(int vk, uint32_t) {
  // The quit question's buttons answer to their underlined letters.
  if (Texts.QuitDialogState != 1 || !Panel1.Visible()) return;
  if (vk == 'Y') Button1.Click();
  if (vk == 'N') Button2.Click();
}

void TForm1::FormKeyUp(int vk, uint32_t) {
  // Forgets the key only when that same key is released, so letting go of another one changes
  // nothing.
  if (B5H.Visible() && vk == Shell.KeyHeld) Shell.KeyHeld = 0;
}
