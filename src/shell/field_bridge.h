#pragma once
#include "data/session_state.h"

// Where the shell's mouse handlers reach the field and the screens that own
// the input while they run: the field step (the camp menu is called
// as it is, scenario/field/camp_menu.h).

// One step of the party in the direction Inputs.InputBlock holds (the field
// step).
void CallFieldStep();
