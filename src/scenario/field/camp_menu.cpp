#include "scenario/field/camp_menu.h"

#include <algorithm>

#include "battle/actions.h"
#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/saves/save_state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/panels/panels.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/controls/form.h"
#include "platform/controls/timer.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/ports.h"

namespace {

constexpr int kBack = 2;

void SetOrganisationOffered(bool offered) {
  if (auto* button = FormControl(fc::A4K)) button->SetVisible(offered);
}

// The click-walk timer of the field; the menu's clicks must not walk on.
void StopClickWalk() {
  plat::ctl::Form* form = GameForm();
  if (!form) return;
  if (auto* timer = form->Find<plat::ctl::Timer>("A2M")) timer->SetEnabled(false);
}

void Enter() {
  Session.CampMenuBusy = 1;
  Panels.ListMode = 1;
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  DrawPartyStatusBar();
  PresentBackBuffer();
  SetOrganisationOffered(Game.OnSeaMap == 1 || Game.ReserveMode == 1);
  Session.InputMode = TInputMode::Menu;
  ClearInputState();
  Session.RightClickCancel = 0;
  Session.CampMenuOpen = 1;
  Saves.LoadFromMenu = 0;
}

// No menu for the right click to back out of any more.
void MenuGone() {
  Session.CampMenuOpen = 0;
  Session.RightClickCancel = 0;
  Saves.LoadFromMenu = 0;
  SetOrganisationOffered(false);
}

// The menu is gone, however it ended: nothing of it may keep the field deaf.
void LetGo() {
  MenuGone();
  Panels.ListMode = 0;
  Session.CampMenuBusy = 0;
}

// "戻る": the field as it was, with the input.
void BackToField() {
  MenuGone();
  if (auto* menu = FormControl(fc::B3V)) ClosePanel(*menu);
  Session.InputMode = TInputMode::Field;
  Panels.ListMode = 0;
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
  WaitInputReleased();
  StopClickWalk();
  Session.WalkState = 0;
  if (plat::ctl::Form* form = GameForm()) form->FocusControl(nullptr);
}

// The menu up until one of its buttons posts a result; false when quitting.
bool ShowMenuAndWait() {
  auto* menu = FormControl(fc::B3V);
  if (!menu) return false;
  Session.RightClickCancel = 0;
  Panels.CurrentPanel = menu;
  OpenPanel(TPanelType::CampMenu);
  Session.MenuResult = 0;
  Session.RightClickCancel = 3;
  WaitMenuResult();
  return !Quitting();
}

// A panel shown again as it stood when it was hidden.
void ReopenAsItStands(TPanelType type) {
  plat::ctl::Control* panel = FormControl(PanelOfType(type));
  if (!panel) return;
  Panels.CurrentPanel = panel;
  OpenPanel(type);
  if (PanelTypeRowOf(type)->opening == PanelOpening::ByCaller) ShowPanel(type);
}

void ReopenViewedPanel() {
  switch (Panels.PanelType) {
    case TPanelType::MagicList: {
      const int slot = std::clamp(Game.ActingSlot, 0, kBattleSlotCount - 1);
      const int command = Battle.BattleCommand[size_t(slot)];
      const bool shown = command == int(TBattleCommand::Magic)    ? ReopenMagicList()
                         : command == int(TBattleCommand::Summon) ? ReopenSummonList()
                                                                  : true;
      if (!shown) ReopenAsItStands(TPanelType::MagicList);
      return;
    }
    case TPanelType::FightRetreat:
    case TPanelType::BattleCommands: return ReopenAsItStands(Panels.PanelType);
    case TPanelType::Choice:
      // The waiting choice takes this as a forced close.
      if (auto* title = FormControl(fc::BEN)) title->SetTag(99);
      Session.MenuResult = 99;
      return;
    default: return;
  }
}

}  // namespace

void ToggleScreenView() {
  if (Session.ScreenViewState == 0) return;
  Session.ViewToggleBusy = 99;
  plat::OnScopeExit not_busy([] { Session.ViewToggleBusy = 0; });
  if (Session.ScreenViewState == 1) {
    if (Panels.CurrentPanel) ClosePanel(*Panels.CurrentPanel);
    Session.ScreenViewState = 2;
    ShowMessageLine("画面　右クリックでウィンドウ復帰します。"_sj);
  } else {
    ShowMessageLine("");
    ReopenViewedPanel();
    Session.ScreenViewState = 1;
  }
}

void RunCampMenu() {
  if (Session.DestinationPicking == 1 || Session.InputMode != TInputMode::Menu) return;
  Enter();
  plat::OnScopeExit let_go(LetGo);
  while (Session.InputMode == TInputMode::Menu) {
    if (!ShowMenuAndWait()) return;
    // A screen that loaded a save handed the input to the story it resumed.
    if (Session.InputMode != TInputMode::Menu) return;
    if (Panels.LastPanel) ClosePanel(*Panels.LastPanel);
    ShowMessageLine("");
    if (Session.MenuResult != kBack) continue;
    BackToField();
    return;
  }
}
