/*
 * Expands the state list into one reset call per struct.
 */
#include "scenario/layer_states.h"

void ResetScenarioLayer() {
#define K3_RESET_STATE(instance, reset, probe) reset();
  K3_SCENARIO_LAYER_STATES(K3_RESET_STATE)
#undef K3_RESET_STATE
}
