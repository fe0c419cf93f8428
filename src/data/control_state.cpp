/*
 * Holds the single shared ControlState and resets it by assigning a default-constructed one.
 */
#include "data/control_state.h"

ControlState Control;

void ResetControlState() { Control = ControlState{}; }
