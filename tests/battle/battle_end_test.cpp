// The end test after an action once the whole party is down: the six gods'
// way out, the HP booster's one revival and the waves of the last boss battle.
#include <gtest/gtest.h>

#include <vector>

#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/rounds.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "engine/panels/panel_state.h"
#include "round_fixture.h"

namespace {

using k3battle::BattleRoundTest;

constexpr int kHpBooster = 61;

class BattleEndTestOfAWipe : public BattleRoundTest {
 protected:
  // Leaves a two-member wipe ready, so a test can call CheckBattleEnd at once or change a few
  // fields first.
  void SetUp() override {
    BattleRoundTest::SetUp();
    Wipe(2);
  }
  // Every member of the party down, one enemy standing.
  void Wipe(int members) {
    // The enemy goes into slot 10 at (200, 200) with 100 HP.
    StageBattle(members, 10, 200, 200, 100);
    for (int s = 0; s < members; ++s) {
      Game.Units[size_t(s)].SlotHP = 0;
      // Sleep left running and, below, MP at 0 give the revival something visible to undo.
      Battle.SleepCount[size_t(s)] = 3;
      Battle.FallenFlag[size_t(s)] = 1;
      SetUnitCells(s, kCellFallen + s);
    }
    Game.Units[0].SlotMP = 0;
    // These fields steer CheckBattleEnd, so they are put back to a plain first try without a boss.
    // A test that needs a boss or a later retry must set it after calling Wipe.
    Battle.HpBoosterUsed = 0;
    Battle.RetryCount = 1;
    Game.BossKind = 0;
    Game.BarrierCount = 0;
  }
};

TEST_F(BattleEndTestOfAWipe, TheOutcomeFollowsWhoStillStands) {
  struct Case {
    int member_hp, extra_actor_hp, enemy_hp;
    int outcome;
  };
  // Outcome 0 means the battle goes on, 1 is a victory and 2 a defeat. The extra actor in slot 9
  // keeps the party side alive by itself. When both sides are down, as in the last case, it counts
  // as a defeat.
  for (const Case c : {Case{5, 0, 0, 1}, Case{5, 0, 7, 0}, Case{0, 9, 0, 1}, Case{0, 0, 7, 2}, Case{0, 0, 0, 2}}) {
    Wipe(2);
    Game.Units[1].SlotHP = c.member_hp;
    Game.Units[9].SlotHP = c.extra_actor_hp;
    Game.Units[10].SlotHP = c.enemy_hp;
    CheckBattleEnd();
    EXPECT_EQ(Battle.BattleOutcome, c.outcome) << c.member_hp << " " << c.extra_actor_hp << " " << c.enemy_hp;
  }
}

TEST_F(BattleEndTestOfAWipe, TheSixGodsBattleEndsByItsScriptAsAVictory) {
  std::vector<int> scripts;
  BattlePort.RunSubScenario = [&](int record) { scripts.push_back(record); };
  Game.BossKind = 18;
  CheckBattleEnd();
  EXPECT_EQ(scripts, std::vector<int>{1907});
  EXPECT_EQ(Battle.BattleEnd, 4);
  EXPECT_EQ(Battle.BattleOutcome, 1);
}

// A member's booster brings the whole party back once; a member whose
// maximum is too small for the twenty steps still stands up with 1 HP.
TEST_F(BattleEndTestOfAWipe, TheHpBoosterRevivesThePartyOncePerBattle) {
  // Only member 1 wears the booster, yet member 0 must stand up as well.
  Game.Units[1].SlotEquip2 = kHpBooster;
  // Each step adds the maximum div 20. For 15 that is 0, so twenty steps add nothing and the floor
  // of 1 HP applies. For 330 it is 16, and 16 * 20 = 320, the remainder being lost.
  Game.Units[0].SlotMaxHP = 15;
  Game.Units[1].SlotMaxHP = 330;
  CheckBattleEnd();
  ASSERT_FALSE(Quitting());
  EXPECT_EQ(Battle.BattleOutcome, 0) << "the battle goes on";
  EXPECT_EQ(Battle.HpBoosterUsed, 1);
  EXPECT_EQ(Game.Units[0].SlotHP, 1);
  EXPECT_EQ(Game.Units[1].SlotHP, 320) << "twenty steps of 330 div 20";
  EXPECT_EQ(Game.Units[0].SlotMP, Game.Units[0].SlotMaxMP);
  EXPECT_EQ(Battle.SleepCount[0], 0);
  EXPECT_EQ(Game.BarrierCount, 3) << "the leader of kind 2 gets its barrier back";
  // The revived members count as having acted, and their cells change from the fallen mark back to
  // the unit mark.
  for (int s = 0; s <= 1; ++s) {
    EXPECT_EQ(Battle.HasActed[size_t(s)], 1) << s;
    EXPECT_EQ(Battle.BattleCommand[size_t(s)], 5) << s;
    EXPECT_EQ(Battle.FallenFlag[size_t(s)], 0) << s;
    EXPECT_EQ(GridCell(Battle.SlotX[size_t(s)] / 40, Battle.SlotY[size_t(s)] / 40), kCellUnit + s) << s;
  }

  // The booster is still worn here, so it is HpBoosterUsed that stops another revival.
  for (int s = 0; s <= 1; ++s) Game.Units[size_t(s)].SlotHP = 0;
  CheckBattleEnd();
  EXPECT_EQ(Battle.BattleOutcome, 2) << "no second revival";
}

class LastBossWaves : public BattleEndTestOfAWipe {
 protected:
  void SetUp() override {
    BattleEndTestOfAWipe::SetUp();
    Wipe(2);
    for (int s : {0, 1}) {
      Game.Units[size_t(s)].SlotRosterState = 2;
      Game.Units[size_t(s)].SlotLevel = 10;
    }
    // Set after Wipe, which clears BossKind to 0.
    Game.BossKind = 20;
    Game.BattleNumber = 36;
    // The reserve holds the next waves; slot 25 is the home of kind 2.
    for (int s : {25, 31}) Game.Units[size_t(s)] = TUnitSlot{};
    // Waits with 3 of 200 HP, so that a refresh shows.
    TUnitSlot& waiting = Game.Units[27];
    waiting.SlotKind = 12;
    waiting.SlotRosterState = 2;
    waiting.SlotMaxHP = 200;
    waiting.SlotHP = 3;
    waiting.SlotMaxMP = 20;
    // Stands in for the selection list and notes the state at the moment it opens. The input mode
    // has to be caught here, because it is back to Script by the time CheckBattleEnd returns.
    BattlePort.ShowMemberSelectList = [this] {
      lists.push_back({Battle.RetryCount, Panels.ListMode, Panels.OrganiseSlot, int(Session.InputMode)});
      // The player's choice comes a moment later, as the list's handler posts it.
      CheckAt(uint32_t(elapsed()) + 200, [] { Session.MenuResult = 1; });
    };
  }
  struct ListShown {
    int retry, list_mode, organise_slot, input_mode;
    // Lets a test compare all four recorded values in one expectation.
    bool operator==(const ListShown&) const = default;
  };
  std::vector<ListShown> lists;
};

TEST_F(LastBossWaves, EachWipeSendsThePartyHomeAndCallsTheNextWave) {
  CheckBattleEnd();
  ASSERT_FALSE(Quitting());
  EXPECT_EQ(Battle.BattleOutcome, 0);
  EXPECT_EQ(Battle.RetryCount, 2);
  ASSERT_EQ(lists.size(), 1u);
  // The list already sees retry 2, so the count goes up before the list opens. Organise slot 0
  // means the player chooses from the leader's place on.
  EXPECT_EQ(lists[0], (ListShown{2, 13, 0, int(TInputMode::Menu)}));
  EXPECT_EQ(Game.Units[0].SlotKind, 0) << "the fallen wave went home";
  EXPECT_EQ(Game.Units[size_t(ReserveSlotOfKind(51))].SlotKind, 51);
  EXPECT_EQ(Game.Units[25].SlotKind, 2);
  EXPECT_EQ(Session.InputMode, TInputMode::Script);
  EXPECT_EQ(Battle.ExtraActorDone, 1);
  // Slot 15 is on the enemy side, so the acted marks reach beyond the fallen members.
  EXPECT_EQ(Battle.HasActed[15], 1);
}

TEST_F(LastBossWaves, TheThirdRetryBringsReserveSlot25InBehindAFullBarrier) {
  // The check raises this to 4, the wave that brings its own leader.
  Battle.RetryCount = 3;
  Battle.HpBoosterUsed = 1;  // used by the wave before: it does not revive this one
  Game.Units[0].SlotEquip1 = kHpBooster;
  CheckBattleEnd();
  ASSERT_FALSE(Quitting());
  EXPECT_EQ(Battle.RetryCount, 4);
  ASSERT_EQ(lists.size(), 1u);
  // Organising starts at slot 1 this time, since slot 0 is already taken by the character called
  // in.
  EXPECT_EQ(lists[0], (ListShown{4, 13, 1, int(TInputMode::Menu)}));
  // SetUp empties slot 25, and the fallen leader of kind 2 goes home to it first. The same
  // character is then called back from there, which leaves slot 25 empty again.
  EXPECT_EQ(Game.Units[0].SlotKind, 2) << "the character of reserve slot 25 leads";
  EXPECT_EQ(Game.Units[0].SlotHP, Game.Units[0].SlotMaxHP) << "called back in full";
  EXPECT_EQ(Game.Units[25].SlotKind, 0);
  EXPECT_EQ(Game.BarrierCount, 3);
  EXPECT_EQ(Game.Units[27].SlotHP, 200) << "the waiting reserve is refreshed";
  EXPECT_EQ(Game.Units[27].SlotMP, 20);
  EXPECT_EQ(GridCell(13, 5), kCellUnit + 0);
  EXPECT_EQ(Battle.BaseMove[0], FindCharacterKind(2)->Move) << "its own move, before equipment";
  EXPECT_EQ(Battle.HpBoosterUsed, 0) << "a new wave may be revived again";

  Game.Units[0].SlotHP = 0;
  // The booster must come off, because HpBoosterUsed is 0 again and wearing it could revive the
  // party instead of ending the battle.
  Game.Units[0].SlotEquip1 = 0;
  CheckBattleEnd();
  EXPECT_EQ(Battle.BattleOutcome, 2) << "after the last wave the battle is lost";
  EXPECT_EQ(lists.size(), 1u);
}

}  // namespace
