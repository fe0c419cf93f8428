#pragma once
// The display, sound, input and panel engine's state, one struct per area.
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/input/input_state.h"
#include "engine/panels/panel_state.h"
#include "engine/sound/music_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"

void ResetEngineState();
