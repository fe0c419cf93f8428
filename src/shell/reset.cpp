/*
 * Returns the game to its starting state through six layer resets, the data layer first, the shell
 * last.
 */
#include "shell/reset.h"

#include "battle/state.h"
#include "data/layer_states.h"
#include "effects/state.h"
#include "engine/layer_states.h"
#include "scenario/layer_states.h"
#include "shell/layer_states.h"

// One reset per layer, bottom to top.
void ResetGameState() {
  ResetDataLayer();
  ResetEngineLayer();
  ResetBattleLayer();
  ResetEffectsLayer();
  ResetScenarioLayer();
  ResetShellLayer();
}
