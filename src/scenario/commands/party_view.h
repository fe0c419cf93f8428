#pragma once
#include <functional>

// Party placement, the camera and the view: placing, gathering and warping
// the party on its cells, pointing and redrawing the view, walking the party
// or scrolling the view by step letters, keeping and restoring the field
// picture, and how party sprites are drawn.

// Pixels a step moves per frame: a cell takes two frames.
inline constexpr int kWalkStep = 20;

// Where these commands reach the field step and the input block, which land
// beside them. Each is set once at start-up by its owner; unset, it writes
// one line to stderr and does nothing (the facing reads the leader's own).

// The party's step animation (old view column and row, new view column and
// row, pixels per frame): the members walk from their previous to their new
// screen positions with the view following, then their cells move by the
// input block's step.
extern std::function<void(int old_view_x, int old_view_y, int new_view_x, int new_view_y, int step)> WalkPartyHook;
// Clears the input block's move and direction fields and sets one step:
// (0, 1) down, (-1, 0) left, (1, 0) right, (0, -1) up.
extern std::function<void(int move_dx, int move_dy)> SetInputStepHook;
// The leader's facing as the last step left it (LeaderFacingCopy).
extern std::function<int()> LeaderFacingCopyHook;

// The last member index the party's field arrays hold for PartyLast (-1 and
// below: no member).
int LastPartyMember();
// Every member from the leader to PartyLast on cell (x, y), held inside the
// map, facing `facing`.
void PlacePartyOnCell(int x, int y, int facing);

void RegisterPartyViewCommands();
