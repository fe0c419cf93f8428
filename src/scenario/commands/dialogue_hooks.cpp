/*
 * Points the script commands' hooks at the panel engine; until then a script choice shows no
 * dialog.
 */
#include "scenario/commands/dialogue_hooks.h"

#include "engine/panels/choice_dialog.h"
#include "engine/panels/money_roll.h"
#include "engine/panels/panel_install.h"
#include "scenario/commands/choices.h"
#include "scenario/commands/money.h"

void InstallPanelHooks() {
  WirePanelButtons();
  ScriptChoiceHook = AskChoice;
  RollMoneyHook = RollMoney;
}
