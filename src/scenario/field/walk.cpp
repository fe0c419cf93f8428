#include "scenario/field/walk.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk_state.h"

namespace {

using MemberMoves = std::array<int, kFieldMembers>;

constexpr int kHalfCell = kCellSize / 2;

int Sign(int v) { return (v > 0) - (v < 0); }

// Pixels a member's sprite moves per pixel of walk on one axis: one for a
// plain step, two for a follower that cuts a corner (two cells' width apart
// on the view once the view has scrolled the other way).
int MovePerPixel(int from, int to) {
  const int distance = to - from;
  return Sign(distance) * (std::abs(distance) == 2 * kCellSize ? 2 : 1);
}

// Each member's move per pixel of walk; the sprites go back to where they
// stood before the step.
void StartSpritesAtPreviousPlaces(int last, MemberMoves& move_x, MemberMoves& move_y) {
  for (int i = 0; i <= last; ++i) {
    const size_t m = size_t(i);
    move_x[m] = MovePerPixel(Field.PrevScreenX[m], Field.MemberScreenX[m]);
    move_y[m] = MovePerPixel(Field.PrevScreenY[m], Field.MemberScreenY[m]);
    Field.MemberScreenX[m] = Field.PrevScreenX[m];
    Field.MemberScreenY[m] = Field.PrevScreenY[m];
  }
}

void TurnParty(int last, const StepInput& input) {
  Field.MemberFacing[0] = FacingOfFlags(input, Field.MemberFacing[0]);
  for (int i = last; i >= 1; --i) Field.MemberFacing[size_t(i)] = Field.MemberFacing[size_t(i - 1)];
}

// Each follower into the cell the member ahead leaves, the leader by the step.
void MovePartyCells(int last, const StepInput& input) {
  for (int i = last; i >= 1; --i) {
    Field.MemberCellX[size_t(i)] = Field.MemberCellX[size_t(i - 1)];
    Field.MemberCellY[size_t(i)] = Field.MemberCellY[size_t(i - 1)];
  }
  Field.MemberCellX[0] += input.MoveDX;
  Field.MemberCellY[0] += input.MoveDY;
}

void WaitWalkFrame() {
  if (FieldWalk.WalkSource == kWalkByKeys) {
    WaitWalkStepKeys();
  } else {
    WaitWalkStep();
  }
}

}  // namespace

int FacingOfFlags(const StepInput& step, int facing) {
  if (step.Up != 0) facing = kFaceUp;
  if (step.Down != 0) facing = kFaceDown;
  if (step.Left != 0) facing = kFaceLeft;
  if (step.Right != 0) facing = kFaceRight;
  return facing;
}

int LastWalkingMember() { return std::clamp<int>(Game.PartyLast, 0, kFieldMembers - 1); }

void WalkParty(int old_view_x, int old_view_y, int new_view_x, int new_view_y, int step, const StepInput& input) {
  const int last = LastWalkingMember();
  int px = kCellSize * old_view_x;
  int py = kCellSize * old_view_y;
  const int scroll_x = Sign(new_view_x - old_view_x);
  const int scroll_y = Sign(new_view_y - old_view_y);
  const bool scrolls = scroll_x != 0 || scroll_y != 0;
  TurnParty(last, input);
  MemberMoves move_x{};
  MemberMoves move_y{};
  StartSpritesAtPreviousPlaces(last, move_x, move_y);

  // A step that does not divide the cell ends short on its last frame; one of
  // nothing or less would never get there.
  const int pixels = std::clamp(step, 1, kCellSize);
  Field.WalkFrame = 0;
  ResetFrameClock();
  for (int moved = 0, frame = 0; moved < kCellSize; ++frame) {
    if (Session.QuitRequested == 1) return;
    const int d = std::min(pixels, kCellSize - moved);
    px += d * scroll_x;
    py += d * scroll_y;
    for (int i = 0; i <= last; ++i) {
      Field.MemberScreenX[size_t(i)] += d * move_x[size_t(i)];
      Field.MemberScreenY[size_t(i)] += d * move_y[size_t(i)];
    }
    if (moved >= kHalfCell) Field.WalkFrame = 1;
    if (scrolls) {
      DrawField(px, py);
    } else {
      DrawStepFrame(frame, px, py);
    }
    moved += d;
    WaitWalkFrame();
  }
  MovePartyCells(last, input);
  FieldWalk.LeaderFacingCopy = Field.MemberFacing[0];
}

void StepPartyInPlace(int x, int y) {
  Field.PrevScreenX = Field.MemberScreenX;
  Field.PrevScreenY = Field.MemberScreenY;
  for (int i = LastWalkingMember(); i >= 1; --i) {
    Field.MemberScreenX[size_t(i)] = CellViewX(Field.MemberCellX[size_t(i - 1)]);
    Field.MemberScreenY[size_t(i)] = CellViewY(Field.MemberCellY[size_t(i - 1)]);
  }
  Field.MemberScreenX[0] = CellViewX(x);
  Field.MemberScreenY[0] = CellViewY(y);
}
