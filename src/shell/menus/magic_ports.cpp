// Where the magic and summon lists meet the form and the lower layers.
#include "shell/menus/magic_ports.h"

#include "battle/ports.h"
#include "scenario/ports.h"
#include "shell/idle_navigation.h"
#include "shell/main_form.h"
#include "shell/menus/magic_list.h"
#include "shell/menus/summon_list.h"
#include "shell/navigation_state.h"

namespace {

constexpr int kSpellLevelMode = 2;

}  // namespace

void WireMagicPanelEvents(TForm1& form) {
  using plat::ctl::Control;
  // The shapes only mark where the boxes are drawn; the labels are painted.
  for (Control* marker : {static_cast<Control*>(&form.BAD), static_cast<Control*>(&form.BFT),
                          static_cast<Control*>(&form.Label3), static_cast<Control*>(&form.Label5A),
                          static_cast<Control*>(&form.Label5B)}) {
    marker->Hide();
  }
  form.P2.OnClick = [](Control&) { MagicListSelectionChanged(); };
  form.P2.OnDblClick = [](Control&) { Nav.ListDoubleClicked = 1; };
  form.P4.OnClick = [](Control&) { MagicListAction(); };
  form.P5.OnClick = [](Control&) { MagicListBack(); };
  form.BFE.OnClick = [](Control&) { ShowSummonsFromStatus(); };
}

void InstallMagicListPorts() {
  BattlePort.ShowMagicList = ShowMagicListForBattle;
  BattlePort.ShowSummonList = ShowSummonListForBattle;
  MenuScreenPort.PickSpellToRaise = PickSpellToRaiseFromList;
  MenuScreenPort.RunMagicShop = RunMagicShopPanel;
  // Brought back after the screen view hid them, for the same acting member.
  MenuScreenPort.ReopenMagicList = ShowMagicListForBattle;
  MenuScreenPort.ReopenSummonList = ShowSummonListForBattle;
  // The party screen steps the healing levels (mode 1) through the same port.
  auto healing_levels = NavScreens.StepDownCastLevel;
  NavScreens.StepDownCastLevel = [healing_levels](int mode) {
    if (mode == kSpellLevelMode) {
      StepDownMagicLevel();
    } else if (healing_levels) {
      healing_levels(mode);
    }
  };
}
