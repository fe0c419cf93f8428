/*
 * Expands the data layer's state list into one reset call per entry, in list order.
 */
#include "data/layer_states.h"

void ResetDataLayer() {
#define K3_RESET_STATE(instance, reset, probe) reset();
  K3_DATA_LAYER_STATES(K3_RESET_STATE)
#undef K3_RESET_STATE
}
