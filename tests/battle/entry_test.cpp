// Setting a battle up: the party and the enemies on the grid, the boss, the
// music, the rewards; and putting it away at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/entry.h"
#include "battle/finish.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/screen_fixture.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/sound/music_state.h"
#include "pinned_draws.h"

namespace {

using k3battle::PinnedDraws;

class BattleEntryTest : public k3battle::BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    BattlePort.PlayEffect = [this](int effect) { effects.push_back(effect); };
  }
  void RandomBattle(int group) {
    Battle.FixedBattle = 0;
    Battle.EncounterGroup = group;
  }
  void FixedBattle(int number) {
    Battle.FixedBattle = 1;
    Game.BattleNumber = number;
  }
  int EnemiesStanding() {
    int n = 0;
    for (int s = 10; s < 20; ++s) n += Game.Units[size_t(s)].SlotHP > 0;
    return n;
  }
  std::vector<int> effects;
};

TEST_F(BattleEntryTest, ALoneMemberStandsAtTheMiddleRowAndMeetsTwoEnemies) {
  MakeParty(1);
  RandomBattle(1);
  PrepareBattle();
  EXPECT_EQ(EnemiesStanding(), 2);
  EXPECT_EQ(Game.Units[12].SlotKind, 0);
  EXPECT_EQ(Battle.SlotX[0], 520);
  EXPECT_EQ(Battle.SlotY[0], 240);
  EXPECT_EQ(GridCell(13, 6), kCellUnit + 0);

  MakeParty(3);
  PrepareBattle();
  EXPECT_EQ(Battle.SlotY[0], 200);
  EXPECT_EQ(Battle.SlotY[2], 280);
  EXPECT_EQ(GridCell(13, 7), kCellUnit + 2);
}

// The count of enemies grows with the party, one of a few by a draw.
TEST_F(BattleEntryTest, TheEnemiesOfARandomBattleAreOneMoreThanTheirDraw) {
  struct Case {
    int members, range, draw, enemies;
  };
  for (const Case c : {Case{2, 2, 0, 2}, Case{2, 2, 1, 3}, Case{3, 2, 1, 4}, Case{5, 3, 0, 4}, Case{5, 3, 2, 6}}) {
    PinnedDraws draws;
    draws.Next(c.range, {c.draw});
    MakeParty(c.members);
    RandomBattle(1);
    Battle.HideStatusBar = 1;  // no pictures needed: the placement is on the grid alone
    PrepareBattle();
    int called = 0;
    for (int s = 10; s < 20; ++s) called += Game.Units[size_t(s)].SlotKind != 0;
    EXPECT_EQ(called, c.enemies) << c.members << " members, draw " << c.draw;
  }
}

TEST_F(BattleEntryTest, AnEnemyDrawnIntoTheCaptionRowsIsPlacedAgainBelowThem) {
  PinnedDraws draws;
  draws.Next(6, {2, 3});
  draws.Next(5, {0, 1});  // y 120 first, a row the grid keeps blocked
  MakeParty(1);
  RandomBattle(1);
  PrepareBattle();
  EXPECT_EQ(Battle.SlotY[10], 160);
  EXPECT_EQ(Battle.SlotX[10], 120 + 40 * 3);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(GridCell(c, 3), kCellBlocked) << c;
}

TEST_F(BattleEntryTest, AFallenMemberEntersWithOneHpAndNobodyElseOfThePartySideLives) {
  MakeParty(2);
  Game.Units[1].SlotHP = 0;
  Game.Units[3].SlotKind = 51;  // a member beyond the party's last
  Game.Units[3].SlotHP = 80;
  Game.Units[9].SlotHP = 50;  // an extra actor left from before
  RandomBattle(1);
  PrepareBattle();
  EXPECT_EQ(Game.Units[0].SlotHP, 300);
  EXPECT_EQ(Game.Units[1].SlotHP, 1);
  EXPECT_EQ(Game.Units[3].SlotHP, 0);
  EXPECT_EQ(Game.Units[9].SlotHP, 0);
}

TEST_F(BattleEntryTest, GroupFifteenDrawsItsThirdTypeFromTheGroupBefore) {
  for (auto [draw, type] : {std::pair{0, 76}, std::pair{1, 77}, std::pair{2, 70}}) {
    PinnedDraws draws;
    draws.Next(3, {draw, draw});
    MakeParty(1);
    RandomBattle(15);
    PrepareBattle();
    EXPECT_EQ(Battle.EnemyType[10], type) << draw;
    EXPECT_GT(Game.Units[10].SlotMaxHP, 0);
  }
}

// A fixed battle's music plays unless its row keeps what plays; a boss comes
// on with its own entrance.
TEST_F(BattleEntryTest, SomeFixedBattlesKeepTheMusicAndTheBossesComeOnWithTheirEntrance) {
  struct Case {
    int battle;
    bool keeps_music;
    std::vector<int> effects;
  };
  Game.ScenarioVars[sv::MusicOn] = 1;
  for (const Case& c : {Case{19, true, {}}, Case{26, true, {}}, Case{31, true, {160}}, Case{3, false, {}},
                        Case{6, false, {129}}}) {
    MakeParty(2);
    FixedBattle(c.battle);
    Music.MusicFile = "field.mp3";
    effects.clear();
    PrepareBattle();
    EXPECT_EQ(Music.MusicFile == "field.mp3", c.keeps_music) << "battle " << c.battle << ": " << Music.MusicFile;
    EXPECT_EQ(effects, c.effects) << "battle " << c.battle;
  }
}

TEST_F(BattleEntryTest, TheBossFillsTheFieldAndItsBattleHidesTheEnemyNumbersUntilTheEnd) {
  Game.ScenarioVars[sv::ShowEnemyNumbers] = 1;
  MakeParty(2);
  FixedBattle(6);
  PrepareBattle();
  EXPECT_EQ(Game.BossKind, 10);
  EXPECT_EQ(Battle.BossBattle, 1);
  EXPECT_EQ(Game.ScenarioVars[sv::ShowEnemyNumbers], 0);
  EXPECT_EQ(Battle.SlotW[10], 500);
  EXPECT_EQ(GridCell(0, 0), 110);
  EXPECT_EQ(GridCell(12, 10), 110);
  Battle.RetreatFlag = 1;
  FinishBattle();
  EXPECT_EQ(Game.ScenarioVars[sv::ShowEnemyNumbers], 1);
  EXPECT_EQ(Battle.InBattle, 0);

  FixedBattle(4);
  PrepareBattle();
  EXPECT_EQ(Game.ScenarioVars[sv::ShowEnemyNumbers], 1);
  EXPECT_EQ(Battle.SlotX[10], 240);
  EXPECT_EQ(Battle.SlotY[11], 240);
}

TEST_F(BattleEntryTest, AUnitIsPlacedOnlyWhereEveryCellItCoversIsFree) {
  Battle.BattleGrid.fill(0);
  SetGridCell(3, 5, kCellBlocked);
  Game.ActingSlot = 12;
  Game.Units[12].SlotKind = 218;
  Game.Units[12].SlotHP = 10;
  Battle.SlotW[12] = 80;
  Battle.SlotH[12] = 40;
  PlaceBattler(80, 200);  // would cover (2, 5) and (3, 5)
  EXPECT_EQ(Battle.PlaceOk, 0);
  EXPECT_EQ(GridCell(2, 5), 0);
  PlaceBattler(160, 200);
  EXPECT_EQ(Battle.PlaceOk, 1);
  EXPECT_EQ(GridCell(4, 5), kCellUnit + 12);
  EXPECT_EQ(GridCell(5, 5), kCellUnit + 12);
  EXPECT_EQ(GridCell(6, 5), 0);
  EXPECT_EQ(Battle.SlotX[12], 160);
  PlaceBattler(600, 200);  // past the grid's right edge
  EXPECT_EQ(Battle.PlaceOk, 0);
}

// Every enemy row of the story's battles finds its places on an empty field.
TEST_F(BattleEntryTest, EveryFixedBattleOfTheStoryPlacesItsEnemies) {
  Battle.HideStatusBar = 1;
  for (int battle = 1; battle <= 37; ++battle) {
    MakeParty(5);
    FixedBattle(battle);
    PrepareBattle();
    EXPECT_GT(EnemiesStanding(), 0) << "battle " << battle;
    Battle.RetreatFlag = 1;
    FinishBattle();
  }
}

// The opening script runs after the set-up; one that ends the battle leaves
// no round to fight.
TEST_F(BattleEntryTest, AnOpeningScriptThatEndsTheBattleLeavesNoRoundToFight) {
  for (auto [battle, record] : {std::pair{3, 100}, std::pair{6, 255}, std::pair{32, 1904}}) {
    std::vector<int> records;
    BattlePort.RunSubScenario = [&](int first) {
      records.push_back(first);
      Battle.BattleEnd = 4;
    };
    MakeParty(2);
    FixedBattle(battle);
    Battle.BattleOutcome = 2;  // as a lost battle before may leave it
    StartBattle();
    EXPECT_EQ(records, std::vector<int>{record}) << "battle " << battle;
    EXPECT_EQ(Battle.BattleExitCode, 0) << battle;
    EXPECT_EQ(Battle.InBattle, 0) << battle;
    EXPECT_FALSE(Quitting()) << battle;
  }
}

// With every drawn place in the blocked rows no enemy finds room: the
// tries end, and the battle goes on with whoever was placed.
TEST_F(BattleEntryTest, EnemiesThatFindNoRoomStayOutOfTheFightAfterBoundedTries) {
  for (bool fixed : {false, true}) {
    PinnedDraws draws;
    for (int k = 0; k < 6 * kPlacementTries; ++k) draws.Next(5, {0});
    MakeParty(2);
    if (fixed) {
      FixedBattle(7);  // six enemies drawn like a random battle's
    } else {
      RandomBattle(1);
    }
    Battle.HideStatusBar = 1;
    PrepareBattle();
    EXPECT_EQ(EnemiesStanding(), 0) << fixed;
    EXPECT_EQ(Battle.GoldReward, 0) << fixed;
    EXPECT_EQ(Game.ExpReward, 0) << fixed;
  }
}

}  // namespace
