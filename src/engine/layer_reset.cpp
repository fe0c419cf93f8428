/*
 * Expands the state list into one reset call per entry, in list order.
 */
#include "engine/layer_states.h"

void ResetEngineLayer() {
#define K3_RESET_STATE(instance, reset, probe) reset();
  K3_ENGINE_LAYER_STATES(K3_RESET_STATE)
#undef K3_RESET_STATE
}
