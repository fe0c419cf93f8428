#pragma once

// The effect layer's own state. Scenes keep nothing between calls: they read
// the battle's and the field's state and draw in the shared bitmaps. What the
// dispatcher knows while a scene runs lives here. One instance, `Effects`.
struct EffectsState {
  // How many PlayEffect calls are running: a scene's script may play another
  // effect from inside it.
  int SceneDepth = 0;

  bool operator==(const EffectsState&) const = default;
};

extern EffectsState Effects;

// The effect layer's state back to program start.
void ResetEffectsLayer();
