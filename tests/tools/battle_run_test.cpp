// A battle played through the headless runner by mouse: one member casts an
// area spell at the enemies, the other walks up to one and strikes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "story_run.h"

namespace fs = std::filesystem;

namespace {

using k3test::Slurp;

int Member(const std::string& dump, int slot, const std::string& key) {
  return k3test::DumpedUnitField(dump, "party", slot, key);
}
int Enemy(const std::string& dump, int slot, const std::string& key) {
  return k3test::DumpedUnitField(dump, "enemies", slot, key);
}

// Two members: the first knows healing and thunder at 32, the second has a
// sword. Then a battle with two creatures of the shore.
constexpr const char* kStory =
    "@2\nAE>0>40>0>0>0>0>0>1:AF>0>002:AE>0>40>0>3>0>0>0>0:AF>1>003:AJ>1:B4>1:A8;\n";

TEST(BattleRun, AMemberCastsAtAnAreaAndAnotherWalksToStrike) {
  const fs::path out = k3test::FreshRunFolder("battle_run");
  // The fight panel, the caster's magic with the thunder spell (the list's
  // fourth row) and its use button, the striker's attack; the caster aims by
  // hand and takes the cell the cursor offers. In round 2 the caster
  // defends and the striker ends the battle.
  const std::string run =
      "at 100 key 13 down\nat 110 key 13 up\nat 600 click 76 20 left\nat 1000 click 120 20 left\n"
      "at 6400 dump before\nat 6500 click 40 20 left\nat 7500 click 38 85 left\nat 8500 click 60 71 left\n"
      "at 9000 click 56 172 left\nat 10000 click 38 60 left\n"
      "at 15500 shot aim\nat 16000 key 13 down\nat 16050 key 13 up\n"
      "at 21000 shot hits\nat 22000 dump spell\nat 23000 shot strike\nat 24900 dump strike\n"
      "at 25000 click 40 20 left\nat 26000 click 38 110 left\nat 27000 click 38 60 left\n"
      "at 44900 dump after\nend 45000\n";
  const k3test::StoryRunResult result = k3test::RunStory(kStory, k3test::kPlainMap, run, out);
  ASSERT_TRUE(result.ok) << result.errors;

  const std::string before = Slurp(out / "before.json");
  const std::string spell = Slurp(out / "spell.json");
  const std::string strike = Slurp(out / "strike.json");
  const std::string after = Slurp(out / "after.json");
  EXPECT_EQ(Member(before, 0, "mp"), 40);
  EXPECT_EQ(Enemy(before, 10, "hp"), 800);
  EXPECT_EQ(Enemy(before, 11, "hp"), 1100);
  // The area reached both: the one weak to thunder fell, the other is hurt.
  EXPECT_EQ(Enemy(spell, 10, "hp"), 0) << spell;
  EXPECT_LT(Enemy(spell, 11, "hp"), 1100);
  EXPECT_GT(Enemy(spell, 11, "hp"), 0);
  EXPECT_EQ(Member(spell, 0, "mp"), 40 - 32) << "the level is the cost";
  EXPECT_EQ(Member(spell, 1, "battleX"), 520) << "the striker has not moved yet";
  // The striker walked up to the survivor and struck it.
  EXPECT_LT(Member(strike, 1, "battleX"), 520) << strike;
  EXPECT_LT(Enemy(strike, 11, "hp"), Enemy(spell, 11, "hp"));
  EXPECT_NE(after.find("\"BattleOutcome\":1"), std::string::npos) << after;
}

}  // namespace
