/*
 * Holds the shared input state; a reset also restores the default key table.
 */
#include "engine/input/input_state.h"

InputPollState Inputs;

void ResetInputState() { Inputs = InputPollState{}; }
