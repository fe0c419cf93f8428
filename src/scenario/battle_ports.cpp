#include "scenario/battle_ports.h"

#include "battle/ports.h"
#include "effects/dispatcher.h"

void InstallBattlePorts() {
  BattlePort.PlayEffect = [](int effect) { PlayEffect(Effect(effect)); };
}
