#pragma once
#include <cstdint>

// The cue schedule of the long scripted sequences (QD, QE): 28 cue times from
// one start, kept apart from the frame clock's own scheduled waits.
struct ScriptCueState {
  int ScriptCueIndex = 0;       // the next cue
  uint32_t ScriptCueStart = 0;  // the millisecond clock at the start
};

extern ScriptCueState ScriptCues;

void ResetScriptCueState();
