#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bitmap.h"
#include "platform/png_file.h"
#include "scenario/record_store.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kOpening = "@2\nL3>MAP03:LJ>250:LM:A8;\n";
constexpr const char* kMap =
    "map 3\nsheet PART03\ndefault 1,0\nkey # 0,3\nkey , 2,1\nlayout 6 4\n"
    "######\n#,,,,#\n#,,,,#\n######\nend\n";

// The first start's dialog taken with Enter, then "最初から始める" and
// "ゲームスタート" clicked; the opening adds money, which waits on the
// continue cursor until a click: then the field has the input.
TEST(StartupRun, FromTheFirstStartThroughTheTitleIntoTheOpening) {
  k3test::ScriptFixture game(kOpening);
  k3test::WriteMapFixture(game, kMap);
  CloseDataFile();
  const fs::path out = fs::path(game.dir()) / "out";
  fs::create_directories(out);
  std::ofstream(fs::path(game.dir()) / "run.txt") << "at 100 key 13 down\nat 110 key 13 up\n"
                                                       "at 500 shot title\n"
                                                       "at 600 click 76 20 left\n"
                                                       "at 1000 click 120 20 left\n"
                                                       "at 1500 shot confirm\n"
                                                       "at 2000 click 300 300 left\n"
                                                       "at 3000 dump state\nend 3500\n";
  const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + game.dir() + " --script " +
                          game.dir() + "/run.txt --out " + out.string() + " 2>" + game.dir() + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(game.dir() + "/stderr.txt");

  const std::string dump = Slurp(out / "state.json");
  for (const char* want : {"\"Gold\":350", "\"CurrentMapNumber\":3", "\"InputMode\":1", "\"ScenarioRecord\":2",
                           "\"messageLine\":\"現在の所持金‥‥      350 G\"", "\"QuitRequested\":0"}) {
    EXPECT_NE(dump.find(want), std::string::npos) << want << " in " << dump.substr(0, 300);
  }
  EXPECT_NE(Slurp(fs::path(game.dir()) / "Korven3.Ini").find("MidiFile=mp3"), std::string::npos)
      << "the first start's choice was written";

  // The title: its picture, the version line in white outline, the title panel's
  // backdrop in the top-left corner, the message bar below.
  plat::Bitmap shot;
  ASSERT_TRUE(plat::LoadPng((out / "title.png").string(), shot));
  ASSERT_EQ(shot.Width(), 600);
  ASSERT_EQ(shot.Height(), 467);
  EXPECT_EQ(shot.Row(409)[300], 0xFFFFFFu) << "the white rule under the version text";
  EXPECT_EQ(shot.Row(408)[300], 0u) << "the black box around it";
  const uint32_t bar = shot.Row(452)[300];
  EXPECT_GT(bar & 0xFF, (bar >> 16) & 0xFF) << "the message bar is blue";
  EXPECT_NE(shot.Row(300)[450], 0u) << "the title picture";

  // The opening waiting for the player: the game area black, the old sum on the bar.
  ASSERT_TRUE(plat::LoadPng((out / "confirm.png").string(), shot));
  EXPECT_EQ(shot.Row(100)[100], 0u);
}

// The runner's click is a player's click: the button is held one period of
// the click-walk timer while the game handles it. One click beside the leader
// walks one cell, no more, and the title's buttons take such clicks as well.
TEST(StartupRun, OneClickOnTheFieldWalksOneCell) {
  k3test::ScriptFixture game("@2\nL3>MAP03:L4>30>30:L5:A8;\n");
  k3test::WriteMapFixture(game, "map 3\nsheet PART03\ndefault 2,1\n");
  CloseDataFile();
  const fs::path out = fs::path(game.dir()) / "out";
  fs::create_directories(out);
  // The camera is free of the map's edges: the leader stands at (280, 200).
  std::ofstream(fs::path(game.dir()) / "run.txt") << "at 100 key 13 down\nat 110 key 13 up\n"
                                                       "at 600 click 76 20 left\n"
                                                       "at 1000 click 120 20 left\n"
                                                       "at 2000 dump before\n"
                                                       "at 2500 click 380 220 left\n"
                                                       "at 3500 dump after\nend 4000\n";
  const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + game.dir() + " --script " +
                          game.dir() + "/run.txt --out " + out.string() + " 2>" + game.dir() + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(game.dir() + "/stderr.txt");
  const std::string before = Slurp(out / "before.json");
  const std::string after = Slurp(out / "after.json");
  EXPECT_NE(before.find("\"leader\":{\"x\":30,\"y\":30"), std::string::npos) << before.substr(0, 400);
  EXPECT_NE(after.find("\"leader\":{\"x\":31,\"y\":30"), std::string::npos) << after.substr(0, 400);
}

TEST(StartupRun, TheHelpTellsWhatAClickIs) {
  const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --help";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(text.find("click X Y"), std::string::npos) << text;
  EXPECT_NE(text.find("held 40 ms"), std::string::npos) << text;
}

}  // namespace
