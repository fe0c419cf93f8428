#pragma once
#include <array>

// Switches and tables of the flow, variable and money commands that the
// screens landing later read: the long cues of a timed sequence, the
// letterboxed zoom view and the battle status bar. One instance, `FlowCommands`.
struct FlowCommandsState {
  // Five long cue times in ms from WaitStart, filled by the cue start (GU).
  std::array<int, 5> LongCueTable{};
  int LetterboxOn = 0;    // 1 = the zoom view is letterboxed and paced by the cues
  int HideStatusBar = 0;  // 1 = the party status bar is not drawn in battle
};

extern FlowCommandsState FlowCommands;

void ResetFlowCommandsState();
