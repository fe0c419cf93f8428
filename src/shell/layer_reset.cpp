/*
 * Expands the shell's state list into one reset call per entry.
 */
#include "shell/layer_states.h"

void ResetShellLayer() {
#define K3_RESET_STATE(instance, reset, probe) reset();
  K3_SHELL_LAYER_STATES(K3_RESET_STATE)
#undef K3_RESET_STATE
}
