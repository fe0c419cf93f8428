#pragma once

// The effect layer's own state. Scenes keep nothing between calls: they read
// the battle's and the field's state and draw in the shared bitmaps, so the
// struct is empty until a scene group needs something that outlives a call.
// One instance, `Effects`.
struct EffectsState {
  bool operator==(const EffectsState&) const = default;
};

extern EffectsState Effects;

// The effect layer's state back to program start.
void ResetEffectsLayer();
