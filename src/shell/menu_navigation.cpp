// The keys in menu panels: the lists, the system panel's options and the
// buttons, each moving the focus by the neighbour tables; and the held left
// button over labels that have no click of their own.
#include "shell/menu_navigation.h"

#include <string>

#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/labels.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/input_state.h"
#include "shell/idle_navigation.h"
#include "shell/main_form.h"
#include "shell/navigation_state.h"

namespace {

using plat::ctl::CheckBox;
using plat::ctl::Control;
using plat::ctl::ListBox;

constexpr int kSlotListPanel = 2;
constexpr int kSystemPanel = 4;
constexpr int kMagicPanel = 5;
constexpr int kPartyPanel = 7;
constexpr int kEquipmentPanel = 15;
constexpr int kItemPickPanel = 16;
constexpr int kItemViewPanel = 18;
constexpr int kHealingMode = 6;
constexpr int kMagicShopMode = 11;
constexpr int kMagicColumnRows = 7;  // the magic list's left column
constexpr int kWalkWaitNotch = 8;
constexpr int kMembers = 5;

// The option check boxes and their labels, top to bottom.
struct OptionRow {
  std::string_view box;
  std::string_view label;
};
constexpr OptionRow kOptions[] = {
    {"A2R", "B5J"}, {"BDM", "BDN"}, {"BFR", "BFS"}, {"B2X", "B5K"}, {"BDW", "B5Q"},
};

bool Held(const TInputBlock& b, NavKey key) {
  switch (key) {
    case NavKey::Down: return b.Down != 0;
    case NavKey::Up: return b.Up != 0;
    case NavKey::Left: return b.Left != 0;
    case NavKey::Right: return b.Right != 0;
  }
  return false;
}

bool Healing() { return Panels.ListMode == kHealingMode; }

// The acting member casts, or the magic shop sells: left and right step the level.
bool MagicLevelChoice() { return Panels.ListMode == kMagicShopMode; }

bool Shown(const TForm1& form, std::string_view name) {
  const Control* c = form.Find<Control>(name);
  return c && c->Visible();
}

bool ConditionHolds(const TForm1& form, NavWhen when) {
  switch (when) {
    case NavWhen::Always: return true;
    case NavWhen::ListMode4: return Panels.ListMode == 4;
    case NavWhen::NotListMode4: return Panels.ListMode != 4;
    case NavWhen::NotListMode4Or5: return Panels.ListMode != 4 && Panels.ListMode != 5;
    case NavWhen::Healing: return Healing();
    case NavWhen::MagicLevel: return MagicLevelChoice();
    case NavWhen::OrderChangeShown: return Shown(form, "WC");
    case NavWhen::PageTextShown: return Shown(form, "BFP");
    case NavWhen::WalkWaitTicked: {
      const auto* box = form.Find<CheckBox>("BDW");
      return box && box->Checked();
    }
  }
  return false;
}

void StepDownCastLevel(int mode) {
  if (NavScreens.StepDownCastLevel) NavScreens.StepDownCastLevel(mode);
}

bool RightHeld() { return plat::MouseButtonHeld(plat::MouseButton::Right); }
bool LeftHeld() { return plat::MouseButtonHeld(plat::MouseButton::Left); }

// The pointer strictly inside the panel placed at the game area's origin.
bool RightHeldInside(const Control& panel) {
  if (!RightHeld()) return false;
  const int x = plat::Input().mouse_x - Gfx.ScreenOriginX;
  const int y = plat::Input().mouse_y - Gfx.ScreenOriginY;
  return x > 0 && x < panel.Width() && y > 0 && y < panel.Height();
}

// A label's rectangle on the panel at the origin, a little taller than the label.
bool PointerOnLabel(const Control& label, int extra_height) {
  const int x = plat::Input().mouse_x;
  const int y = plat::Input().mouse_y;
  const int left = label.Left() + Gfx.ScreenOriginX;
  const int top = label.Top() + Gfx.ScreenOriginY;
  return left < x && x < left + label.Width() && top - 2 < y && y < top + label.Height() + extra_height + 1;
}

// Lists, options and buttons take the focus each their own way.
void FocusTarget(TForm1& form, std::string_view name) {
  Control* target = form.Find<Control>(name);
  if (!target) return;
  if (dynamic_cast<ListBox*>(target)) {
    target->SetFocus();
  } else if (dynamic_cast<CheckBox*>(target)) {
    form.FocusOptionByName(name);
  } else {
    form.FocusButtonByName(name);
  }
}

void StepWalkWait(TForm1& form, int by) {
  form.A1B.SetPosition(form.A1B.Position() + by);
  Timing.ForceWaitOnce = 1;
  WaitMs(140);
}

void Follow(TForm1& form, const NeighbourMove& move, NavKey key) {
  switch (move.move) {
    case NavMove::Focus:
      for (std::string_view name : move.to) {
        if (!name.empty() && Shown(form, name)) return FocusTarget(form, name);
      }
      return;
    case NavMove::CastLevel:
      StepDownCastLevel(2);
      WaitMs(120);
      return;
    case NavMove::HealLevel: return StepDownCastLevel(1);
    case NavMove::ScrollDown:
    case NavMove::ScrollUp:
      if (NavScreens.ScrollPageText) NavScreens.ScrollPageText(move.move == NavMove::ScrollDown ? 1 : -1);
      return;
    case NavMove::EquipTab:
      if (Panels.SelectedMember >= 0 && Panels.SelectedMember < kMembers) {
        form.FocusButtonByName("B8N" + std::to_string(Panels.SelectedMember));
      }
      return;
    case NavMove::MemberRing: {
      const std::string_view target = PartyRingTarget(move.from, key, Healing(), [&](int member) {
        return Shown(form, "WA" + std::to_string(member));
      });
      if (!target.empty()) form.FocusButtonByName(target);
      return;
    }
    case NavMove::WalkWaitUp: return StepWalkWait(form, kWalkWaitNotch);
    case NavMove::WalkWaitDown: return StepWalkWait(form, -kWalkWaitNotch);
  }
}

std::string_view ListConfirmButton(int panel_type) {
  switch (panel_type) {
    case kSlotListPanel: return "A9N";
    case kMagicPanel: return "P4";
    case kItemPickPanel:
    case kItemViewPanel: return "B9P";
    default: return {};
  }
}

void PressBackButton(TForm1& form) { form.ClickByName(RolesOfType(Panels.PanelType).cancel_button); }

}  // namespace

void ClearAndPollJoystick() {
  ClearInputState();
  PollJoystickOnly();
}

bool FollowNeighbourTables(TForm1& form, std::string_view focused, std::initializer_list<NavKey> order) {
  const TInputBlock& b = Inputs.InputBlock;
  for (NavKey key : order) {
    if (!Held(b, key)) continue;
    const NeighbourMove* move =
        FindNeighbourMove(focused, key, [&](NavWhen when) { return ConditionHolds(form, when); });
    if (!move) continue;
    Follow(form, *move, key);
    return true;
  }
  return false;
}

bool TForm1::MenuListKeys() {
  auto* list = dynamic_cast<ListBox*>(Nav.FocusedList);
  if (!list || list->ItemHeight() <= 0) return false;
  const TInputBlock b = Inputs.InputBlock;
  const int count = list->Count();
  const int index = list->ItemIndex();
  const int row_step = list->Height() / list->ItemHeight() - list->Columns();
  int next = index;
  bool short_pause = false;
  bool handled = true;
  if (MagicLevelChoice() && list == &P2 &&
      ((b.Left != 0 && index < kMagicColumnRows) || (b.Right != 0 && index >= kMagicColumnRows))) {
    StepDownCastLevel(2);
  } else if (b.Down != 0) {
    if (count > 0 && index + 1 < count) next = index + 1;
  } else if (b.Up != 0) {
    if (count > 0 && index >= 1) next = index - 1;
  } else if (b.Right != 0) {
    if (count > 0 && index < count - row_step) {
      if (index >= 0) next = index + row_step;
    } else if (count > 0 && index + 1 < count) {
      next = index + 1;
      short_pause = true;
    }
  } else if (b.Left != 0) {
    if (count > 0 && index > row_step - 1) {
      next = index - row_step;
    } else if (count > 0 && index >= 1) {
      next = index - 1;
      short_pause = true;
    }
  } else if (b.Confirm != 0 && count > 0) {
    ClickByName(ListConfirmButton(Panels.PanelType));
  } else if (Nav.ListDoubleClicked == 1) {
    Inputs.InputBlock.Confirm = 1;
    ClickByName("P4");
    Nav.ListDoubleClicked = 0;
  } else if (b.Cancel != 0) {
    PressBackButton(*this);
  } else if (MagicLevelChoice() && Panels.PanelType == kMagicPanel && RightHeldInside(B3X)) {
    StepDownCastLevel(2);
  } else {
    handled = false;
  }
  if (!handled) return false;
  if (next != index && next >= 0 && next < count) {
    list->SetItemIndex(next);
    list->Click();
  }
  Timing.ForceWaitOnce = 1;
  WaitMs(short_pause ? 20 : 120);
  ClearAndPollJoystick();
  return true;
}

bool TForm1::MenuOptionKeys() {
  const TInputBlock b = Inputs.InputBlock;
  const std::string name = Nav.FocusedOptionName;
  if (FollowNeighbourTables(*this, name, {NavKey::Down, NavKey::Up, NavKey::Right, NavKey::Left})) {
  } else if (b.Confirm != 0) {
    ToggleOptionByName(name);
  } else if (b.Cancel != 0 && Panels.PanelType == kSystemPanel) {
    ClickByName("Command6");
  } else if (LeftHeld()) {
    PollMouseOnLabels();
  } else {
    return false;
  }
  ClearAndPollJoystick();
  return true;
}

void TForm1::MenuButtonKeys() {
  const TInputBlock b = Inputs.InputBlock;
  const std::string name = Panels.FocusedButton->Name();
  if (FollowNeighbourTables(*this, name, {NavKey::Down, NavKey::Up, NavKey::Left, NavKey::Right})) {
  } else if (b.Confirm != 0) {
    ClickByName(name);
  } else if (b.Cancel != 0) {
    PressBackButton(*this);
  } else if (Healing() && Panels.PanelType == kPartyPanel && RightHeldInside(B4A)) {
    StepDownCastLevel(1);
  } else if (MagicLevelChoice() && Panels.PanelType == kMagicPanel && RightHeldInside(B3X)) {
    StepDownCastLevel(2);
    WaitMs(120);
  } else if (LeftHeld()) {
    PollMouseOnLabels();
  }
  ClearAndPollJoystick();
}

void TForm1::FocusOptionByName(std::string_view name) {
  auto* box = Find<CheckBox>(name);
  if (!box || !box->CanFocus()) return;
  Timing.ForceWaitOnce = 1;
  ResetFrameClock();
  for (const OptionRow& row : kOptions) {
    if (auto* label = Find<plat::ctl::Label>(row.label)) RenderTransparentLabel(*label);
  }
  box->SetFocus();
  Nav.FocusedOption = box;
  Nav.FocusedOptionName = std::string(name);
  if (box->OnEnter) box->OnEnter(*box);
  FrameWait80();
  FrameWait90();
}

void TForm1::ToggleOptionByName(std::string_view name) {
  auto* box = Find<CheckBox>(name);
  if (!box) return;
  box->SetChecked(!box->Checked());
  Timing.ForceWaitOnce = 1;
  WaitMs(200);
}

void TForm1::PollMouseOnLabels() {
  const int x = plat::Input().mouse_x;
  const int y = plat::Input().mouse_y;
  if (Panels.PanelType == kSystemPanel) {
    for (const OptionRow& row : kOptions) {
      const Control* label = Find<Control>(row.label);
      if (!label || !PointerOnLabel(*label, 0)) continue;
      if (Nav.FocusedOptionName != row.box) {
        FocusOptionByName(row.box);
        ToggleOptionByName(row.box);
      } else {
        ToggleOptionByName(row.box);
        if (auto* box = Find<CheckBox>(row.box); box && box->OnEnter) box->OnEnter(*box);
      }
    }
  } else if (Panels.PanelType == kEquipmentPanel) {
    for (int i = 0; i < kMembers; ++i) {
      TZtTransBtn* tab = EquipTabs[size_t(i)];
      if (!tab || !tab->Visible()) continue;
      const int left = 64 * i + Gfx.ScreenOriginX;
      if (left + 34 < x && x < left + 73 && Gfx.ScreenOriginY + 8 < y && y < Gfx.ScreenOriginY + 32) {
        FocusButtonByName(tab->Name());
        tab->Click();
      }
    }
  } else if (Panels.PanelType == kPartyPanel) {
    for (int i = 0; i < kMembers; ++i) {
      TZtTransBtn* button = MemberButtons[size_t(i)];
      plat::ctl::Label* label = MemberLabels[size_t(i)];
      if (!button || !label || !button->Visible()) continue;
      if (!PointerOnLabel(*label, Healing() ? 22 : 0)) continue;
      button->SetFocus();
      button->Click();
    }
  }
}
