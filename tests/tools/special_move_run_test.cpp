// A special move played through the headless runner: the member's gauge is
// full (the test switch), so its first turn of attacking releases its move
// over the enemies around the area's centre.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "story_run.h"

namespace fs = std::filesystem;

namespace {

using k3test::Slurp;

int FieldOf(const std::string& dump, const std::string& list, int slot, const std::string& key) {
  return k3test::DumpedUnitField(dump, list, slot, key);
}

// One member of kind 2, the gauge switch on, and a battle with two creatures
// of the shore.
constexpr const char* kStory = "@2\nAE>0>40>0>3>0>0>0>0:AF>0>002:AJ>0:AP>52>1:B4>1:A8;\n";

TEST(SpecialMoveRun, AFullGaugeReleasesTheMembersMoveAfterItsAttack) {
  const fs::path out = k3test::FreshRunFolder("special_move_run");
  // The title and the new game by keys, then 戦う and 攻撃 by mouse.
  const std::string run =
      "at 100 key 13 down\nat 110 key 13 up\nat 1500 key 13 down\nat 1550 key 13 up\n"
      "at 2500 key 13 down\nat 2550 key 13 up\nat 4400 dump before\n"
      "at 4500 click 40 20 left\nat 5500 click 38 60 left\n"
      "at 11000 shot ray\nat 14000 shot hits\nat 17000 dump after\nend 17500\n";
  const k3test::StoryRunResult result = k3test::RunStory(kStory, k3test::kPlainMap, run, out);
  ASSERT_TRUE(result.ok) << result.errors;

  const std::string before = Slurp(out / "before.json");
  const std::string after = Slurp(out / "after.json");
  ASSERT_EQ(FieldOf(before, "party", 0, "kind"), 2) << before;
  EXPECT_EQ(FieldOf(before, "party", 0, "specialGauge"), 0);
  const int hp_before = FieldOf(before, "enemies", 10, "hp") + FieldOf(before, "enemies", 11, "hp");
  const int hp_after = FieldOf(after, "enemies", 10, "hp") + FieldOf(after, "enemies", 11, "hp");
  EXPECT_EQ(hp_before, 800 + 1100) << before;
  EXPECT_LT(hp_after, hp_before) << after;
  // The move spent the gauge; this kind starts the next one at 1.
  EXPECT_EQ(FieldOf(after, "party", 0, "specialGauge"), 1) << after;
}

}  // namespace
