#include "scenario/battle_ports.h"

#include "battle/ports.h"
#include "effects/dispatcher.h"
#include "scenario/sub_scenario/sub_scenario.h"

void InstallBattlePorts() {
  BattlePort.PlayEffect = [](int effect) { PlayEffect(Effect(effect)); };
  BattlePort.RunSubScenario = [](int first_record) { RunSubScenario(first_record); };
}
