// The boss attacks as the round loop meets them: what they do to the battle
// as a whole.
#include <gtest/gtest.h>

#include "battle/pinned_draws.h"
#include "battle/round_fixture.h"
#include "battle/rounds.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/panels/form_controls.h"

namespace {

using k3battle::BattleRoundTest;
using k3battle::PinnedDraws;

constexpr int kWaterGod = 35;  // every one of its codes is the flood

TEST_F(BattleRoundTest, TheFloodEndsTheBattleAsAVictoryBeforeAnyoneElseActs) {
  StageBattle(2, 10, 80, 240, 50000);
  Battle.EnemyType[10] = kWaterGod;
  PinnedDraws draws;
  draws.Next(100, {75});  // the enemies' side acts first
  draws.Next(10, {0});    // with the god
  ClickAt(elapsed() + 300, fc::QD1);
  ClickAt(elapsed() + 1200, fc::QH);
  ClickAt(elapsed() + 2100, fc::QH);
  BattleRoundLoop();
  ASSERT_FALSE(Quitting());
  EXPECT_EQ(Battle.BattleEnd, 2);
  EXPECT_EQ(Battle.BattleOutcome, 1);
  EXPECT_EQ(Game.Units[10].SlotHP, 50000);
  EXPECT_EQ(Game.Units[0].SlotHP, Game.Units[0].SlotMaxHP);
  EXPECT_EQ(Game.Units[1].SlotHP, Game.Units[1].SlotMaxHP);
}

}  // namespace
