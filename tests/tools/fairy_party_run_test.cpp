#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "scenario/record_store.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) { return plat::ReadWholeFile(p.string()).value_or(""); }

// The hero (kind 2) travels with two companions (kinds 11 and 29); Kati
// (kind 3, wearing item 3 at +2) and kind 12 wait in the reserve as the kept
// second party. A blow on the field, a fairy that heals, a fairy eaten, a
// companion raised by ten levels, the reserve's item taken back, and the
// second party sets out.
constexpr const char* kStory =
    "@2\n"
    "AE>0>5>0>0>0>0>0>0:AF>0>002:AF>1>011:AF>2>029:AJ>2;\n"
    "AE>0>5>0>3>0>2>0>0:AF>20>003:AE>0>8>0>0>0>0>0>0:AF>24>012:AP>557>2:AP>558>3:AP>559>12;\n"
    "A9>PART03:L3>MAP01:L4>7>5:L5;\n"
    "ME>2:PQ>700:LQ>701:MK>1>10:N4:QI:A8;\n";
// A meadow with the fountain two cells above the party.
constexpr const char* kMap =
    "map 1\nsheet PART03\ndefault 1,1\nkey # 4,3\nfill 0 0 16 0 4,3\nfill 0 11 16 11 4,3\n"
    "fill 0 0 0 11 4,3\nfill 16 0 16 11 4,3\ntile 7 3 12,6\nevent 7 4 77\n";

// Form points of the choice dialog's two options and the item panel's confirm button.
constexpr const char* kFirstOption = "95 40";
constexpr const char* kSecondOption = "95 71";
constexpr const char* kTakeButton = "92 292";

std::vector<uint32_t> Cell(const plat::Bitmap& shot, int x, int y) {
  std::vector<uint32_t> out;
  for (int j = y; j < y + 40; ++j) {
    for (int i = x; i < x + 40; ++i) out.push_back(shot.Row(j)[i]);
  }
  return out;
}

TEST(FairyPartyRun, AFairyHealsAnotherIsEatenAMemberRisesAndTheSecondPartySetsOut) {
  k3test::ScriptFixture game(kStory);
  k3test::WriteMapFixture(game, kMap);
  CloseDataFile();
  const fs::path out = fs::path(K3_BINARY_DIR) / "demo" / "fairy_party";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string run = std::string("at 100 key 13 down\nat 110 key 13 up\n") +
                          "at 600 click 76 20 left\nat 1000 click 120 20 left\n"
                          "at 7900 shot fairy\nat 7900 dump struck\n"
                          "at 8000 click " + kFirstOption + " left\n"
                          "at 12000 dump healed\n"
                          "at 12300 shot edible_fairy\n"
                          "at 12500 click " + kSecondOption + " left\n"
                          "at 15500 shot take_back\nat 15500 dump take_back\n"
                          "at 15700 click " + kTakeButton + " left\n"
                          "at 17000 shot switched\nat 17000 dump switched\nend 17500\n";
  std::ofstream(fs::path(game.dir()) / "run.txt") << run;
  const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + game.dir() + " --script " +
                          game.dir() + "/run.txt --out " + out.string() + " 2>" + game.dir() + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(game.dir() + "/stderr.txt");

  // The blow leaves everyone standing on 1 HP; the first fairy heals them all.
  const std::string struck = Slurp(out / "struck.json");
  EXPECT_NE(struck.find("\"name\":\"ヴァレク\",\"kind\":2,\"level\":5,\"hp\":1,"), std::string::npos) << struck;
  const std::string healed = Slurp(out / "healed.json");
  for (const char* want : {"\"hp\":240,\"maxHp\":240", "\"kind\":11,\"level\":5,\"hp\":220,\"maxHp\":220",
                           "\"BarrierCount\":0"}) {
    EXPECT_NE(healed.find(want), std::string::npos) << want << " in " << healed;
  }

  // Eaten: the leader's barrier; the companion ten levels up with the
  // experience of level 15; the list of the reserve's worn items is up.
  const std::string take_back = Slurp(out / "take_back.json");
  for (const char* want : {"\"BarrierCount\":3", "\"kind\":11,\"level\":15,", "\"exp\":5250,", "\"ListMode\":9",
                           "\"PanelType\":18", "\"messageLine\":\"カティの装備です。\""}) {
    EXPECT_NE(take_back.find(want), std::string::npos) << want << " in " << take_back;
  }

  // The item is in the bag and Kati wears nothing; the second party travels:
  // the hero with Kati and kind 12, the companions gone home.
  const std::string switched = Slurp(out / "switched.json");
  for (const char* want : {"\"PartyLast\":2", "\"name\":\"カティ\",\"kind\":3,", "\"equip\":[0,0,0,0]",
                           "\"kind\":12,\"level\":8,", "\"bag\":[[3,2]]", "\"InputMode\":1"}) {
    EXPECT_NE(switched.find(want), std::string::npos) << want << " in " << switched;
  }
  const size_t vars = switched.find("\"ScenarioVars\":[");
  ASSERT_NE(vars, std::string::npos);
  std::vector<int> v;
  for (size_t p = vars + 16; v.size() < 1000; ++p) {
    v.push_back(std::atoi(switched.c_str() + p));
    p = switched.find_first_of(",]", p);
  }
  EXPECT_EQ(v[700], 0) << "healed";
  EXPECT_EQ(v[701], 1) << "eaten";
  EXPECT_EQ(v[173], 0) << "taken, not backed out";
  EXPECT_EQ(v[556], 1);

  // The fountain the fairy lived in is dry now.
  plat::Bitmap before, after;
  ASSERT_TRUE(plat::LoadPng((out / "edible_fairy.png").string(), before));
  ASSERT_TRUE(plat::LoadPng((out / "switched.png").string(), after));
  EXPECT_NE(Cell(before, 280, 120), Cell(after, 280, 120));
  EXPECT_EQ(Cell(before, 320, 120), Cell(after, 320, 120));
}

}  // namespace
