#pragma once
#include <functional>

// Party placement, the camera and the view: placing, gathering and warping
// the party on its cells, pointing and redrawing the view, walking the party
// or scrolling the view by step letters, keeping and restoring the field
// picture, and how party sprites are drawn.

// Where the step letters reach the input block, which lands in the engine's
// input code: clears its move and direction fields and sets one step, (0, 1)
// down, (-1, 0) left, (1, 0) right, (0, -1) up, as the letter left it for the
// commands after LH. Set once at start-up by its owner; unset, it writes one
// line to stderr. The walk itself is given the step directly.
extern std::function<void(int move_dx, int move_dy)> SetInputStepHook;

// Every member from the leader to PartyLast on cell (x, y), facing `facing`;
// the script keeps the cell on the map.
void PlacePartyOnCell(int x, int y, int facing);
