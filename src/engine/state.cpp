#include "engine/state.h"

#include "engine/timing/frame_clock.h"

void ResetEngineState() {
  ResetTimingState();
  ResetGraphicsState();
  ResetTextState();
}
