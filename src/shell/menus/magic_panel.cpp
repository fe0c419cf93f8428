// The parts of panel B3X the magic and summon lists share.
#include "shell/menus/magic_panel.h"

#include <algorithm>

#include "data/session_state.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/text/labels.h"
#include "engine/timing/frame_clock.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"

namespace {

constexpr int kInfoBoxLeft = 112, kInfoBoxTop = 152, kInfoBoxWidth = 240;

}  // namespace

// Clamping means there is always a unit to refer to: a SelectedMember of -1 gives slot 0. The
// reference is to the live unit, so changes through it last.
TUnitSlot& ListedUnit() { return Game.Units[size_t(std::clamp(Panels.SelectedMember, 0, kUnitSlotCount - 1))]; }

void PlaceInfoBox(TForm1& form, int height) { form.BAD.SetBounds(kInfoBoxLeft, kInfoBoxTop, kInfoBoxWidth, height); }

void SetListHeadings(TForm1& form, const std::string& caption) {
  form.Label5A.SetCaption(caption);
  form.Label5B.SetCaption(caption);
}

void RenderListHeadings(TForm1& form) {
  RenderTransparentLabel(form.Label5A);
  RenderTransparentLabel(form.Label5B);
}

void DrawEmptyInfoBox(const plat::ctl::Control& shape) {
  BeginInfoBox(shape);
  EndInfoBox(shape);
}

int WaitListResult() {
  // Menu input lasts for the wait only; the former mode returns on every way out of the function.
  plat::RestoreOnExit<TInputMode> input_mode(Session.InputMode, TInputMode::Menu);
  WaitMenuResult();
  // MenuResult may still hold an earlier choice when the program closes. Returning 0, neither
  // chosen (1) nor back (3), keeps callers from acting on it.
  return Session.QuitRequested == 1 ? 0 : Session.MenuResult;
}
