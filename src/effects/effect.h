#pragma once

// The effect numbers by name, from effects.def. A value outside the table
// (any int) is still an Effect: PlayEffect keeps the screen for it and plays
// nothing.
enum class Effect : int {
#define SCENE(number, name, state, scene, file) name = number,
#define SCENE_VARIANT(number, name, state, scene, variant, file) name = number,
#define NO_SCENE(number, name) name = number,
#include "effects/effects.def"
#undef SCENE
#undef SCENE_VARIANT
#undef NO_SCENE
};

// Effect numbers run 0 .. kEffectCount - 1.
inline constexpr int kEffectCount = 186;
