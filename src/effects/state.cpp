/*
 * Owns the shared effect state and its reset.
 */
#include "effects/state.h"

EffectsState Effects;

// Called mid-scene, this loses SceneDepth's count.
void ResetEffectsLayer() { Effects = EffectsState{}; }
