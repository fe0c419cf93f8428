// The main road of the demo as a player meets it, on the headless runner: the
// first start's settings dialog (Enter takes what it offers), the title, a new
// game, the opening to its end, a walk through the village, a talk, the record
// crystal into save slot 1; then a second start, straight to the title, that
// loads slot 1 and finds the game as it was saved.
//
// Input goes by mouse: a click on a panel button, on the choice buttons, on the
// save list; a click on the leader's own cell to go on past the continue
// cursor (on the field such a click does nothing, so a spare one is harmless);
// a click beside the leader to step. On the village map the camera keeps the
// leader on the view's cell (7, 5), pixels (280, 200) to (320, 240). Times are
// generous: a click that comes while a line is still being typed is lost, and
// every step of the road waits for the one before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_game.h"

namespace {

// Screen points of the road (form coordinates, the game area at (0, 0)).
//   title buttons (panel at the top-left):  最初から始める (70, 20), 途中から始める (70, 52)
//   a choice without a title (the start's): first option (60, 20)
//   a choice with a title (the story's):    first option (40, 40)
//   go on past the continue cursor:         the leader's cell (300, 220)
//   a step to the right / up:               (380, 220) / (300, 120)
//   the save list: row of slot 1 (100, 12); its button セーブ/ロード (100, 160)
constexpr const char* kNewGameToSave = R"(# the first start's settings dialog, taken as it comes; the title; a new game
at 100 key 13 down
at 110 key 13 up
at 1500 shot title
at 2000 down 70 20 left
at 2040 up 70 20 left
at 3000 down 60 20 left
at 3040 up 60 20 left
# the opening: two pages, the village head's errand, then his money
at 6500 shot dialogue
at 7000 down 300 220 left
at 7040 up 300 220 left
at 11000 down 300 220 left
at 11040 up 300 220 left
at 15000 down 300 220 left
at 15040 up 300 220 left
# the choice (take the money), then the money's own wait
at 19000 down 40 40 left
at 19040 up 40 40 left
at 21000 down 300 220 left
at 21040 up 300 220 left
# thanks, the way to the lighthouse, Kati: three more pages
at 25000 down 300 220 left
at 25040 up 300 220 left
at 29000 down 300 220 left
at 29040 up 300 220 left
at 33000 down 300 220 left
at 33040 up 300 220 left
at 36000 dump opening
at 36100 shot field
# three steps right along the street, two up
at 37000 down 380 220 left
at 37040 up 380 220 left
at 38000 down 380 220 left
at 38040 up 380 220 left
at 39000 down 380 220 left
at 39040 up 380 220 left
at 40000 down 300 120 left
at 40040 up 300 120 left
at 41000 down 300 120 left
at 41040 up 300 120 left
at 42000 dump walked
# the fisherman's window above: his page and Kati's
at 43000 down 300 120 left
at 43040 up 300 120 left
at 47000 down 300 220 left
at 47040 up 300 220 left
at 51000 down 300 220 left
at 51040 up 300 220 left
at 54000 dump talked
# one step right, then the record crystal: its question, the save list, slot 1
at 55000 down 380 220 left
at 55040 up 380 220 left
at 56000 down 380 220 left
at 56040 up 380 220 left
at 60000 down 40 40 left
at 60040 up 40 40 left
at 62000 shot savelist
at 63000 down 100 12 left
at 63040 up 100 12 left
at 64000 down 100 160 left
at 64040 up 100 160 left
at 67000 dump saved
at 67100 shot saved
end 70000
)";

constexpr const char* kLoadSlot1 = R"(# title, load, slot 1
at 2000 down 70 52 left
at 2040 up 70 52 left
at 3000 shot loadlist
at 3500 down 100 12 left
at 3540 up 100 12 left
at 4500 down 100 160 left
at 4540 up 100 160 left
at 9000 dump loaded
at 9100 shot loaded
end 10000
)";

// The story's flags (content/demo/story.k3s).
constexpr int kTookMoney = 700, kErrand = 701, kFisherTold = 703, kCrystalAnswer = 704;

void ExpectOnField(const JsonValue& d, int x, int y) {
  EXPECT_EQ(d["CurrentMapNumber"].Int(), 1);
  EXPECT_EQ(d["leader"]["x"].Int(), x);
  EXPECT_EQ(d["leader"]["y"].Int(), y);
  EXPECT_EQ(d["InputMode"].Int(), 1);  // the field has the input
  EXPECT_EQ(d["ScenarioRunning"].Int(), 0);
}

void ExpectSameGame(const JsonValue& saved, const JsonValue& loaded) {
  EXPECT_EQ(loaded["Gold"].Int(), saved["Gold"].Int());
  EXPECT_EQ(loaded["PartyLast"].Int(), saved["PartyLast"].Int());
  EXPECT_EQ(loaded["PartyOrder"].Ints(), saved["PartyOrder"].Ints());
  ASSERT_EQ(loaded["party"].size(), saved["party"].size());
  for (size_t m = 0; m < saved["party"].size(); ++m) {
    const JsonValue &a = saved["party"][m], &b = loaded["party"][m];
    EXPECT_EQ(b["name"].Str(), a["name"].Str()) << "member " << m;
    for (const char* key : {"kind", "level", "hp", "maxHp", "mp", "maxMp", "exp"}) {
      EXPECT_EQ(b[key].Int(), a[key].Int()) << "member " << m << " " << key;
    }
  }
  ASSERT_EQ(saved["ScenarioVars"].size(), 1000u);
  EXPECT_EQ(loaded["ScenarioVars"].Ints(), saved["ScenarioVars"].Ints());
  EXPECT_EQ(loaded["LastSaveSlot"].Int(), 1);
  // The facing is not part of a save: the resumed script places the party anew.
  ExpectOnField(loaded, saved["leader"]["x"].Int(), saved["leader"]["y"].Int());
}

class MainRoadTest : public ::testing::Test {
 protected:
  JsonValue Dump(const std::string& run, const std::string& name) {
    JsonValue d = game_.Dump(run, name);
    EXPECT_FALSE(d.is_null()) << "no dump " << name << " in " << game_.OutDir(run);
    return d;
  }
  k3test::DemoGameCopy game_;
};

TEST_F(MainRoadTest, NewGameOpeningWalkTalkSaveThenLoadTheSave) {
  std::string messages;
  ASSERT_EQ(game_.RunHeadless("road_new_game", kNewGameToSave, messages), 0) << messages;

  const JsonValue opening = Dump("road_new_game", "opening");
  EXPECT_EQ(opening["PartyLast"].Int(), 1);
  ASSERT_EQ(opening["party"].size(), 2u);
  EXPECT_EQ(opening["party"][0]["name"].Str(), "ヴァレク");
  EXPECT_EQ(opening["party"][0]["level"].Int(), 5);
  EXPECT_EQ(opening["party"][1]["name"].Str(), "カティ");
  EXPECT_EQ(opening["party"][1]["level"].Int(), 4);
  EXPECT_EQ(opening["party"][1]["hp"].Int(), opening["party"][1]["maxHp"].Int());
  EXPECT_EQ(opening["Gold"].Int(), 100 + 300);  // the start's 100 and the village head's money
  EXPECT_EQ(opening["ScenarioVars"][kTookMoney].Int(), 0);
  EXPECT_EQ(opening["ScenarioVars"][kErrand].Int(), 1);
  ExpectOnField(opening, 30, 30);

  const JsonValue walked = Dump("road_new_game", "walked");
  ExpectOnField(walked, 33, 28);
  EXPECT_EQ(walked["leader"]["facing"].Int(), 3);  // up

  const JsonValue talked = Dump("road_new_game", "talked");
  EXPECT_EQ(talked["ScenarioVars"][kFisherTold].Int(), 1);
  ExpectOnField(talked, 33, 28);  // an event cell turns the leader; nobody moves

  const JsonValue saved = Dump("road_new_game", "saved");
  EXPECT_EQ(saved["ScenarioVars"][kCrystalAnswer].Int(), 0);
  EXPECT_EQ(saved["LastSaveSlot"].Int(), 1);
  EXPECT_EQ(saved["messageLine"].Str(), "1番にセーブしました。");
  ExpectOnField(saved, 34, 28);
  EXPECT_TRUE(std::filesystem::exists(game_.path("Save01.dat")));

  ASSERT_EQ(game_.RunHeadless("road_load", kLoadSlot1, messages), 0) << messages;
  ExpectSameGame(saved, Dump("road_load", "loaded"));
}

}  // namespace
