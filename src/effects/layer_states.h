#pragma once
// Every state struct of the effect layer, each once, as the other layers list
// theirs: X(instance, reset, probe) for a struct with members, E(instance) for
// one that holds nothing yet, which the reset test checks stays empty until it
// moves to the first list.
#include "effects/state.h"

#define K3_EFFECTS_LAYER_STATES(X) X(Effects, ResetEffectsLayer, SceneDepth)
#define K3_EFFECTS_LAYER_EMPTY_STATES(E)
