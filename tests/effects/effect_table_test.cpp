/*
 * Checks the effect table as data, without playing a scene. The first test proves that lookup by
 * number is complete, unique and bounded. The second separates rows that have no scene from those
 * that name one and its group, and the third pins the numbers that share a scene. The later tests
 * dereference lookups unchecked, relying on what the first one establishes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "effects/effect_table.h"

namespace {

TEST(EffectTable, EveryNumberFindsItsOwnRowAndNoOtherNumberFindsOne) {
  std::set<std::string> names;
  for (int n = 0; n < kEffectCount; ++n) {
    const EffectRow* row = FindEffectRow(Effect(n));
    ASSERT_NE(row, nullptr) << n;
    EXPECT_EQ(row->number, n);
    // insert reports false for a name already in the set, so a duplicate fails at its second row.
    EXPECT_TRUE(names.insert(row->name).second) << row->name << " names two numbers";
  }
  // Both ends are probed, just outside and at the extremes of int, so the lookup has to check its
  // range before indexing.
  for (int n : {-1, kEffectCount, 200, INT_MIN, INT_MAX}) EXPECT_EQ(FindEffectRow(Effect(n)), nullptr) << n;
}

// What the story asks for without a scene still has a name and no scene; a
// scene's row says which scene group it belongs to.
TEST(EffectTable, NumbersWithoutASceneRunNothingAndScenesNameTheirGroup) {
  for (Effect e : {Effect::NoScene0, Effect::NoScene48, Effect::NoScene53, Effect::NoScene91, Effect::NoScene102,
                   Effect::NoScene114, Effect::NoScene123}) {
    const EffectRow& row = *FindEffectRow(e);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.state, RowState::None);
    EXPECT_EQ(row.scene, nullptr);
    EXPECT_EQ(row.variant_scene, nullptr);
  }
  const std::set<std::string> groups = {"unit_hits", "at_point", "whole_screen", "pictures", "bosses", "story"};
  int scenes = 0;
  for (const EffectRow& row : EffectRows()) {
    if (row.state == RowState::None) continue;
    SCOPED_TRACE(row.name);
    ++scenes;
    const std::string file = row.file;
    const size_t slash = file.find('/');
    // Without a slash, substr would take the whole string as the group, so the test stops here
    // first.
    ASSERT_NE(slash, std::string::npos) << file;
    EXPECT_TRUE(groups.count(file.substr(0, slash))) << file;
    EXPECT_FALSE(std::string(row.scene_name).empty());
  }
  // Giving a number a scene, or taking one away, changes this total, so it has to move together
  // with the table.
  EXPECT_EQ(scenes, 140);  // of 186 numbers, the others play nothing
}

TEST(EffectTable, TwoScenesServeTwoNumbersEachWithTheirVariantAndOneEmptySceneTwo) {
  struct Case {
    Effect effect;
    const char* scene;
    int variant;
  };
  const Case cases[] = {
      {Effect::GroundRingFlashShield, "PlayGroundRingFlash", 0},
      {Effect::GroundRingFlashStrength, "PlayGroundRingFlash", 1},
      {Effect::ConvergingGlowShield, "PlayConvergingGlow", 0},
      {Effect::ConvergingGlowStrength, "PlayConvergingGlow", 1},
  };
  for (const auto& c : cases) {
    const EffectRow& row = *FindEffectRow(c.effect);
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(row.scene_name, c.scene);
    EXPECT_EQ(row.variant, c.variant);
    EXPECT_EQ(row.scene, nullptr);  // the variant goes with the call
  }
  EXPECT_STREQ(FindEffectRow(Effect::EmptyScene55)->scene_name, FindEffectRow(Effect::EmptyScene153)->scene_name);
}

}  // namespace
