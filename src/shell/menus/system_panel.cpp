// The system options panel, reached by "システム" on the camp menu: the
// player's options, each kept in a slot of the scenario variables (so every
// save carries its own), the walk wait, and the screen and music settings.
#include "shell/menus/system_panel.h"

#include <initializer_list>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "shell/main_form.h"
#include "shell/navigation_state.h"
#include "shell/screen_mode.h"
#include "shell/shell_state.h"

namespace {

using plat::ctl::CheckBox;
using plat::ctl::Control;
using plat::ctl::Label;

constexpr int kMenuAgain = 3;
constexpr int kDefaultWalkWait = 80;

// Ties a check box to its label and its scenario variable. The controls are pointers to members,
// so the table can be constant and is applied to whichever form is at hand.
struct Option {
  CheckBox TForm1::*box;
  Label TForm1::*label;
  int slot;
};
// Loading, drawing, event wiring and the lookup in OptionOf run over this table, so an option
// without a row here gets none of them.
constexpr Option kOptions[] = {
    {&TForm1::A2R, &TForm1::B5J, sv::OptFastText},     {&TForm1::BDM, &TForm1::BDN, sv::OptAutoTarget},
    {&TForm1::BFR, &TForm1::BFS, sv::OptMouseToTarget}, {&TForm1::B2X, &TForm1::B5K, sv::OptRememberMagic},
    {&TForm1::BDW, &TForm1::B5Q, sv::OptManualWalkWait},
};

// Finds the row by the control's address. A control outside the table gives nullptr, which callers
// have to test for.
const Option* OptionOf(TForm1& form, const Control& box) {
  for (const Option& o : kOptions) {
    if (&(form.*o.box) == &box) return &o;
  }
  return nullptr;
}

int& Var(int slot) { return Game.ScenarioVars[size_t(slot)]; }

// The font is edited as a copy; the label changes when SetFont hands it back.
void SetBold(Label& label, bool bold) {
  plat::ctl::Font font = label.Font();
  font.Bold = bold;
  label.SetFont(font);
}

// White reads on the panel's dark ground, black on the aqua highlight.
void SetTextColor(Label& label, uint32_t color) {
  plat::ctl::Font font = label.Font();
  font.Color = color;
  label.SetFont(font);
}

void RenderOnPanel(Label& label) {
  SetTextColor(label, plat::kWhiteColor);
  RenderTransparentLabel(label);
}

// The bar and its two end labels follow the manual walk-wait option; without
// it the walk wait is the standard one.
void MatchWalkWaitBar(TForm1& form) {
  const bool manual = Var(sv::OptManualWalkWait) == 1;
  SetBold(form.Label82, manual);
  SetBold(form.Label93, manual);
  // This overwrites the stored wait: after 120 by hand, clearing the option leaves 80, and ticking
  // it again starts from 80. It has to happen before the bar takes its position from the same
  // slot.
  if (!manual) Var(sv::WalkWait) = kDefaultWalkWait;
  form.A1B.SetEnabled(manual);
  form.A1B.SetPosition(Var(sv::WalkWait));
}

void RenderEndLabels(TForm1& form) {
  for (Label* label : {&form.Label82, &form.Label93}) RenderOnPanel(*label);
}

// The colours and the opaque ground are set before RenderLabel draws with them; a transparent
// label would show no highlight. RenderOnPanel is the way back.
void RenderHighlighted(Label& label) {
  SetTextColor(label, plat::kBlackColor);
  label.SetColor(kKeyColor);
  label.SetTransparent(false);
  RenderLabel(label);
}

}  // namespace

void CaptureCheckBox(Control& box) {
  if (!Form1) return;
  // Marks the box for redrawing first, so that the composite taken next shows its present state.
  box.Invalidate();
  const plat::Bitmap& screen = Form1->Composite();
  // The composite counts from the form's corner, BackBuffer from the game area's. With the origin
  // at (20, 10), a box at (100, 50) is read from (120, 60) and written to (100, 50).
  plat::Blit(Gfx.BackBuffer, box.Left(), box.Top(), box.Width(), box.Height(), screen, box.Left() + Gfx.ScreenOriginX,
             box.Top() + Gfx.ScreenOriginY, plat::SRCCOPY);
}

void ShowSystemPanel() {
  TForm1* form = Form1;
  if (!form) return;
  // The ticks are set before the panel opens. OptionClick does nothing unless the current panel is
  // visible, which keeps this loading from counting as the player's choice.
  for (const Option& o : kOptions) (form->*o.box).SetChecked(Var(o.slot) == 1);
  MatchWalkWaitBar(*form);
  if (Shell.SettingsOrigin != 1) ShowMessageLine("システム変更を行います。"_sj);
  Panels.CurrentPanel = &form->B3W;
  OpenPanel(TPanelType::System);
  // Labels and boxes are drawn after OpenPanel, on top of the opened panel; the box copies come
  // from the form's composite, which must already contain it.
  for (const Option& o : kOptions) RenderOnPanel(form->*o.label);
  RenderEndLabels(*form);
  for (const Option& o : kOptions) CaptureCheckBox(form->*o.box);
  Nav.FocusedOption = nullptr;
  Nav.FocusedOptionName.clear();
}

void TForm1::JEClick() {
  // With 1 here, a right click in the camp menu presses Command6 while this panel is the open one.
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  Shell.SettingsOrigin = 0;
  ShowSystemPanel();
}

void TForm1::Command6Click() {
  Session.RightClickCancel = 0;
  ClosePanel(B3W);
  Session.MenuResult = kMenuAgain;
  ShowMessageLine("");
}

void TForm1::SettingsButtonClick(int origin) {
  // Taken back while a dialog is up, so that a right click does not press Command6 of the closed
  // panel. It returns to 1 once the panel stands again.
  Session.RightClickCancel = 0;
  Shell.SettingsOrigin = origin;
  ShowMessageLine("システム変更を行います。"_sj);
  ClosePanel(B3W);
  if (origin == 1) {
    ScreenSettingDialog();
  } else {
    MusicSettingDialog();
  }
  // When the player quits from the dialog the panel must not open again.
  if (Session.QuitRequested == 1) return;
  ShowSystemPanel();
  Session.RightClickCancel = 1;
}

void TForm1::OptionClick(Control& box) {
  if (!CurrentPanelVisible()) return;
  const Option* o = OptionOf(*this, box);
  if (!o) return;
  Var(o->slot) = (this->*o->box).Checked() ? 1 : 0;
  CaptureCheckBox(box);
  // The other options have nothing more to update. The walk-wait option also switches the bar, and
  // its end labels need drawing again because their weight has changed.
  if (o->slot != sv::OptManualWalkWait) return;
  MatchWalkWaitBar(*this);
  RenderEndLabels(*this);
  Nav.FocusedOption = &box;
}

// The focused option's label stands out on its aqua ground.
void TForm1::OptionLabelEnter(Control& box) {
  OptionEnter(box);
  if (const Option* o = OptionOf(*this, box)) RenderHighlighted(this->*o->label);
}

void TForm1::OptionLabelExit(Control& box) {
  OptionExit(box);
  if (const Option* o = OptionOf(*this, box)) RenderOnPanel(this->*o->label);
}

// The wait is stored at every move of the bar; there is no confirming step.
void TForm1::A1BChange() { Var(sv::WalkWait) = A1B.Position(); }

void TForm1::WireSystemPanelEvents() {
  for (const Option& o : kOptions) {
    CheckBox& box = this->*o.box;
    box.OnClick = [this](Control& c) { OptionClick(c); };
    box.OnEnter = [this](Control& c) { OptionLabelEnter(c); };
    box.OnExit = [this](Control& c) { OptionLabelExit(c); };
  }
  A1B.OnChange = [this](Control&) { A1BChange(); };
  // The bar has no label of its own in the table and borrows that of the manual walk-wait box, so
  // either control lights up the same words.
  A1B.OnEnter = [this](Control&) { RenderHighlighted(B5Q); };
  A1B.OnExit = [this](Control&) { RenderOnPanel(B5Q); };
  JE.OnClick = [this](Control&) { JEClick(); };
  Command6.OnClick = [this](Control&) { Command6Click(); };
  BFD.OnClick = [this](Control&) { SettingsButtonClick(1); };
  BEL.OnClick = [this](Control&) { SettingsButtonClick(2); };
}
