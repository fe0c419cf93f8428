#pragma once
// Every state struct of the display, sound, input and panel engine, each once:
// X(instance, reset, probe). ResetEngineLayer walks this list, and the reset
// test writes a changed value into each `probe` member, so a struct listed
// here is both reset and checked.
#include "engine/display/display_component_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/input/input_state.h"
#include "engine/panels/panel_state.h"
#include "engine/sound/music_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"

#define K3_ENGINE_LAYER_STATES(X)                          \
  X(Timing, ResetTimingState, FrameClockDue)               \
  X(Inputs, ResetInputState, InputBlock.Confirm)           \
  X(Gfx, ResetGraphicsState, FullScreen)                   \
  X(Pictures, ResetPictureState, PictureSet)               \
  X(DisplayComponent, ResetDisplayComponentState, LogLines) \
  X(Music, ResetMusicState, MusicLength)                   \
  X(Texts, ResetTextState, QuitDialogState)                \
  X(Panels, ResetPanelState, PanelOpening)

// The engine's state back to its program-start values.
void ResetEngineLayer();
