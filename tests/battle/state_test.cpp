/*
 * Checks the shared battle state, the port through which battle code calls its owner, and the
 * table of battle actions. The state tests fill Battle or the port's callbacks, run a reset, a
 * setter or the battle_ports wrappers, and compare the whole state with a newly built BattleState.
 * The table test walks the rows in order and looks each one up again by its value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "shell/reset.h"
#include "support/headless.h"

namespace {

using BattleStateTest = k3test::HeadlessTest;

// A value unlike any start value, different per slot.
int Changed(size_t slot) { return int(slot) + 7; }

// Moves the fields of Battle away from their start values, so that one the reset forgets shows up
// in the comparison afterwards. The values need not make sense in a battle, they only have to
// differ from the start. A field added to BattleState needs a line here, or the test cannot notice
// that it is not reset.
void WriteEverything() {
  for (size_t s = 0; s < kBattleSlotCount; ++s) {
    // A braced list in a range-for takes a single element type, so only arrays of the same type
    // can be listed together. Changed gives 7 for slot 0, 8 for slot 1 and so on, so no slot is
    // left at zero.
    for (auto* a : {&Battle.SlotX, &Battle.SlotY, &Battle.SlotW, &Battle.SlotH, &Battle.BattleCommand,
                    &Battle.BattleParam, &Battle.CastCount, &Battle.SleepCount, &Battle.PoisonDamage,
                    &Battle.MagicSealed, &Battle.FallenFlag, &Battle.SlotFacing, &Battle.DefenceBuff,
                    &Battle.AttackBuff, &Battle.MagicFactor, &Battle.EnemyType, &Battle.EnemySpellLevel}) {
      (*a)[s] = Changed(s);
    }
    Battle.HitFlags[s] = 1;
    Battle.HasActed[s] = 1;
  }
  Battle.BattleGrid.fill(110);
  Battle.EffectCellX = 6;
  Battle.EffectCellY = 5;
  Battle.RoundNumber = 3;
  Battle.BattleExitCode = 1;
  Battle.KeepSavedScreen = 1;
  Battle.AreaPattern.fill(9);
  Battle.TargetX = Battle.TargetY = 999;
  Battle.TargetingMode = 2;
  Battle.TargetingStep = 128;
  Battle.TargetCursorActive = 1;
  Battle.CurrentFacing = 1;
  Battle.StatusStripRedraw = 1;
  Battle.StatusMember = 3;
  Battle.HideStatusBar = 1;
  for (auto& row : Battle.CaptionGrid) row.fill("plate");
  Battle.PopupText = "MISS";
  Battle.PathState = 3;
  Battle.BossSideState = 2;
  Battle.BattleEnd = 3;
  Battle.FixedBattle = Battle.InBattle = Battle.BossBattle = Battle.RetreatFlag = 1;
  Battle.EncounterGroup = 15;
  Battle.BattleOutcome = 2;
  Battle.RetryCount = 3;
  Battle.GoldReward = 40;
  Battle.BaseAttack.fill(90);
  Battle.LastActor = Battle.OrderCounter = 4;
  Battle.EnemyDefenceUpDone = Battle.EnemyAttackUpDone = Battle.EnemySkill6Done = 1;
  Battle.SixGodSummonActive = Battle.DoubleCasting = 1;
  Battle.InstantKillUsed = 1;
  Battle.Summoner = 3;
  Battle.WalkTrailX.fill(120);
  Battle.StepGoalX = 360;
  Battle.NoGoal = 1;
}

TEST_F(BattleStateTest, TheResetBringsBackTheStartOfABattleFreeGameAndEmptiesThePort) {
  WriteEverything();
  // Guards the test itself: had nothing been changed, the equality after the reset would prove
  // nothing.
  ASSERT_NE(Battle, BattleState{});
  // All six callbacks raise this one counter, so a final 0 shows that none of them outlived the
  // reset.
  int played = 0;
  BattlePort.PlayEffect = [&](int) { ++played; };
  BattlePort.RunSubScenario = [&](int) { ++played; };
  BattlePort.ShowMagicList = [&] { ++played; };
  BattlePort.ShowSummonList = [&] { ++played; };
  BattlePort.RedrawField = [&](bool) { ++played; };
  BattlePort.FocusMainForm = [&] { ++played; };

  ResetGameState();

  EXPECT_EQ(Battle, BattleState{});
  EXPECT_FALSE(BattlePort.PlayEffect);
  EXPECT_FALSE(BattlePort.RunSubScenario);
  EXPECT_FALSE(BattlePort.ShowMagicList);
  EXPECT_FALSE(BattlePort.ShowSummonList);
  EXPECT_FALSE(BattlePort.RedrawField);
  EXPECT_FALSE(BattlePort.FocusMainForm);
  // Unset, the calls through the port do nothing and do not throw.
  battle_ports::PlayEffect(33);
  battle_ports::RunSubScenario(2);
  battle_ports::ShowMagicList();
  battle_ports::ShowSummonList();
  battle_ports::RedrawField(true);
  battle_ports::FocusMainForm();
  EXPECT_EQ(played, 0);
}

TEST_F(BattleStateTest, ThePortPassesItsArgumentsToItsOwner) {
  std::vector<int> effects, records;
  std::string lists;
  BattlePort.PlayEffect = [&](int effect) { effects.push_back(effect); };
  BattlePort.RunSubScenario = [&](int record) { records.push_back(record); };
  BattlePort.ShowMagicList = [&] { lists += "magic "; };
  BattlePort.ShowSummonList = [&] { lists += "summon "; };
  BattlePort.RedrawField = [&](bool hide_party) { lists += hide_party ? "field-without-party " : "field "; };
  battle_ports::PlayEffect(97);
  battle_ports::RunSubScenario(1200);
  // Summons come before magic here, the reverse of the order in which the handlers were set, so
  // wrappers wired to each other's handler would change the text.
  battle_ports::ShowSummonList();
  battle_ports::ShowMagicList();
  battle_ports::RedrawField(true);
  battle_ports::RedrawField(false);
  EXPECT_EQ(effects, std::vector<int>{97});
  EXPECT_EQ(records, std::vector<int>{1200});
  EXPECT_EQ(lists, "summon magic field-without-party field ");
}

TEST_F(BattleStateTest, ASlotRectangleChangesThatSlotAlone) {
  SetSlotRect(9, 120, 80, 40, 20);
  EXPECT_EQ(Battle.SlotX[9], 120);
  EXPECT_EQ(Battle.SlotY[9], 80);
  EXPECT_EQ(Battle.SlotW[9], 40);
  EXPECT_EQ(Battle.SlotH[9], 20);
  // Comparing with a fresh state that has just these four fields set also catches writes to
  // neighbouring slots or unrelated fields. It relies on Battle being at its start values when the
  // test begins.
  BattleState expected;
  expected.SlotX[9] = 120;
  expected.SlotY[9] = 80;
  expected.SlotW[9] = 40;
  expected.SlotH[9] = 20;
  EXPECT_EQ(Battle, expected);
}

// The round loop finds a command's row by its value; values between the rows
// and the two markers run nothing.
TEST(BattleActions, EachValueFindsItsOwnRowAndOnlyCommandsHaveARoutineFamily) {
  // Starting at 0 also demands that the first value is positive. The strict comparison rules out
  // duplicates, which would make a lookup by value ambiguous.
  int last = 0;
  for (const BattleActionRow& row : BattleActionRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_GT(row.value, last);  // value order, each once
    last = row.value;
    // Addresses are compared, so the lookup has to return the row of this very table and not an
    // equal copy.
    EXPECT_EQ(FindBattleAction(row.value), &row);
    // The two must agree in both directions: a row without a routine names no family, and a row
    // with one names it.
    EXPECT_EQ(row.state == RowState::None, std::string(row.family).empty());
  }
  // Gaps between the rows, zero and negative values all give a null pointer, so a caller has to
  // test the result before using it.
  for (int gap : {0, 3, 4, 9, 10, 11, 13, 27, -1}) EXPECT_EQ(FindBattleAction(gap), nullptr) << gap;
  // The markers differ from the gaps: they do have a row, and it is the state None that says
  // nothing is to be run.
  EXPECT_EQ(FindBattleAction(int(TBattleCommand::Asleep))->state, RowState::None);
  EXPECT_EQ(FindBattleAction(int(TBattleCommand::SummonedMonsterAction))->state, RowState::None);
}

}  // namespace
