// The battle's end: the victory's pay, the forced victory without it, the
// defeat without a save to go back to, and the field given back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "battle/finish.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/text.h"
#include "engine/ports.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "round_fixture.h"
#include "support/script_fixture.h"

namespace {

using k3battle::BattleRoundTest;

constexpr int kEnter = 13;

class BattleEndTest : public BattleRoundTest {
 protected:
  void SetUp() override {
    BattleRoundTest::SetUp();
    Stage();
  }
  // A won field: the enemy down, the rewards counted.
  void Stage() {
    field_shown = terminated = 0;
    StageBattle(2, 10, 200, 200, 100);
    Game.Units[10].SlotHP = 0;
    Game.Units[0].SlotLevel = 10;
    Game.Units[0].SlotExp = 5;
    Game.Units[1].SlotLevel = 500;  // the highest level gains nothing
    Game.Units[1].SlotExp = 9;
    Game.Units[0].SlotEquip1 = 113;  // its wearer doubles the gold
    Game.Gold = 100;
    Battle.GoldReward = 40;
    Game.ExpReward = 70;
    Battle.BaseAttack[0] = 123;
    BattlePort.RedrawField = [this](bool hide_party) { field_shown += hide_party ? 0 : 1; };
    ShellPort.TerminateGame = [this] { ++terminated; };
  }
  // Enter on each of `pages` pages of the message window, 600 ms apart.
  void ConfirmPages(int pages) {
    for (int i = 1; i <= pages; ++i) TapKey(kEnter, uint32_t(elapsed() + 600 * i));
  }
  // How many of the pages the battle's end waited on: it returns soon after
  // the last Enter it needed.
  int PagesWaitedOn(int from) const { return (elapsed() - from) / 600; }
  int field_shown = 0;
  int terminated = 0;
};

TEST_F(BattleEndTest, AVictoryPaysItsRewardsUnlessAnActionForcedIt) {
  struct Case {
    int battle_end;
    int gold, exp0, exp1;
  };
  for (const Case c : {Case{0, 100 + 2 * 40, 5 + 70, 9}, Case{4, 100, 5, 9}, Case{2, 100, 5, 9}}) {
    Stage();
    Battle.BattleEnd = c.battle_end;
    Battle.BattleOutcome = 1;
    TapKey(kEnter, uint32_t(elapsed()) + 500);  // past the victory's page
    FinishBattle();
    EXPECT_EQ(Game.Gold, c.gold) << c.battle_end;
    EXPECT_EQ(Game.Units[0].SlotExp, c.exp0) << c.battle_end;
    EXPECT_EQ(Game.Units[1].SlotExp, c.exp1) << c.battle_end;
    EXPECT_EQ(field_shown, 1) << c.battle_end;
    EXPECT_EQ(Battle.BattleExitCode, 0);
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << "a random battle gives the field its input";
    EXPECT_EQ(Game.Units[0].SlotAttack, 123) << "the member's own values come back";
    EXPECT_EQ(Battle.InBattle, 0);
  }
}

TEST_F(BattleEndTest, ADefeatWithoutASaveEndsTheGameAndARetreatGoesBackToTheField) {
  Game.Units[0].SlotHP = Game.Units[1].SlotHP = 0;
  Battle.BattleOutcome = 2;
  Game.LastSaveSlot = 0;
  TapKey(kEnter, uint32_t(elapsed()) + 500);
  FinishBattle();
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(Game.Gold, 100);
  EXPECT_EQ(field_shown, 0);

  Battle.BattleOutcome = 0;
  Battle.RetreatFlag = 1;
  FinishBattle();
  EXPECT_EQ(Battle.BattleExitCode, 2);
  EXPECT_EQ(field_shown, 1);
  EXPECT_EQ(Game.Units[0].SlotHP, 1) << "a fallen member leaves with 1 HP";
  EXPECT_EQ(Game.Gold, 100);
}

// The reserve's share and the rewards of the messages, forced victories
// (an action or a script ended the battle, battle 3's explosion among them)
// without the messages.
TEST_F(BattleEndTest, RewardsAndTheReservesShareForEachKindOfVictory) {
  struct Case {
    int battle, battle_end, wearers_113, gold_before;
    int gold, exp0, pages;
  };
  const Case cases[] = {
      {5, 0, 2, 100, 100 + 3 * 40, 5 + 70, 1},  // two wearers triple the gold
      {5, 0, 0, 100, 100 + 40, 5 + 70, 1},
      {5, 0, 1, 999999980, 999999999, 5 + 70, 1},  // the purse is full at 999999999
      {3, 4, 1, 100, 100, 5, 0},                   // battle 3's explosion
      {5, 2, 1, 100, 100, 5, 0},
  };
  for (const Case& c : cases) {
    Stage();
    Game.BattleNumber = c.battle;
    Battle.BattleEnd = c.battle_end;
    Battle.BattleOutcome = 1;
    Game.Units[0].SlotEquip1 = c.wearers_113 >= 1 ? 113 : 0;
    Game.Units[1].SlotEquip2 = c.wearers_113 >= 2 ? 113 : 0;
    Game.Gold = c.gold_before;
    Game.ScenarioVars[sv::SecondPartyTravels] = 1;
    TUnitSlot& reserve = Game.Units[30];
    reserve = TUnitSlot{};
    reserve.SlotKind = 3;
    reserve.SlotLevel = 2;
    reserve.SlotRosterState = 2;
    const int from = elapsed();
    ConfirmPages(c.pages + 1);  // one more, which an extra page would take
    FinishBattle();
    const int pages = PagesWaitedOn(from);
    WaitMs(1300);  // past the Enter left over
    const std::string where = std::to_string(c.battle) + "/" + std::to_string(c.battle_end);
    EXPECT_EQ(Game.Gold, c.gold) << where;
    EXPECT_EQ(Game.Units[0].SlotExp, c.exp0) << where;
    EXPECT_EQ(Game.Units[1].SlotExp, 9) << where << ": level 500 gains nothing";
    EXPECT_EQ(Game.Units[30].SlotExp, 70) << where << ": the reserve gains in every victory";
    EXPECT_EQ(pages, c.pages) << where;
    EXPECT_EQ(field_shown, 1) << where;
    EXPECT_EQ(Battle.BattleExitCode, 0) << where;
  }
}

// Every level risen is a page of its own, the learned spell on its third
// line; a won summon takes the first free entry of the list.
TEST_F(BattleEndTest, LevelUpsAndAWonSummonEachHaveTheirPage) {
  TUnitSlot& member = Game.Units[0];
  member.SlotKind = 3;
  member.SlotLevel = 7;
  member.SlotExp = 1300;  // +600: past 1400 (level 8) and 1800 (level 9)
  member.SlotSpells.fill(0);
  Game.ExpReward = 600;
  Battle.BattleOutcome = 1;
  Battle.WonSummon = 4;
  Game.SummonList.fill(0);
  Game.SummonList[0] = 7;
  const int from = elapsed();
  ConfirmPages(5);
  FinishBattle();
  const int pages = PagesWaitedOn(from);
  WaitMs(1300);
  EXPECT_EQ(member.SlotLevel, 9);
  EXPECT_EQ(member.SlotExp, 1900);
  EXPECT_EQ(member.SlotSpells[11], 2) << "the spell of level 8";
  EXPECT_EQ(member.SlotMaxHP, 9 * 36);
  EXPECT_EQ(pages, 4) << "victory, two levels, the summon";
  EXPECT_EQ(Game.SummonList[0], 7);
  EXPECT_EQ(Game.SummonList[1], 4);

  Stage();
  Battle.BattleOutcome = 1;
  Battle.WonSummon = 4;
  Game.SummonList.fill(9);
  ConfirmPages(2);
  FinishBattle();
  EXPECT_EQ(Game.SummonList[99], 9) << "a full list gets nothing";
}

TEST_F(BattleEndTest, TheLastBossBattlesWinBringsBackThePartyThatSetOut) {
  Game.BossKind = 20;
  Battle.FixedBattle = 1;
  Battle.BattleOutcome = 1;
  // The party set out as kinds 2 and 51; a wave of kind 3 alone won.
  Game.ScenarioVars[557] = 2;
  Game.ScenarioVars[558] = 51;
  for (int s : {0, 1}) {
    Game.Units[size_t(ReserveSlotOfKind(Game.Units[size_t(s)].SlotKind))] = Game.Units[size_t(s)];
    Game.Units[size_t(s)] = TUnitSlot{};
  }
  Game.Units[0].SlotKind = 3;
  Game.Units[0].SlotLevel = 10;
  Game.Units[0].SlotHP = 4;
  const int reserve_of_3 = ReserveSlotOfKind(3);
  ConfirmPages(2);
  FinishBattle();
  EXPECT_EQ(Game.Units[0].SlotKind, 2);
  EXPECT_EQ(Game.Units[1].SlotKind, 51);
  EXPECT_EQ(Game.Units[1].SlotHP, Game.Units[1].SlotMaxHP) << "back in full";
  EXPECT_EQ(Game.Units[size_t(reserve_of_3)].SlotKind, 3) << "the wave went home";
}

TEST_F(BattleEndTest, LosingBattle25ContinuesTheStory) {
  Game.Units[0].SlotHP = Game.Units[1].SlotHP = 0;
  Game.BattleNumber = 25;
  Battle.FixedBattle = 1;
  Battle.BattleOutcome = 2;
  Game.LastSaveSlot = 0;
  FinishBattle();
  EXPECT_EQ(terminated, 0) << "no game over";
  EXPECT_EQ(Game.ScenarioVars[510], 1);
  EXPECT_EQ(Battle.BattleExitCode, 0);
  EXPECT_EQ(field_shown, 1);
}

// A last save that no longer reads is said so, and the player is taken back
// to the title instead of into the lost battle's story.
TEST_F(BattleEndTest, ADefeatWhoseSaveDoesNotReadGoesBackToTheTitle) {
  k3test::ScriptFixture script("@2\nA8;\n");
  std::ofstream(script.path("Save03.dat")) << "not a save";
  int to_title = 0;
  std::string shown_then;
  ShellPort.ReturnToTitle = [&] {
    ++to_title;
    shown_then = Texts.MessageLineText;
  };
  Game.Units[0].SlotHP = Game.Units[1].SlotHP = 0;
  Battle.BattleOutcome = 2;
  Game.LastSaveSlot = 3;
  ConfirmPages(1);
  TapKey(kEnter, uint32_t(elapsed()) + 600 + 5000 + 600);
  TapKey(kEnter, uint32_t(elapsed()) + 600 + 5000 + 1200);
  FinishBattle();
  EXPECT_EQ(to_title, 1);
  EXPECT_EQ(shown_then, "セーブファイルが壊れています。"_sj);
  EXPECT_EQ(terminated, 0);
}

}  // namespace
