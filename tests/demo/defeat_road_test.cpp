// A lost battle on the headless runner, over a small story of its own: Varek
// alone at level 1 records the journey at a crystal and then meets the
// jetty's creatures. The defeat's pages, "ゲームオーバー", and the last save
// loaded again: the story goes on at the save's resume record, not after the
// battle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_game.h"
#include "platform/files.h"

namespace {

constexpr int kResumed = 800, kPastTheBattle = 801;

constexpr const char* kStory = R"(@2
AE>0>1>0>0>0>0>0>0:AF>0>002:AJ>0:MV>102:B5>{START};
@3
B5>{START};
@100
@START
BG>2:A9>PART03:BY>LOW002:L3>MAP01:L4>30>30:L5:AL>{RESUMED};
B4>1;
AP>801>1:A8;
@RESUMED
A9>PART03:BY>LOW002:L3>MAP01:L4>34>28:L5:AP>800>1:A8;
)";

// The first start's dialog, a new game, the save list's first slot; then
// Enter for every command and page, with a dump and a picture before each.
std::string DefeatRun(int presses) {
  std::string run = R"(at 100 key 13 down
at 140 key 13 up
at 2000 click 70 20 left
at 3000 click 60 20 left
at 6600 click 100 12 left
at 7200 click 100 160 left
)";
  uint32_t t = 9000;
  for (int i = 0; i < presses; ++i, t += 1500) {
    const std::string n = std::to_string(i);
    run += "at " + std::to_string(t) + " dump press" + n + "\n";
    run += "at " + std::to_string(t) + " shot press" + n + "\n";
    run += "at " + std::to_string(t) + " key 13 down\n";
    run += "at " + std::to_string(t + 40) + " key 13 up\n";
  }
  return run + "end " + std::to_string(t + 2000) + "\n";
}

class DefeatRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.UseStory(kStory)); }
  JsonValue Dump(int press) {
    JsonValue d = game_.Dump("road_defeat", "press" + std::to_string(press));
    EXPECT_FALSE(d.is_null()) << "no dump of press " << press;
    return d;
  }
  k3test::DemoGameCopy game_;
};

TEST_F(DefeatRoadTest, ALostBattleReloadsTheLastSaveAndGoesOnAtItsResumeRecord) {
  constexpr int kPresses = 24;
  std::string messages;
  ASSERT_EQ(game_.RunHeadless("road_defeat", DefeatRun(kPresses), messages), 0) << messages;
  ASSERT_TRUE(std::filesystem::exists(game_.path("Save01.dat")));

  int lost = -1, resumed = -1;
  for (int i = 0; i < kPresses; ++i) {
    const JsonValue d = Dump(i);
    if (lost < 0 && d["battle"]["BattleOutcome"].Int() == 2 && d["battle"]["InBattle"].Int() == 0) lost = i;
    if (resumed < 0 && d["ScenarioVars"][kResumed].Int() == 1) resumed = i;
  }
  ASSERT_GE(lost, 0) << "the battle was lost";
  ASSERT_GT(resumed, lost) << "the save was loaded after the defeat";
  const JsonValue defeat = Dump(lost);
  EXPECT_EQ(defeat["ScenarioVars"][kResumed].Int(), 0);
  EXPECT_EQ(defeat["LastSaveSlot"].Int(), 1);

  const JsonValue after = Dump(resumed);
  EXPECT_EQ(after["ScenarioVars"][kPastTheBattle].Int(), 0) << "the lost battle's story does not go on";
  EXPECT_EQ(after["battle"]["BattleExitCode"].Int(), 1);
  EXPECT_EQ(after["CurrentMapNumber"].Int(), 1);
  EXPECT_EQ(after["leader"]["x"].Int(), 34);
  EXPECT_EQ(after["leader"]["y"].Int(), 28);
  ASSERT_EQ(after["party"].size(), 1u);
  EXPECT_EQ(after["party"][0]["hp"].Int(), after["party"][0]["maxHp"].Int()) << "as the save had him";
}

}  // namespace
