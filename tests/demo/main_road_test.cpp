// The demo as a player meets it, on the headless runner: the first start's
// settings dialog (Enter takes what it offers), the title, a new game, the
// opening to its end; then either a walk through the village, a talk and the
// record crystal into save slot 1, and a second start that loads slot 1 and
// finds the game as it was saved; or the road to the lighthouse, whose keeper
// ends the first part with a save, and a second start of the second part from
// that save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_game.h"
#include "runner_road.h"

namespace {

using Road = k3test::RunnerRoad;

// The story's flags (content/demo/story.k3s).
constexpr int kTookMoney = 700, kErrand = 701, kFisherTold = 703, kCrystalAnswer = 704;
constexpr int kKeeperHelped = 705, kKeeperAnswer = 706, kSecondPart = 707;

// From the first start to the end of the opening: two pages, the village
// head's errand, his money (a choice, then the money's own wait), three more.
Road& ThroughTheOpening(Road& road) {
  road.Note("the first start's settings dialog, the title, a new game").Wait(100).Key(13, 1400);
  road.Shot("title").Wait(500).Click(Road::kNewGame, 1000).Click(Road::kStartChoice, 3500);
  road.Note("the opening").Shot("dialogue").Wait(500).Pages(3);
  road.Click(Road::kFirstOption, 2000).Pages(4);
  return road.Dump("opening").Shot("field");
}

// From the end of the opening: along the street, a talk with the fisherman,
// and the record crystal into save slot 1.
Road& ToTheCrystalAndSave(Road& road) {
  road.Note("three steps right along the street, two up").Steps(Road::kRight, 3).Steps(Road::kUp, 2).Dump("walked");
  road.Note("the fisherman's window above: his page and Kati's").Click(Road::kUp, 4000).Pages(2).Dump("talked");
  road.Note("one step right, then the record crystal: its question, the list, slot 1");
  road.Steps(Road::kRight, 1).Click(Road::kRight, 4000).Click(Road::kFirstOption, 2000).Shot("savelist");
  return road.Click(Road::kSlot1, 1000).Click(Road::kSaveLoadButton, 3000).Dump("saved").Shot("saved");
}

void ExpectOnField(const JsonValue& d, int map, int x, int y) {
  EXPECT_EQ(d["CurrentMapNumber"].Int(), map);
  EXPECT_EQ(d["leader"]["x"].Int(), x);
  EXPECT_EQ(d["leader"]["y"].Int(), y);
  EXPECT_EQ(d["InputMode"].Int(), 1);  // the field has the input
  EXPECT_EQ(d["ScenarioRunning"].Int(), 0);
}

void ExpectSameParty(const JsonValue& a, const JsonValue& b) {
  EXPECT_EQ(b["Gold"].Int(), a["Gold"].Int());
  EXPECT_EQ(b["PartyLast"].Int(), a["PartyLast"].Int());
  EXPECT_EQ(b["PartyOrder"].Ints(), a["PartyOrder"].Ints());
  ASSERT_EQ(b["party"].size(), a["party"].size());
  for (size_t m = 0; m < a["party"].size(); ++m) {
    EXPECT_EQ(b["party"][m]["name"].Str(), a["party"][m]["name"].Str()) << "member " << m;
    for (const char* key : {"kind", "level", "hp", "maxHp", "mp", "maxMp", "exp"}) {
      EXPECT_EQ(b["party"][m][key].Int(), a["party"][m][key].Int()) << "member " << m << " " << key;
    }
  }
}

class DemoRoadTest : public ::testing::Test {
 protected:
  int Run(const std::string& run, const Road& road) {
    std::string messages;
    const int status = game_.RunHeadless(run, road.End(), messages);
    EXPECT_EQ(status, 0) << messages;
    return status;
  }
  JsonValue Dump(const std::string& run, const std::string& name) {
    JsonValue d = game_.Dump(run, name);
    EXPECT_FALSE(d.is_null()) << "no dump " << name << " in " << game_.OutDir(run);
    return d;
  }
  k3test::DemoGameCopy game_;
};

TEST_F(DemoRoadTest, NewGameOpeningWalkTalkSaveThenLoadTheSave) {
  Road road;
  ThroughTheOpening(road);
  ToTheCrystalAndSave(road);
  ASSERT_EQ(Run("road_new_game", road), 0);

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
  ExpectOnField(opening, 1, 30, 30);

  const JsonValue walked = Dump("road_new_game", "walked");
  ExpectOnField(walked, 1, 33, 28);
  EXPECT_EQ(walked["leader"]["facing"].Int(), 3);  // up

  const JsonValue talked = Dump("road_new_game", "talked");
  EXPECT_EQ(talked["ScenarioVars"][kFisherTold].Int(), 1);
  ExpectOnField(talked, 1, 33, 28);  // an event cell turns the leader; nobody moves

  const JsonValue saved = Dump("road_new_game", "saved");
  EXPECT_EQ(saved["ScenarioVars"][kCrystalAnswer].Int(), 0);
  EXPECT_EQ(saved["LastSaveSlot"].Int(), 1);
  EXPECT_EQ(saved["messageLine"].Str(), "1番にセーブしました。");
  ExpectOnField(saved, 1, 34, 28);
  EXPECT_TRUE(std::filesystem::exists(game_.path("Save01.dat")));

  Road load;
  load.Note("the title, 途中から始める, slot 1").Wait(2000).Click(Road::kContinueGame, 1000).Shot("loadlist");
  load.Wait(500).Click(Road::kSlot1, 1000).Click(Road::kSaveLoadButton, 4500).Dump("loaded").Shot("loaded");
  ASSERT_EQ(Run("road_load", load), 0);
  const JsonValue loaded = Dump("road_load", "loaded");
  ExpectSameParty(saved, loaded);
  ASSERT_EQ(saved["ScenarioVars"].size(), 1000u);
  EXPECT_EQ(loaded["ScenarioVars"].Ints(), saved["ScenarioVars"].Ints());
  EXPECT_EQ(loaded["LastSaveSlot"].Int(), 1);
  // The facing is not part of a save: the resumed script places the party anew.
  ExpectOnField(loaded, 1, 34, 28);
}

// The same opening and walk with the keyboard alone: Enter takes the first
// start's dialog, the title's focused button, the choices' first options and
// every page; the arrow keys walk.
TEST_F(DemoRoadTest, TheOpeningAndAWalkWithTheKeyboardOnly) {
  constexpr int kEnter = 13, kUpKey = 38, kRightKey = 39;
  Road road;
  road.Note("the first start's settings dialog, the title's 最初から始める, ゲームスタート").Wait(100).Key(kEnter, 1400);
  road.Shot("title").Wait(500).Key(kEnter, 1000).Shot("start_choice").Key(kEnter, 3500);
  road.Note("the opening: three pages, the money's choice, four pages").KeyPages(3);
  road.Key(kEnter, 2000).KeyPages(4).Dump("opening").Shot("field");
  road.Note("three steps right along the street, two up").KeySteps(kRightKey, 3).KeySteps(kUpKey, 2);
  road.Dump("walked").Shot("walked");
  ASSERT_EQ(Run("road_keyboard", road), 0);

  const JsonValue opening = Dump("road_keyboard", "opening");
  EXPECT_EQ(opening["PartyLast"].Int(), 1);
  EXPECT_EQ(opening["Gold"].Int(), 100 + 300);
  EXPECT_EQ(opening["ScenarioVars"][kTookMoney].Int(), 0) << "the first option, by Enter";
  EXPECT_EQ(opening["ScenarioVars"][kErrand].Int(), 1);
  ExpectOnField(opening, 1, 30, 30);
  const JsonValue walked = Dump("road_keyboard", "walked");
  ExpectOnField(walked, 1, 33, 28);
  EXPECT_EQ(walked["leader"]["facing"].Int(), 3);  // up
}

TEST_F(DemoRoadTest, TheKeeperEndsTheFirstPartAndItsSaveStartsTheSecond) {
  Road road;
  ThroughTheOpening(road);
  road.Note("along the street to the north path, up to the lighthouse door");
  road.Steps(Road::kRight, 7).Steps(Road::kUp, 10).Click(Road::kUp, 2000).Dump("lighthouse").Shot("lighthouse");
  road.Note("up to the keeper's desk: four pages, his thanks, his money");
  road.Steps(Road::kUp, 5).Click(Road::kUp, 4000).Pages(4).Pages(2);
  road.Note("record the first part into slot 1; the second part begins").Click(Road::kFirstOption, 3000);
  road.Shot("first_part_save").Click(Road::kSlot1, 1000).Click(Road::kSaveLoadButton, 4000).Pages(2);
  road.Dump("second_part").Shot("second_part");
  ASSERT_EQ(Run("road_first_part", road), 0);

  ExpectOnField(Dump("road_first_part", "lighthouse"), 2, 34, 31);
  const JsonValue second = Dump("road_first_part", "second_part");
  EXPECT_EQ(second["ScenarioVars"][kKeeperHelped].Int(), 1);
  EXPECT_EQ(second["ScenarioVars"][kKeeperAnswer].Int(), 0);
  EXPECT_EQ(second["ScenarioVars"][kSecondPart].Int(), 1);
  EXPECT_EQ(second["Gold"].Int(), 100 + 300 + 200);  // and the keeper's thanks
  EXPECT_EQ(second["LastSaveSlot"].Int(), 1);
  ExpectOnField(second, 1, 37, 20);  // back in the village, under the lit lamp

  Road start;
  start.Note("最初から始める, 前編のデータを使ってスタート, slot 1").Wait(2000).Click(Road::kNewGame, 1000);
  start.Click(Road::kFirstPartChoice, 1000).Shot("first_part_list").Wait(500).Click(Road::kSlot1, 1000);
  start.Click(Road::kSaveLoadButton, 3500).Pages(2).Dump("resumed").Shot("resumed");
  ASSERT_EQ(Run("road_second_part", start), 0);
  const JsonValue resumed = Dump("road_second_part", "resumed");
  ExpectSameParty(second, resumed);
  EXPECT_EQ(resumed["ScenarioVars"][kKeeperHelped].Int(), 1);
  EXPECT_EQ(resumed["ScenarioVars"][kSecondPart].Int(), 1);
  ExpectOnField(resumed, 1, 37, 20);
}

// The spring east of the village: its fairy's question after a page, and
// "体力を回復してもらう" heals the two with their gains over their heads.
TEST_F(DemoRoadTest, TheSpringFairyHealsTheParty) {
  Road road;
  ThroughTheOpening(road);
  road.Note("along the street to its east end, then up at the spring");
  road.Steps(Road::kRight, 15).Click(Road::kUp, 4000).Pages(1).Shot("fairy").Dump("asked");
  road.Click(Road::kFirstOption, 1500).Shot("healing").Wait(4000).Dump("healed").Shot("healed");
  ASSERT_EQ(Run("road_fairy", road), 0);
  const JsonValue asked = Dump("road_fairy", "asked");
  EXPECT_EQ(asked["PanelType"].Int(), 20) << "the fairy's choice is up";
  EXPECT_EQ(asked["InputMode"].Int(), 3);
  const JsonValue healed = Dump("road_fairy", "healed");
  ExpectOnField(healed, 1, 45, 30);
  EXPECT_EQ(healed["ScenarioVars"][709].Int(), 0);
  for (size_t m = 0; m < healed["party"].size(); ++m) {
    EXPECT_EQ(healed["party"][m]["hp"].Int(), healed["party"][m]["maxHp"].Int()) << m;
  }
}

// The stairs in the lighthouse: the lamp room wiped in over a darkened
// screen, then the field again with a torch lit where a window was.
TEST_F(DemoRoadTest, TheStairsShowTheLampRoomAndLightATorch) {
  Road road;
  ThroughTheOpening(road);
  road.Note("to the lighthouse, then past the keeper's desk to the stairs");
  road.Steps(Road::kRight, 7).Steps(Road::kUp, 10).Click(Road::kUp, 2000);
  // The room holds the view still, so the leader is off the view's middle: keys walk him.
  constexpr int kUpKey = 38, kRightKey = 39;
  road.KeySteps(kUpKey, 4).KeySteps(kRightKey, 5).KeySteps(kUpKey, 3).Key(kUpKey, 4000);
  road.Note("past the page: the fade, the wipe, the wait, the torch").Key(13, 1000).Shot("fading");
  road.Wait(4000).Shot("wiping").Wait(4500).Shot("lamp_room").Wait(4000).Shot("torch").Dump("torch");
  ASSERT_EQ(Run("road_lamp_room", road), 0);
  const JsonValue torch = Dump("road_lamp_room", "torch");
  ExpectOnField(torch, 2, 39, 24);
}

// The jetty's battle: Enter takes every command and page. The victory's page,
// then Varek's level-up page (he stood 94 points below level 41), then the
// jetty's own page and the field.
TEST_F(DemoRoadTest, TheJettysVictoryLiftsVarekALevelWithItsPage) {
  constexpr int kDownKey = 40, kRightKey = 39, kEnter = 13;
  constexpr int kDrivenOff = 708;
  constexpr int kPresses = 30;
  Road road;
  ThroughTheOpening(road);
  ToTheCrystalAndSave(road);
  road.Note("down past the crystal, right to the path, down it to the jetty");
  road.KeySteps(kDownKey, 1).KeySteps(kRightKey, 3).KeySteps(kDownKey, 8).Dump("jetty");
  for (int i = 0; i < kPresses; ++i) road.Dump("press" + std::to_string(i)).Shot("press" + std::to_string(i)).Key(kEnter, 1500);
  ASSERT_EQ(Run("road_jetty", road), 0);

  EXPECT_EQ(Dump("road_jetty", "jetty")["leader"]["y"].Int(), 36);
  int risen = -1;
  for (int i = 0; i < kPresses && risen < 0; ++i) {
    if (Dump("road_jetty", "press" + std::to_string(i))["party"][0]["level"].Int() == 41) risen = i;
  }
  ASSERT_GE(risen, 1) << "Varek reached level 41";
  const JsonValue page = Dump("road_jetty", "press" + std::to_string(risen));
  EXPECT_EQ(page["party"][0]["exp"].Int(), 40900 + 106);
  EXPECT_EQ(page["party"][1]["exp"].Int(), 0) << "Kati's share comes after Varek's pages";
  EXPECT_EQ(page["battle"]["InBattle"].Int(), 0);
  EXPECT_EQ(page["battle"]["BattleOutcome"].Int(), 1);
  EXPECT_EQ(page["battle"]["ExpReward"].Int(), 106);
  EXPECT_EQ(page["ScenarioVars"][kDrivenOff].Int(), 0) << "the jetty's event waits behind the pages";
  const JsonValue before = Dump("road_jetty", "press" + std::to_string(risen - 1));
  EXPECT_EQ(before["party"][0]["level"].Int(), 40) << "the victory's own page came first";
  EXPECT_EQ(before["battle"]["InBattle"].Int(), 0);
  const JsonValue last = Dump("road_jetty", "press" + std::to_string(kPresses - 1));
  EXPECT_EQ(last["ScenarioVars"][kDrivenOff].Int(), 1);
  EXPECT_EQ(last["party"][0]["maxHp"].Int(), 41 * 48);
  EXPECT_EQ(last["party"][1]["exp"].Int(), 106);
  EXPECT_EQ(last["party"][1]["level"].Int(), 38) << "Kati is still far from her next level";
}

}  // namespace

// The camp menu by keys alone: Enter on the field opens it, the arrows walk
// its buttons to "強さ", Enter shows the status, Escape backs out to the menu;
// the same way to the equipment and the system panel (where Enter ticks the
// focused option), and out of the menu to the field as it was.
TEST_F(DemoRoadTest, TheCampMenuAndTheStatusScreenByKeys) {
  constexpr int kEnter = 13, kEsc = 27, kDownKey = 40;
  Road road;
  road.Wait(100).Key(kEnter, 1400).Wait(500).Key(kEnter, 1000).Key(kEnter, 3500);
  road.KeyPages(3).Key(kEnter, 2000).KeyPages(4).Dump("field").Shot("field");
  road.Note("Enter: the camp menu; three down to 強さ; Enter").Key(kEnter, 1500).Dump("menu").Shot("menu");
  road.Key(kDownKey, 700).Key(kDownKey, 700).Key(kDownKey, 700).Key(kEnter, 2000).Dump("status").Shot("status");
  road.Note("Escape: the menu again").Key(kEsc, 1500).Dump("menu_again").Shot("menu_again");
  road.Note("one down to 装備; Enter; Escape back").Key(kDownKey, 700).Key(kEnter, 2000);
  road.Dump("equipment").Shot("equipment").Key(kEsc, 1500).Dump("menu_third").Shot("menu_third");
  road.Note("six down to システム; Enter; down to the first option, Enter ticks it; Escape back");
  for (int i = 0; i < 6; ++i) road.Key(kDownKey, 700);
  road.Key(kEnter, 1500).Key(kDownKey, 700).Key(kEnter, 800).Dump("system").Shot("system");
  road.Key(kEsc, 1500).Dump("menu_fourth");
  road.Note("Escape: the field").Key(kEsc, 2000).Dump("back").Shot("back");
  ASSERT_EQ(Run("road_camp_keys", road), 0);

  EXPECT_EQ(Dump("road_camp_keys", "menu")["PanelType"].Int(), 3);
  EXPECT_EQ(Dump("road_camp_keys", "status")["PanelType"].Int(), 6);
  EXPECT_EQ(Dump("road_camp_keys", "menu_again")["PanelType"].Int(), 3);
  EXPECT_EQ(Dump("road_camp_keys", "equipment")["PanelType"].Int(), 15);
  EXPECT_EQ(Dump("road_camp_keys", "menu_third")["PanelType"].Int(), 3);
  EXPECT_EQ(Dump("road_camp_keys", "system")["PanelType"].Int(), 4);
  EXPECT_EQ(Dump("road_camp_keys", "system")["ScenarioVars"][26].Int(), 1) << "the fast dialogue ticked by Enter";
  EXPECT_EQ(Dump("road_camp_keys", "menu_fourth")["PanelType"].Int(), 3);
  const JsonValue field = Dump("road_camp_keys", "field");
  const JsonValue back = Dump("road_camp_keys", "back");
  ExpectOnField(back, 1, 30, 30);
  ExpectSameParty(field, back);
}

// The same road by mouse: a right click on the field opens the camp menu, its
// buttons and the screens' "戻る" lead through the status, the equipment and
// the system screens and back; "戻る" on the menu leaves the field as it was.
TEST_F(DemoRoadTest, TheCampMenuStatusAndEquipmentByMouse) {
  constexpr Road::Point kStrength{40, 95}, kEquip{40, 45}, kMenuBack{40, 245};
  constexpr Road::Point kStatusBack{328, 292}, kEquipBack{92, 252};
  constexpr Road::Point kSystem{40, 170}, kFastText{14, 14}, kSystemBack{344, 124};
  constexpr int kOptFastText = 26;
  Road road;
  ThroughTheOpening(road);
  road.Dump("field");
  road.Note("right click: the camp menu; 強さ").RightClick(Road::kLeader, 1500).Dump("menu").Shot("menu");
  road.Click(kStrength, 2000).Dump("status").Shot("status");
  road.Note("戻る, 装備").Click(kStatusBack, 1500).Dump("menu_again").Click(kEquip, 2000);
  road.Dump("equipment").Shot("equipment");
  road.Note("戻る, システム: tick the fast dialogue, 戻る").Click(kEquipBack, 1500).Dump("menu_third");
  road.Click(kSystem, 1500).Click(kFastText, 800).Dump("system").Shot("system").Click(kSystemBack, 1500);
  road.Dump("menu_fourth").Shot("menu_fourth");
  road.Note("戻る: the field").Click(kMenuBack, 2000).Dump("back").Shot("back");
  ASSERT_EQ(Run("road_camp_mouse", road), 0);

  const std::pair<const char*, int> panels[] = {{"menu", 3},       {"status", 6}, {"menu_again", 3},
                                                {"equipment", 15}, {"menu_third", 3}, {"system", 4},
                                                {"menu_fourth", 3}};
  for (const auto& [dump, type] : panels) EXPECT_EQ(Dump("road_camp_mouse", dump)["PanelType"].Int(), type) << dump;
  EXPECT_EQ(Dump("road_camp_mouse", "system")["ScenarioVars"][kOptFastText].Int(), 1);
  const JsonValue field = Dump("road_camp_mouse", "field");
  const JsonValue back = Dump("road_camp_mouse", "back");
  ExpectOnField(back, 1, 30, 30);
  ExpectSameParty(field, back);
}
