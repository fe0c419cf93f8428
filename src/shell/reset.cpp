#include "shell/reset.h"

#include "data/layer_states.h"
#include "engine/layer_states.h"
#include "scenario/layer_states.h"
#include "shell/layer_states.h"

// One reset per layer, bottom to top.
void ResetGameState() {
  ResetDataLayer();
  ResetEngineLayer();
  ResetScenarioLayer();
  ResetShellLayer();
}
