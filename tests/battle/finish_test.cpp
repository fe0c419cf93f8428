// The battle's end: the victory's pay, the forced victory without it, the
// defeat without a save to go back to, and the field given back.
#include <gtest/gtest.h>

#include "battle/finish.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/ports.h"
#include "round_fixture.h"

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

}  // namespace
