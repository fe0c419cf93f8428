// The item and party screens on the headless runner, over a small story of
// their own: a first run records the journey (Varek with healing, Kati, both
// hurt, three items in the bag) into save slot 1; a second run loads it at a
// workbench that combines two items, then opens the camp menu for the items,
// a healing and a new battle order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_game.h"
#include "platform/files.h"

namespace {

constexpr const char* kStory = R"(@2
AE>0>100>0>0>0>0>0>1:AF>0>002:AE>0>100>0>0>0>0>0>0:AF>1>003:AJ>1:G2>1:G2>2:G2>7:MV>102:KM>0:B5>{START};
@3
B5>{START};
@100
@START
BG>2:A9>PART03:BY>LOW002:L3>MAP01:L4>30>30:L5:AL>{WORKBENCH};
@WORKBENCH
A9>PART03:BY>LOW002:L3>MAP01:L4>30>30:L5:GX:A8;
)";

// The first start's dialog, a new game, the save list's first slot.
constexpr const char* kRecordRun = R"(at 100 key 13 down
at 140 key 13 up
at 2000 click 70 20 left
at 3000 click 60 20 left
at 6600 click 100 12 left
at 7200 click 100 160 left
end 9500
)";

// 途中から始める, slot 1; the workbench: the broom, then the ring (first in
// the list once the broom is gone); Enter on the field: 道具情報 and back,
// 魔法 and Varek twice, back, 隊列 with Kati first, back, close.
constexpr const char* kPlayRun = R"(at 2000 click 70 52 left
at 3600 click 100 12 left
at 4200 click 100 160 left
at 7100 click 40 14 left
at 7700 click 90 292 left
at 10000 click 40 14 left
at 10500 shot preview
at 10600 click 90 292 left
at 13100 dump synthesized
at 13500 key 13 down
at 13540 key 13 up
at 15100 click 40 120 left
at 16500 shot items
at 16600 dump items
at 17300 click 264 292 left
at 18500 click 40 20 left
at 20000 shot healing
at 20100 click 14 14 left
at 23000 dump healed
at 24100 click 108 222 left
at 25500 click 40 70 left
at 27100 click 56 188 left
at 28000 click 14 86 left
at 29000 shot order
at 29100 dump ordered
at 29200 click 160 188 left
at 30600 click 40 245 left
at 32000 dump field
end 32500
)";

class ItemPartyRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.UseStory(kStory)); }
  void Run(const std::string& run, const std::string& script) {
    std::string messages;
    ASSERT_EQ(game_.RunHeadless(run, script, messages), 0) << messages;
  }
  JsonValue Dump(const std::string& name) {
    JsonValue d = game_.Dump("road_items_party", name);
    EXPECT_FALSE(d.is_null()) << "no dump " << name;
    return d;
  }
  k3test::DemoGameCopy game_;
};

TEST_F(ItemPartyRoadTest, SynthesisFromASaveThenItemsHealingAndOrder) {
  Run("road_items_party_record", kRecordRun);
  ASSERT_TRUE(std::filesystem::exists(game_.path("Save01.dat"))) << "the journey was recorded";
  Run("road_items_party", kPlayRun);

  const JsonValue made = Dump("synthesized");
  ASSERT_EQ(made["bag"].size(), 2u) << "the broom and the ring became one";
  EXPECT_EQ(made["bag"][0].Ints()[0], 7);
  EXPECT_EQ(made["bag"][1].Ints()[0], 16);
  EXPECT_EQ(made["ScenarioVars"][173].Int(), 0);

  const JsonValue items = Dump("items");
  EXPECT_EQ(items["PanelType"].Int(), 18);
  EXPECT_EQ(items["ListMode"].Int(), 5);

  const JsonValue healed = Dump("healed");
  const JsonValue& varek = healed["party"][0];
  EXPECT_EQ(varek["mp"].Int(), 100 - 32) << "healing at 32 costs 32";
  EXPECT_GT(varek["hp"].Int(), 2000);
  EXPECT_LE(varek["hp"].Int(), varek["maxHp"].Int());
  EXPECT_GT(healed["party"][1]["hp"].Int(), 1768) << "the whole party is healed";

  EXPECT_EQ(Dump("ordered")["PartyOrder"].Ints(), (std::vector<long long>{1, 0, 2, 3, 4}));
  const JsonValue field = Dump("field");
  EXPECT_EQ(field["InputMode"].Int(), 1) << "back on the field";
  EXPECT_EQ(field["PartyOrder"].Ints(), (std::vector<long long>{1, 0, 2, 3, 4}));
}

}  // namespace
