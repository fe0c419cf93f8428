// The keys in menu panels: the lists, the system panel's options and the
// buttons, each moving the focus by the neighbour tables; and the held left
// button over labels that have no click of their own.
#include "shell/menu_navigation.h"

#include <string>

#include "battle/actions.h"
#include "battle/state.h"
#include "data/state.h"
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

constexpr int kHealingMode = 6;
constexpr int kMagicShopMode = 11;
constexpr int kWalkWaitNotch = 8;
constexpr int kMembers = 5;

// The option check boxes and their labels, top to bottom.
struct OptionRow {
  FormRefOf<ControlKind::CheckBox> box;
  FormRefOf<ControlKind::Label> label;
};
// PollMouseOnLabels hit-tests the label of a row but focuses and toggles its box, so each pair
// must stay together.
constexpr OptionRow kOptions[] = {
    {fc::A2R, fc::B5J}, {fc::BDM, fc::BDN}, {fc::BFR, fc::BFS}, {fc::B2X, fc::B5K}, {fc::BDW, fc::B5Q},
};

// A nonzero field counts as held. Several directions can be held at once; the caller's key order
// decides which one is tried first.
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
bool MagicLevelChoice() {
  if (Panels.ListMode == kMagicShopMode) return true;
  // The acting slot is checked against the battle slots before it indexes BattleCommand, so
  // outside a member's turn the answer is simply false.
  const int slot = Game.ActingSlot;
  return slot >= 0 && slot < kBattleSlotCount && Battle.BattleCommand[size_t(slot)] == int(TBattleCommand::Magic);
}

// A control that cannot be found counts as hidden, so a table entry naming one is passed over.
bool Shown(TForm1& form, FormRef control) {
  const Control* c = FindIn(form, control);
  return c && c->Visible();
}

// Evaluated while the table is being searched, so one key on one control can lead to different
// places depending on the list mode or on what is visible.
bool ConditionHolds(TForm1& form, NavWhen when) {
  switch (when) {
    case NavWhen::Always: return true;
    case NavWhen::ListMode4: return Panels.ListMode == 4;
    case NavWhen::NotListMode4: return Panels.ListMode != 4;
    case NavWhen::NotListMode4Or5: return Panels.ListMode != 4 && Panels.ListMode != 5;
    case NavWhen::Healing: return Healing();
    case NavWhen::MagicLevel: return MagicLevelChoice();
    case NavWhen::OrderChangeShown: return form.WC.Visible();
    // The page viewer's text is not among the form's controls yet: it is never up.
    case NavWhen::PageTextShown: return form.Find<Control>("BFP") && form.Find<Control>("BFP")->Visible();
    case NavWhen::WalkWaitTicked: return form.BDW.Checked();
  }
  return false;
}

// NavScreens holds the step as a callable that may be unset; the key then does nothing but still
// counts as handled. Mode 1 is passed for healing levels, mode 2 for the magic list.
void StepDownCastLevel(int mode) {
  if (NavScreens.StepDownCastLevel) NavScreens.StepDownCastLevel(mode);
}

const OptionRow* OptionNamed(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.box.name == name) return &row;
  }
  return nullptr;
}

bool RightHeld() { return plat::MouseButtonHeld(plat::MouseButton::Right); }
bool LeftHeld() { return plat::MouseButtonHeld(plat::MouseButton::Left); }

// The pointer strictly inside the panel placed at the game area's origin.
bool RightHeldInside(const Control& panel) {
  // The button is tested first, then the pointer relative to the game area. Both edges are
  // excluded: on a panel 200 wide, x runs from 1 to 199.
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
  // The comparisons are strict, so a label at top 100 with height 16 and no extra height accepts y
  // from 99 to 116; with an extra height of 22 it accepts up to 138.
  return left < x && x < left + label.Width() && top - 2 < y && y < top + label.Height() + extra_height + 1;
}

// Lists, options and buttons take the focus each their own way.
void FocusTarget(TForm1& form, FormRef target) {
  if (target.kind == ControlKind::ListBox) {
    if (Control* list = FindIn(form, target)) list->SetFocus();
  } else if (target.kind == ControlKind::CheckBox) {
    form.FocusOptionByName(target);
  } else {
    form.FocusButtonByName(target);
  }
}

// One notch is 8 positions on A1B, up or down by the sign. The forced wait of 140 ms paces the
// steps while the key stays down.
void StepWalkWait(TForm1& form, int by) {
  form.A1B.SetPosition(form.A1B.Position() + by);
  Timing.ForceWaitOnce = 1;
  WaitMs(140);
}

void Follow(TForm1& form, const NeighbourMove& move, NavKey key) {
  switch (move.move) {
    case NavMove::Focus:
      // Targets are tried in table order and the first one shown takes the focus. With none shown
      // the focus stays, yet FollowNeighbourTables still reports the key as used.
      for (FormRef target : move.to) {
        if (!target.empty() && Shown(form, target)) return FocusTarget(form, target);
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
      // SelectedMember indexes the tab names, so a value outside 0 to 4 leaves the focus alone.
      if (Panels.SelectedMember >= 0 && Panels.SelectedMember < kMembers) {
        form.FocusButtonByName(fc::kEquipTabs[size_t(Panels.SelectedMember)]);
      }
      return;
    case NavMove::MemberRing: {
      // The ring asks back through the lambda whether a member's button is shown, which lets it
      // skip absent members. An empty result means there is nowhere to go.
      const FormRef target = PartyRingTarget(move.from, key, Healing(), [&](int member) {
        return Shown(form, fc::kMemberButtons[size_t(member)]);
      });
      if (!target.empty()) form.FocusButtonByName(target);
      return;
    }
    case NavMove::WalkWaitUp: return StepWalkWait(form, kWalkWaitNotch);
    case NavMove::WalkWaitDown: return StepWalkWait(form, -kWalkWaitNotch);
  }
}

// The same list keys serve several panels, so Confirm has to look up the button belonging to the
// open one. Other panel types give an empty reference.
FormRef ListConfirmButton(TPanelType panel_type) {
  switch (panel_type) {
    case TPanelType::SlotList: return fc::A9N;
    case TPanelType::MagicList: return fc::P4;
    case TPanelType::ItemPick:
    case TPanelType::ItemView: return fc::B9P;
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
    // A held key without an applicable entry does not end the search. With Down and Right both
    // held and no entry for Down, Right still gets its turn; once one key is followed, the rest
    // are ignored.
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
  // The item height is a divisor below, so a list without one is refused here, as is a focused
  // control that is no list box.
  if (!list || list->ItemHeight() <= 0) return false;
  // This is a copy: the branches below test the keys as they were on entry, even though one of
  // them writes Confirm into the live block.
  const TInputBlock b = Inputs.InputBlock;
  const int count = list->Count();
  const int index = list->ItemIndex();
  // How far Left and Right jump: the rows that fit, less the column count. A height of 176 with
  // items of 16 and one column gives 11 - 1 = 10.
  const int row_step = list->Height() / list->ItemHeight() - list->Columns();
  int next = index;
  bool short_pause = false;
  bool handled = true;
  const bool left_column = index < list->RowsPerColumn();
  // In the magic list, Left from the left column and Right from the other have no column to go to,
  // so they lower the cast level instead. This must be tested before the plain direction branches,
  // which would otherwise take the key.
  if (MagicLevelChoice() && list == &P2 && ((b.Left != 0 && left_column) || (b.Right != 0 && !left_column))) {
    StepDownCastLevel(2);
  } else if (b.Down != 0) {
    // With nothing selected the index is -1, so Down selects row 0. On the last row next stays
    // equal to index and no click follows.
    if (count > 0 && index + 1 < count) next = index + 1;
  } else if (b.Up != 0) {
    if (count > 0 && index >= 1) next = index - 1;
  } else if (b.Right != 0) {
    // With 25 items and a step of 10, Right moves from row 3 to 13. From row 20 a full step would
    // overrun (20 < 15 fails), so it creeps to 21 with the short pause, which lets a held key run
    // quickly to the end.
    if (count > 0 && index < count - row_step) {
      if (index >= 0) next = index + row_step;
    } else if (count > 0 && index + 1 < count) {
      next = index + 1;
      short_pause = true;
    }
  } else if (b.Left != 0) {
    // The mirror of Right: a full step needs index to be at least row_step, otherwise it creeps up
    // row by row towards 0.
    if (count > 0 && index > row_step - 1) {
      next = index - row_step;
    } else if (count > 0 && index >= 1) {
      next = index - 1;
      short_pause = true;
    }
  } else if (b.Confirm != 0 && count > 0) {
    ClickByName(ListConfirmButton(Panels.PanelType));
  } else if (Nav.ListDoubleClicked == 1) {
    // The live block shows Confirm pressed while P4's click handler runs; ClearAndPollJoystick at
    // the end of the pass removes it again.
    Inputs.InputBlock.Confirm = 1;
    ClickByName(fc::P4);
    Nav.ListDoubleClicked = 0;
  } else if (b.Cancel != 0) {
    PressBackButton(*this);
  } else if (MagicLevelChoice() && Panels.PanelType == TPanelType::MagicList && RightHeldInside(B3X)) {
    StepDownCastLevel(2);
  } else {
    handled = false;
  }
  // Nothing matched, so the input block is left untouched for whoever looks at it next.
  if (!handled) return false;
  // The list is clicked only when the selection really changes, so holding a key at either end
  // does not run the click handler over and over.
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
  // A copy, because following a move to another option rewrites Nav.FocusedOptionName while this
  // pass is still running.
  const std::string name = Nav.FocusedOptionName;
  // The body is empty on purpose: the tables have already moved the focus, and only the common
  // ending is left to do.
  if (FollowNeighbourTables(*this, name, {NavKey::Down, NavKey::Up, NavKey::Right, NavKey::Left})) {
  } else if (b.Confirm != 0) {
    // Focus on a name outside kOptions toggles nothing, but the pass still counts as handled and
    // the input is cleared.
    if (const OptionRow* row = OptionNamed(name)) ToggleOptionByName(row->box);
  } else if (b.Cancel != 0 && Panels.PanelType == TPanelType::System) {
    ClickByName(fc::Command6);
  } else if (LeftHeld()) {
    PollMouseOnLabels();
  } else {
    return false;
  }
  ClearAndPollJoystick();
  return true;
}

// Panels.FocusedButton must be set on entry, since its name is read at once. Unlike the list and
// option passes this one reports nothing and clears the input even when no branch applied.
void TForm1::MenuButtonKeys() {
  const TInputBlock b = Inputs.InputBlock;
  const std::string name = Panels.FocusedButton->Name();
  if (FollowNeighbourTables(*this, name, {NavKey::Down, NavKey::Up, NavKey::Left, NavKey::Right})) {
  } else if (b.Confirm != 0) {
    Panels.FocusedButton->Click();
  } else if (b.Cancel != 0) {
    PressBackButton(*this);
  } else if (Healing() && Panels.PanelType == TPanelType::Party && RightHeldInside(B4A)) {
    StepDownCastLevel(1);
  } else if (MagicLevelChoice() && Panels.PanelType == TPanelType::MagicList && RightHeldInside(B3X)) {
    StepDownCastLevel(2);
    WaitMs(120);
  } else if (LeftHeld()) {
    PollMouseOnLabels();
  }
  ClearAndPollJoystick();
}

void TForm1::FocusOptionByName(FormRef control) {
  auto* box = FindIn<CheckBox>(*this, control);
  // A box that is missing or cannot take the focus leaves the focus, the remembered option and the
  // labels as they were.
  if (!box || !box->CanFocus()) return;
  Timing.ForceWaitOnce = 1;
  ResetFrameClock();
  // All the option labels are repainted before the new box's OnEnter runs, so whatever that
  // handler draws is not painted over.
  for (const OptionRow& row : kOptions) {
    if (auto* label = FindIn(*this, row.label)) RenderTransparentLabel(*label);
  }
  box->SetFocus();
  Nav.FocusedOption = box;
  // MenuOptionKeys and PollMouseOnLabels identify the current option by this name, so it has to
  // change together with FocusedOption.
  Nav.FocusedOptionName = std::string(control.name);
  if (box->OnEnter) box->OnEnter(*box);
  FrameWait80();
  FrameWait90();
}

void TForm1::ToggleOptionByName(FormRef control) {
  auto* box = FindIn<CheckBox>(*this, control);
  if (!box) return;
  box->SetChecked(!box->Checked());
  Timing.ForceWaitOnce = 1;
  // The wait spaces out repeated toggles while a key or the mouse button stays down.
  WaitMs(200);
}

void TForm1::PollMouseOnLabels() {
  const int x = plat::Input().mouse_x;
  const int y = plat::Input().mouse_y;
  if (Panels.PanelType == TPanelType::System) {
    for (const OptionRow& row : kOptions) {
      const Control* label = FindIn(*this, row.label);
      if (!label || !PointerOnLabel(*label, 0)) continue;
      if (Nav.FocusedOptionName != row.box.name) {
        FocusOptionByName(row.box);
        ToggleOptionByName(row.box);
      } else {
        ToggleOptionByName(row.box);
        // FocusOptionByName runs OnEnter itself; for an option already focused it has to be called
        // here, after the toggle.
        if (auto* box = FindIn(*this, row.box); box && box->OnEnter) box->OnEnter(*box);
      }
    }
  } else if (Panels.PanelType == TPanelType::Equipment) {
    for (int i = 0; i < kMembers; ++i) {
      TZtTransBtn* tab = EquipTabs[size_t(i)];
      if (!tab || !tab->Visible()) continue;
      const int left = 64 * i + Gfx.ScreenOriginX;
      // Tabs stand 64 pixels apart. For tab 2, left is 128 from the origin, so x from 163 to 200
      // and y from 9 to 31 hit it.
      if (left + 34 < x && x < left + 73 && Gfx.ScreenOriginY + 8 < y && y < Gfx.ScreenOriginY + 32) {
        FocusButtonByName(fc::kEquipTabs[size_t(i)]);
        tab->Click();
      }
    }
  } else if (Panels.PanelType == TPanelType::Party) {
    for (int i = 0; i < kMembers; ++i) {
      TZtTransBtn* button = MemberButtons[size_t(i)];
      plat::ctl::Label* label = MemberLabels[size_t(i)];
      if (!button || !label || !button->Visible()) continue;
      // In healing mode the clickable area reaches 22 pixels further down below the member's
      // label.
      if (!PointerOnLabel(*label, Healing() ? 22 : 0)) continue;
      button->SetFocus();
      button->Click();
    }
  }
}
