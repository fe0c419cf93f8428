/*
 * Expands effects.def into one constant array and finds a row by using the effect number as its
 * index, which the compile-time order check keeps valid.
 */
#include "effects/effect_table.h"

namespace {

constexpr EffectRow kEffects[] = {
#define SCENE(number, name, state, scene, file) \
  {number, #name, K3_ROW_STATE_##state, K3_ROW_ROUTINE_##state(scene), nullptr, 0, #scene, #file},
#define SCENE_VARIANT(number, name, state, scene, variant, file) \
  {number, #name, K3_ROW_STATE_##state, nullptr, K3_ROW_ROUTINE_##state(scene), variant, #scene, #file},
#define NO_SCENE(number, name) {number, #name, RowState::None, nullptr, nullptr, 0, "", ""},
#include "effects/effects.def"
#undef SCENE
#undef SCENE_VARIANT
#undef NO_SCENE
};

// The rows stand in number order, so a number is its own index.
constexpr bool RowsStandInNumberOrder() {
  int expected = 0;
  for (const EffectRow& row : kEffects) {
    // A gap, duplicate or swap fails here: numbers 0, 1, 3 stop at the third row, where 2 is
    // expected.
    if (row.number != expected++) return false;
  }
  // Rows missing at the end pass the loop, so the count is compared too.
  return expected == kEffectCount;
}
static_assert(RowsStandInNumberOrder(), "effects.def: one row per number 0..185, in order");

}  // namespace

std::span<const EffectRow> EffectRows() { return kEffects; }

const EffectRow* FindEffectRow(Effect effect) {
  const int number = int(effect);
  // An Effect can hold any int; -1 or 186 would index outside the array.
  if (number < 0 || number >= kEffectCount) return nullptr;
  return &kEffects[number];
}
