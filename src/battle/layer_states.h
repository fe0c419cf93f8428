#pragma once
// Every state struct of the battle, each once: X(instance, reset, probe), as
// the other layers list theirs. ResetBattleLayer resets them, and the reset
// test writes a changed value into each `probe` member.
#include "battle/state.h"

#define K3_BATTLE_LAYER_STATES(X) X(Battle, ResetBattleLayer, RoundNumber)
