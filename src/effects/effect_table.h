#pragma once
#include <span>

#include "battle/row_state.h"
#include "effects/effect.h"

// The dispatcher's table: what each effect number plays, from effects.def.

// The scenes that exist so far.
#define SCENE(number, name, state, scene, file) K3_ROW_DECLARE_##state(void scene())
#define SCENE_VARIANT(number, name, state, scene, variant, file) K3_ROW_DECLARE_##state(void scene(int))
#define NO_SCENE(number, name)
#include "effects/effects.def"
#undef SCENE
#undef SCENE_VARIANT
#undef NO_SCENE

struct EffectRow {
  int number;
  const char* name;
  RowState state;
  void (*scene)();                     // a scene without arguments, once built
  void (*variant_scene)(int variant);  // or one that takes the row's variant
  int variant;
  const char* scene_name;  // empty for a number without a scene
  const char* file;
};

// Every row of effects.def, in its order.
std::span<const EffectRow> EffectRows();
// The row of `effect`, or null for a number outside the table.
const EffectRow* FindEffectRow(Effect effect);
