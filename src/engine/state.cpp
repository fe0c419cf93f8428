/*
 * Returns the engine to its start values by calling each area's own reset in turn.
 */
#include "engine/state.h"

#include "engine/display/display_component_state.h"
#include "engine/timing/frame_clock.h"

void ResetEngineState() {
  ResetTimingState();
  ResetInputState();
  ResetGraphicsState();
  ResetPictureState();
  ResetDisplayComponentState();
  ResetMusicState();
  ResetTextState();
  ResetPanelState();
}
