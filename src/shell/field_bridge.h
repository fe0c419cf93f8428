#pragma once
#include "data/session_state.h"

// Where the shell's mouse handlers reach the field and the screens that own
// the input while they run: the field step and the camp menu.

// One step of the party in the direction Inputs.InputBlock holds (the field
// step).
void CallFieldStep();

// The camp menu from the field, with the menu owning the input while it runs.
void RunCampMenuFromField();
