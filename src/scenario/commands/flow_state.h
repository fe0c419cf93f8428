#pragma once
#include <array>

// Switches and tables of the flow, variable and money commands that the
// screens landing later read: the long cues of a timed sequence, the
// letterboxed zoom view. One instance, `FlowCommands`.
struct FlowCommandsState {
  // Five long cue times in ms from WaitStart, filled by the cue start (GU).
  std::array<int, 5> LongCueTable{};
  int LetterboxOn = 0;    // 1 = the zoom view is letterboxed and paced by the cues
};

extern FlowCommandsState FlowCommands;

void ResetFlowCommandsState();
