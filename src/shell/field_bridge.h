#pragma once
#include <functional>

#include "data/session_state.h"

// Where the shell's mouse handlers reach the field and the screens that own
// the input while they run: the field step, the camp menu, the screen-view
// toggle and the world map's destination pick.
// Each is installed by the routine's owner; unset, the call does the least
// that keeps the input alive (noted per hook).

// One step of the party in the direction Inputs.InputBlock holds (the field
// step, installed at start-up); it ends with Session.WalkState 0. Unset:
// WalkState goes back to 0.
extern std::function<void()> FieldStepHook;
void CallFieldStep();

// The camp menu (right click on the field). Unset: nothing.
extern std::function<void()> RunCampMenuHook;
// Right click while a menu panel is open. Unset: nothing.
extern std::function<void()> ToggleScreenViewHook;
// The world map's pick at Shell.PickX/PickY (form coordinates). Unset: nothing.
extern std::function<void(int mode)> PickDestinationHook;
