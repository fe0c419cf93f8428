/*
 * Walks a party of three over a test map and checks how steps count down to a random battle and
 * how worn items change that count, HP and MP. Random numbers come from a fixed list through the
 * global RandomOverride, so draws can be predicted and counted. A battle either goes to
 * StartBattleHook or, with no hook set, is recorded as unanswered. Since Game, Encounters and
 * Session are shared state, cases set the values they depend on before walking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "data/random.h"
#include "data/session_state.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_step_items.h"
#include "scenario/field/field_step_fixture.h"

namespace {

using Cell = std::pair<int, int>;

// The draws the step asks for, answered in turn from a list (then 0), and counted.
class PinnedDraws {
 public:
  // The override keeps a pointer to this object, so the object must stay in place and alive while
  // steps are taken. A later PinnedDraws takes over from an earlier one, and destroying either
  // clears the override.
  explicit PinnedDraws(std::vector<int> answers = {}) : answers_(std::move(answers)) {
    RandomOverride = [this](int n) {
      asked_.push_back(n);
      return draws_ < answers_.size() ? answers_[draws_++] : 0;
    };
  }
  ~PinnedDraws() { RandomOverride = nullptr; }
  // Holds the upper bound passed with each draw, not the answer given: a single item draw shows up
  // as {100}.
  const std::vector<int>& asked() const { return asked_; }

 private:
  std::vector<int> answers_;
  size_t draws_ = 0;
  std::vector<int> asked_;
};

class EncounterTest : public k3test::FieldStepTest {
 protected:
  // The leader stands at (30, 30) with the others below him in the same column, so a walk to the
  // right meets none of them.
  void SetUp() override {
    FieldStepTest::SetUp();
    Game.ScenarioVars[sv::WalkWait] = 0;
    LoadMap(k3test::kOpenMap);
    PlaceParty({{30, 30}, {30, 31}, {30, 32}});
  }
  // Walks right one cell.
  void Walk() { FieldStep(Toward(1, 0)); }
  // Both places are overwritten, so leaving out item2 also takes off whatever was worn there.
  static void Wear(int member, int item1, int item2 = 0) {
    Game.Units[size_t(member)].SlotEquip1 = item1;
    Game.Units[size_t(member)].SlotEquip2 = item2;
  }
};

TEST_F(EncounterTest, ACountOfTwoStartsARandomBattleOnTheNextStep) {
  PinnedDraws draws;
  Encounters.EncounterBase = 7;
  Encounters.EncounterCount = 2;
  Encounters.EncounterGroup = 15;
  Encounters.FixedBattle = 1;  // left over from the story's last battle
  Game.BattleNumber = 4;
  Session.MouseWalkHeld = 1;
  Walk();
  // The battle comes when the count drops to 1, not 0. With no hook to answer it, nothing sets a
  // new count, and it stays at 1.
  EXPECT_EQ(Encounters.EncounterCount, 1);
  ASSERT_EQ(Encounters.UnansweredBattles, 1);
  // The leftover 1 must be cleared before the battle starts, or the random battle would be taken
  // for the story's fixed one.
  EXPECT_EQ(Encounters.LastUnansweredBattle.FixedBattle, 0);
  EXPECT_EQ(Encounters.LastUnansweredBattle.EncounterGroup, 15);
  EXPECT_EQ(Session.MouseWalkHeld, 0);
  EXPECT_TRUE(draws.asked().empty());  // nobody wears an encounter item
  EXPECT_EQ(CellOf(0), Cell(31, 30));
}

TEST_F(EncounterTest, TheCountRunsDownOneAStepUntilItsBattle) {
  Encounters.EncounterCount = 4;
  for (int expected : {3, 2}) {
    Walk();
    EXPECT_EQ(Encounters.EncounterCount, expected);
    EXPECT_EQ(Encounters.UnansweredBattles, 0);
  }
  Walk();
  EXPECT_EQ(Encounters.UnansweredBattles, 1);
}

TEST_F(EncounterTest, ACountOfZeroNeverStartsABattle) {
  Wear(0, 30, 73);  // even with the items that bring battles nearer
  PinnedDraws draws({99, 99, 99, 99});
  // Stepping right and left in turn keeps the party near its start for all 20 steps.
  for (int i = 0; i < 20; ++i) FieldStep(Toward(i % 2 == 0 ? 1 : -1, 0));
  EXPECT_EQ(Encounters.EncounterCount, 0);
  EXPECT_EQ(Encounters.UnansweredBattles, 0);
  EXPECT_TRUE(draws.asked().empty());
}

TEST_F(EncounterTest, TheNoEncounterSwitchHoldsTheCount) {
  Encounters.EncounterCount = 2;
  // Two steps with the same value show that the hold lasts instead of skipping a single step.
  for (int value : {1, 1}) {
    Game.ScenarioVars[sv::SwitchNoEncounter] = value;
    Walk();
    EXPECT_EQ(Encounters.EncounterHold, 1);
    EXPECT_EQ(Encounters.EncounterCount, 2);
  }
  Game.ScenarioVars[sv::SwitchNoEncounter] = 2;  // only 1 holds it
  Walk();
  EXPECT_EQ(Encounters.EncounterHold, 0);
  EXPECT_EQ(Encounters.UnansweredBattles, 1);
}

TEST_F(EncounterTest, NoStepNoCount) {
  Encounters.EncounterCount = 2;
  LoadMap("default 0,0\ntile 31 30 0,3\n");
  Walk();  // blocked: the leader only turns
  EXPECT_EQ(Encounters.EncounterCount, 2);
  EXPECT_EQ(Encounters.UnansweredBattles, 0);
}

TEST_F(EncounterTest, EncounterItemsMoveTheCountWhenTheirDrawBeatsTheThreshold) {
  struct Case {
    int item;
    int draw;
    int count_after;  // from 3
  };
  // The step itself takes 1, so 3 becomes 2. A draw above the threshold then adds 1 (items 29, 80,
  // 97) or takes 1 more (30, 73). The threshold is 60 for 29, 30 and 73, and 50 for 80 and 97; a
  // draw equal to it does nothing. Item 31 asks for no draw.
  const Case cases[] = {
      {29, 61, 3}, {29, 60, 2}, {80, 51, 3}, {80, 50, 2}, {97, 51, 3}, {97, 50, 2},
      {30, 61, 1}, {30, 60, 2}, {73, 61, 1}, {73, 60, 2}, {31, 99, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " draw " << c.draw);
    for (int member : {0, 2}) {
      Wear(0, 0);
      Wear(2, 0);
      Wear(member, 0, c.item);  // either place counts
      // The count and the battle tally start afresh, but the party is not put back: 22 steps from
      // column 30 end at column 52, all on open ground.
      Encounters.EncounterCount = 3;
      Encounters.UnansweredBattles = 0;
      PinnedDraws draws({c.draw});
      Walk();
      EXPECT_EQ(Encounters.EncounterCount, c.count_after) << member;
      EXPECT_EQ(Encounters.UnansweredBattles, c.count_after == 1 ? 1 : 0) << member;
      EXPECT_EQ(draws.asked(), c.item == 31 ? std::vector<int>{} : std::vector<int>{100}) << member;
    }
  }
}

TEST_F(EncounterTest, EveryWornItemDrawsOnItsOwnMemberByMemberInTheItemsOrder) {
  // Member 0 wears 30 and 29 (tested 29 first), member 1 none, member 2 wears 80.
  Wear(0, 30, 29);
  Wear(2, 80);
  Game.Units[3].SlotEquip1 = 29;  // beyond the party: not tested
  Encounters.EncounterCount = 5;
  // The sum is 5 - 1 for the step, then +1, -1 and +1, which gives 5 again. A fourth draw would
  // mean that the unit beyond the party was tested.
  PinnedDraws draws({61, 99, 51});  // 29: +1, 30: -1, 80: +1
  Walk();
  EXPECT_EQ(draws.asked().size(), 3u);
  EXPECT_EQ(Encounters.EncounterCount, 5);

  // These answers depend on the order. With 29 tested first, the 99 goes to item 30 and the count
  // falls to 3; the other way round it would go to 29 and leave 5.
  PinnedDraws second({0, 99, 0});  // 29: no, 30: -1, 80: no
  Walk();
  EXPECT_EQ(Encounters.EncounterCount, 3);
}

TEST_F(EncounterTest, TheCountNeverFallsBelowOneAndStartsTheBattleThen) {
  Wear(0, 30, 73);
  Wear(1, 30, 73);
  Encounters.EncounterCount = 2;
  // Four hits and the step would take 2 down to -3, so the lower bound of 1 is what starts the
  // battle.
  PinnedDraws draws({99, 99, 99, 99});
  Walk();
  EXPECT_EQ(Encounters.EncounterCount, 1);
  EXPECT_EQ(Encounters.UnansweredBattles, 1);
}

TEST_F(EncounterTest, TheBattleEntryRunsBeforeTheStepsItemEffects) {
  Encounters.EncounterBase = 6;
  Encounters.EncounterCount = 2;
  Encounters.EncounterGroup = 3;
  Wear(1, 38);
  Game.Units[1].SlotHP = 50;
  Game.Units[1].SlotMaxHP = 50;
  int hp_in_battle = -1;
  int fixed_in_battle = -1;
  int group_in_battle = -1;
  // Setting this hook answers the battle, so the tally of unanswered ones stays at 0. The count of
  // 7 it sets must survive the rest of the step.
  StartBattleHook = [&] {
    hp_in_battle = Game.Units[1].SlotHP;
    fixed_in_battle = Encounters.FixedBattle;
    group_in_battle = Encounters.EncounterGroup;
    Encounters.EncounterCount = Encounters.EncounterBase + 1;  // as a battle's end sets it
  };
  Walk();
  // The hook refers to local variables of this test and must not outlive them.
  StartBattleHook = nullptr;
  EXPECT_EQ(hp_in_battle, 50);
  EXPECT_EQ(fixed_in_battle, 0);
  EXPECT_EQ(group_in_battle, 3);
  EXPECT_EQ(Game.Units[1].SlotHP, 49);
  EXPECT_EQ(Encounters.EncounterCount, 7);
  EXPECT_EQ(Encounters.UnansweredBattles, 0);
}

TEST_F(EncounterTest, StepItemsActOnTheirWearersEveryStepWithinTheirBounds) {
  struct Case {
    int item;
    int hp, max_hp, mp, max_mp;
    int hp_after, mp_after;
  };
  // HP never leaves the range from 1 to the maximum: item 71 takes 16 from 40 but leaves 1 of 10,
  // and item 72 lifts 90 to 100, not 106. Item 112 gives 10 MP at a maximum of 100 but none at 9,
  // so its gain depends on the maximum. Item 99 stands for one without a step effect.
  const Case cases[] = {
      {16, 10, 10, 0, 0, 10, 0},    {16, 4, 10, 0, 0, 5, 0},      {38, 1, 10, 0, 0, 1, 0},
      {38, 5, 10, 0, 0, 4, 0},      {71, 10, 100, 0, 0, 1, 0},    {71, 40, 100, 0, 0, 24, 0},
      {72, 90, 100, 0, 0, 100, 0},  {72, 10, 100, 0, 0, 26, 0},   {112, 5, 5, 5, 100, 5, 15},
      {112, 5, 5, 95, 100, 5, 100}, {112, 5, 5, 3, 9, 5, 3},      {99, 5, 10, 5, 10, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " hp " << c.hp << " mp " << c.mp);
    for (int member : {0, 2}) {
      TUnitSlot& unit = Game.Units[size_t(member)];
      Wear(member, c.item);
      unit.SlotHP = c.hp;
      unit.SlotMaxHP = c.max_hp;
      unit.SlotMP = c.mp;
      unit.SlotMaxMP = c.max_mp;
      // Called directly, without a step, so neither the map nor the encounter count plays a part.
      ApplyStepItemEffects();
      EXPECT_EQ(unit.SlotHP, c.hp_after) << member;
      EXPECT_EQ(unit.SlotMP, c.mp_after) << member;
      Wear(member, 0);
    }
  }
}

TEST_F(EncounterTest, AHealingItemHealsOnEveryWalkedStepOnly) {
  Wear(0, 0, 16);
  Wear(3, 16);  // beyond the party
  Game.Units[0].SlotHP = 3;
  Game.Units[0].SlotMaxHP = 5;
  Game.Units[3].SlotHP = 1;
  Game.Units[3].SlotMaxHP = 5;
  Walk();
  EXPECT_EQ(Game.Units[0].SlotHP, 4);
  Walk();
  EXPECT_EQ(Game.Units[0].SlotHP, 5);
  Walk();
  EXPECT_EQ(Game.Units[0].SlotHP, 5);
  Game.Units[0].SlotHP = 3;
  // Three steps have brought the leader to column 33, so the blocking tile at 34 is right before
  // him. HP is back below its maximum, so a heal on this turn would show.
  LoadMap("default 0,0\ntile 34 30 0,3\n");
  Walk();  // turns only
  EXPECT_EQ(Game.Units[0].SlotHP, 3);
  EXPECT_EQ(Game.Units[3].SlotHP, 1);
}

}  // namespace
