#include "scenario/commands/dialogue_hooks.h"

#include "engine/panels/choice_dialog.h"
#include "engine/panels/money_roll.h"
#include "engine/panels/panel_install.h"
#include "engine/panels/panel_state.h"
#include "scenario/commands/choices.h"
#include "scenario/commands/money.h"
#include "scenario/state.h"

void InstallPanelHooks() {
  InstallPanelEngineHooks();
  ScriptChoiceHook = AskChoice;
  RollMoneyHook = RollMoney;
  // The save/load button reads "セーブ" while the save point runs.
  SavePointRunningHook = [] { return Scenario.ScenarioCmd == "AL"; };
}
