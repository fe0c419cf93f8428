// The keyboard and the joystick: polled whenever the loop runs out of
// messages, and acted on for whoever owns the input at that moment.
#include "shell/idle_navigation.h"

#include <string>

#include "battle/state.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "engine/panels/button_face.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "scenario/field/walk_state.h"
#include "scenario/field/world_map.h"
#include "shell/field_bridge.h"
#include "shell/main_form.h"
#include "shell/menu_navigation.h"
#include "shell/navigation_state.h"
#include "shell/navigation_tables.h"
#include "shell/shell_state.h"

NavigationScreenPorts NavScreens;

void ClearNavigationScreenPorts() { NavScreens = NavigationScreenPorts{}; }

namespace {

using plat::ctl::Control;

constexpr int kQuitAsked = 1;

// The virtual keys that become input flags while a control has the focus.
struct ChildKey {
  int vk;
  int32_t TInputBlock::*flag;
};
constexpr ChildKey kChildKeys[] = {
    {8, &TInputBlock::Cancel},   {27, &TInputBlock::Cancel}, {88, &TInputBlock::Cancel}, {96, &TInputBlock::Cancel},
    {13, &TInputBlock::Confirm}, {32, &TInputBlock::Confirm}, {90, &TInputBlock::Confirm},
    {37, &TInputBlock::Left},    {100, &TInputBlock::Left},
    {38, &TInputBlock::Up},      {104, &TInputBlock::Up},
    {39, &TInputBlock::Right},   {102, &TInputBlock::Right},
    {40, &TInputBlock::Down},    {98, &TInputBlock::Down},
};

bool TakesChildKeys(const Control* c) {
  return dynamic_cast<const TZtTransBtn*>(c) || dynamic_cast<const plat::ctl::ListBox*>(c) ||
         dynamic_cast<const plat::ctl::Button*>(c) || dynamic_cast<const plat::ctl::CheckBox*>(c);
}

bool OneAxis(const TInputBlock& b) { return (b.MoveDX != 0) != (b.MoveDY != 0); }
bool NoAxis(const TInputBlock& b) { return b.MoveDX == 0 && b.MoveDY == 0; }

// The quit question's two push buttons; their flags come from the key events.
void QuitPanelKeys(TForm1& form) {
  const TInputBlock b = Inputs.InputBlock;
  if (b.Right != 0 && Nav.FocusedQuitButton == &form.Button1) {
    form.Button2.SetFocus();
  } else if (b.Left != 0 && Nav.FocusedQuitButton == &form.Button2) {
    form.Button1.SetFocus();
  } else if (b.Confirm != 0) {
    Nav.FocusedQuitButton->Click();
  } else if (b.Cancel != 0) {
    form.Button2.Click();
  }
  ClearAndPollJoystick();
}

// The battle's area cursor, a cell per key.
void TargetCursorKeys(bool& done) {
  PollInput();
  if (SteerTargetCursor(Inputs.InputBlock)) done = false;
}

// The world map: one axis walks the pick to the linked place, confirm takes it.
void DestinationKeys(TForm1& form, bool& done) {
  PollInput();
  const TInputBlock b = Inputs.InputBlock;
  if (!OneAxis(b) && !(NoAxis(b) && b.Confirm != 0)) return;
  if (b.Confirm != 0 && form.BAH.Visible()) {
    form.BAH.Click();
  } else {
    PickDestination(2);
  }
  Timing.ForceWaitOnce = 1;
  WaitMs(130);
  done = false;
}

void FieldKeys(bool& done) {
  if (FieldWalk.WalkSource == kWalkByMouse) {
    done = false;
    return;
  }
  PollInput();
  const TInputBlock& b = Inputs.InputBlock;
  if (b.Confirm != 0) {
    FieldWalk.WalkSource = 0;
    RunCampMenuFromField();
    done = false;
  } else if (OneAxis(b)) {
    FieldWalk.WalkSource = kWalkByKeys;
    CallFieldStep();
    if (Quitting()) return;
    ClearInputState();
    done = false;
  } else if (NoAxis(b)) {
    // Nothing held: no click is being handled any more, whatever a blocked
    // step left behind.
    Session.WalkState = 0;
  }
}

void ChoiceKeys(TForm1& form, bool& done) {
  PollInput();
  const TInputBlock b = Inputs.InputBlock;
  if (Control* focused = Panels.FocusedButton) {
    const std::string name = focused->Name();
    if (FollowNeighbourTables(form, name, {NavKey::Down, NavKey::Up})) {
    } else if (b.Confirm != 0) {
      focused->Click();
    } else if (b.Cancel != 0 && Panels.ChoiceCancelIndex >= 0 && Panels.ChoiceCancelIndex < kChoiceOptionSlots) {
      form.ClickByName(fc::kChoiceButtons[size_t(Panels.ChoiceCancelIndex)]);
    }
  }
  if (b.Confirm == 0) ClearInputState();
  done = false;
}

// The cases in order; the first that applies takes the pass.
void IdlePass(TForm1& form, bool& done) {
  if (Quitting()) return;
  if (Texts.QuitDialogState == kQuitAsked && Nav.FocusedQuitButton) return QuitPanelKeys(form);
  if (form.B5H.Visible()) {
    PollInput();
    const TInputBlock& b = Inputs.InputBlock;
    if (b.Confirm != 0 || b.Cancel != 0 || b.MoveDX != 0 || b.MoveDY != 0) {
      Session.MenuResult = 1;
      return;
    }
    done = false;
  }
  if (Battle.TargetCursorActive == 1) return TargetCursorKeys(done);
  if (Session.DestinationPicking == 1) return DestinationKeys(form, done);
  switch (Session.InputMode) {
    case TInputMode::Field: return FieldKeys(done);
    case TInputMode::Choice: return ChoiceKeys(form, done);
    case TInputMode::Menu:
      PollInput();
      if ((Nav.FocusedList && form.MenuListKeys()) || (Nav.FocusedOption && form.MenuOptionKeys())) {
        done = false;
      } else if (Panels.FocusedButton) {
        form.MenuButtonKeys();
        done = false;
      }
      return;
    default: return;
  }
}

}  // namespace

void TForm1::ApplicationIdle(bool& done) {
  const uint32_t started = plat::NowMs();
  IdlePass(*this, done);
  // A pass that asks to be called again at once is called again no sooner
  // than a frame after it began (a held key on a wall, an idle menu).
  if (!done && !Quitting() && plat::MsDiff(plat::NowMs(), started) < kIdleFrameMs) {
    plat::App().WaitForMessageUntil(started + kIdleFrameMs);
  }
}

void TForm1::InstallIdleHandler() {
  plat::App().on_idle = [this](bool& done) { ApplicationIdle(done); };
  idle_installed_ = true;
}

int TForm1::CMChildKey(int vk) {
  if (!TakesChildKeys(ActiveControl())) return 0;
  for (const ChildKey& key : kChildKeys) {
    if (key.vk != vk) continue;
    Inputs.InputBlock.*key.flag = 1;
    return 1;
  }
  return 0;
}

void TForm1::FocusButtonByName(FormRef control) {
  Control* target = FindIn(*this, control);
  // A neighbour that is missing or hidden cannot take the focus: it stays.
  if (!target || !target->CanFocus()) return;
  Timing.ForceWaitOnce = 1;
  ResetFrameClock();
  Panels.CaptionDrawMode = 1;
  DrawButtonCaptions();
  target->SetFocus();
  DrawButtonCaptions();
  Panels.CaptionDrawMode = 0;
  if (control.name.starts_with("B8N")) target->Click();
  FrameWait80();
  FrameWait90();
}

void TForm1::ClickByName(FormRef control) {
  if (Control* c = FindIn(*this, control)) c->Click();
}

void TForm1::ListEnter(Control& sender) {
  Nav.FocusedList = &sender;
  ClearInputState();
}

void TForm1::ListExit(Control& sender) {
  if (Nav.FocusedList == &sender) Nav.FocusedList = nullptr;
}

void TForm1::NBtnEnter(Control& sender) {
  Nav.FocusedQuitButton = &sender;
  ClearInputState();
}

void TForm1::NBtnExit(Control& sender) {
  if (Nav.FocusedQuitButton == &sender) Nav.FocusedQuitButton = nullptr;
}

void TForm1::OptionEnter(Control& sender) {
  Nav.FocusedOption = &sender;
  Nav.FocusedOptionName = sender.Name();
}

void TForm1::OptionExit(Control& sender) {
  if (Nav.FocusedOption != &sender) return;
  Nav.FocusedOption = nullptr;
  Nav.FocusedOptionName.clear();
}

void TForm1::WireNavigationEvents() {
  for (Control* list : std::initializer_list<Control*>{&A8W, &P2, &B8T}) {
    list->OnEnter = [this](Control& c) { ListEnter(c); };
    list->OnExit = [this](Control& c) { ListExit(c); };
  }
  for (Control* button : std::initializer_list<Control*>{&Button1, &Button2}) {
    button->OnEnter = [this](Control& c) { NBtnEnter(c); };
    button->OnExit = [this](Control& c) { NBtnExit(c); };
  }
  for (Control* option : std::initializer_list<Control*>{&A2R, &BDM, &BFR, &B2X, &BDW}) {
    option->OnEnter = [this](Control& c) { OptionEnter(c); };
    option->OnExit = [this](Control& c) { OptionExit(c); };
  }
}
