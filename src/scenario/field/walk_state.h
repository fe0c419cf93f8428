#pragma once

// How the party walks on the field: the step of the walk animation, who is
// walking it, and the leader's facing kept after each step. One instance,
// `FieldWalk`.
struct FieldWalkState {
  int WalkStep = 20;  // pixels per animation frame: a cell takes two frames
  // 1 walking by mouse, 2 by keys, 0 idle; every field step ends at 0.
  int WalkSource = 0;
  int LeaderFacingCopy = 0;  // the leader's facing after the last walk
};

extern FieldWalkState FieldWalk;

inline constexpr int kWalkByMouse = 1;
inline constexpr int kWalkByKeys = 2;

void ResetFieldWalkState();
