/*
 * Passes the battle's calls to higher layers through functions held in the one shared BattlePort,
 * testing each first because calling an empty std::function throws std::bad_function_call.
 */
#include "battle/ports.h"

BattlePorts BattlePort;

// Assigning a fresh BattlePorts empties every function at once, so a member added later is cleared
// too.
void ClearBattlePorts() { BattlePort = BattlePorts{}; }

namespace battle_ports {

void PlayEffect(int effect) {
  if (BattlePort.PlayEffect) BattlePort.PlayEffect(effect);
}

void RunSubScenario(int first_record) {
  if (BattlePort.RunSubScenario) BattlePort.RunSubScenario(first_record);
}

void RedrawField(bool hide_party) {
  if (BattlePort.RedrawField) BattlePort.RedrawField(hide_party);
}

void FocusMainForm() {
  if (BattlePort.FocusMainForm) BattlePort.FocusMainForm();
}

void ShowMagicList() {
  if (BattlePort.ShowMagicList) BattlePort.ShowMagicList();
}

void ShowSummonList() {
  if (BattlePort.ShowSummonList) BattlePort.ShowSummonList();
}

void ShowMemberSelectList() {
  if (BattlePort.ShowMemberSelectList) BattlePort.ShowMemberSelectList();
}

void BuildBackdrop(int style) {
  if (BattlePort.BuildBackdrop) BattlePort.BuildBackdrop(style);
}

}  // namespace battle_ports
