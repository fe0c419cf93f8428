#pragma once
#include "engine/input/input_state.h"

// Keyboard and joystick are polled, never handled as key events. A poll reads
// the first joystick that answers and the held keys of the KeyTable into
// Inputs.InputBlock; nothing is read while another window is active.

// Zeroes the block.
void ClearInputState();
// Clears, then (window active only) reads joystick 1, or joystick 2 when 1 is
// absent, and then the keys, which win over the joystick's directions.
void PollInput();
// The joystick half of PollInput for joystick 1 alone, added to the block as
// it stands (the idle handler's navigation).
void PollJoystickOnly();

// Poll and pump until confirm, cancel and both axes are released in one poll
// (or the program is closing); so the key that opened a panel does not act in it.
void WaitInputReleased();
// Poll and pump until confirm is released (or the program is closing).
void WaitConfirmReleased();

// Called by the battle code before a wait for confirm (0) and before a target
// choice (1); there is nothing to do at those points.
void InputWaitHook(int point);

// In window mode raises the game window above the others; nothing in full screen.
void BringGameToFront();
// Puts the pointer on a point of the game area, wherever the area sits in the
// window or on the full screen.
void MovePointerToGamePoint(int gx, int gy);
