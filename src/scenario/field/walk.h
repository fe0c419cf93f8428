#pragma once

// The party's walk on the field: one cell, the followers taking the cells
// ahead of them like a snake, the view scrolling with it.

// The step the player asked for, as the input poll leaves it: the move on each
// axis (-1, 0, 1) and the four direction flags (non-zero = held). The shell
// fills it from the input block.
struct StepInput {
  int MoveDX = 0;
  int MoveDY = 0;
  int Up = 0;
  int Down = 0;
  int Left = 0;
  int Right = 0;
};

// Facings of the field sprites.
inline constexpr int kFaceDown = 0;
inline constexpr int kFaceLeft = 1;
inline constexpr int kFaceRight = 2;
inline constexpr int kFaceUp = 3;

// Sheet rows 0 to 2 are ground. The row is the code's remainder by 128 with
// the code's sign, so every negative code is ground too.
constexpr bool TileWalkable(int code) { return code % 128 <= 2; }

// The facing the direction flags ask for, tested up, down, left, right with a
// later held flag winning; `facing` when none is held.
int FacingOfFlags(const StepInput& step, int facing);

// The last party member the walk moves (the camera places as many).
int LastWalkingMember();

// Animates the party from PrevScreenX/Y to MemberScreenX/Y while the view
// scrolls from (old_view_x, old_view_y) to (new_view_x, new_view_y), `step`
// pixels a frame on the walk frames' schedule; the leader turns by the flags,
// each follower takes the facing of the member ahead. Then each follower takes
// the cell of the member ahead and the leader moves by the step's move. A
// close request ends the animation between frames and leaves the cells alone.
void WalkParty(int old_view_x, int old_view_y, int new_view_x, int new_view_y, int step, const StepInput& input);

// The screen positions of a leader step to cell (x, y) with the view kept:
// the current ones become the previous ones, each follower takes the place of
// the cell of the member ahead, the leader that of (x, y).
void StepPartyInPlace(int x, int y);
