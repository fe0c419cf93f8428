/*
 * Checks the record that LoadSummon builds in Game.CurrentSummon from a summon number and the
 * state of the acting unit. The fixture resets the game and makes slot 3 the acting slot; the
 * tests then set that unit's level, maximum MP, kind and equipment before loading, since power,
 * skill and cost depend on them. A scenario variable also enters the cost of god summons. The last
 * tests cover unknown summon numbers and acting slots outside the unit table, where a definite
 * record is still expected.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/state.h"
#include "data/tables/summons.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

class Summons : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    // With a slot other than 0, a load that read the first unit instead of the acting one would
    // show up as wrong values.
    Game.ActingSlot = 3;
  }
  TUnitSlot& summoner() { return Game.Units[3]; }
  // Both slots are written each time, so an item worn in an earlier case never carries over into
  // the next.
  void Wear(int item1, int item2 = 0) {
    summoner().SlotEquip1 = item1;
    summoner().SlotEquip2 = item2;
  }
};

TEST_F(Summons, PowerGrowsWithTheSummonersLevel) {
  struct Case {
    int summon, level, item, power;
  };
  // Item 31 doubles the power of summon 1, from 280 to 560 at level 10, but summon 2 has 70 with
  // or without it.
  const Case cases[] = {
      {1, 10, 0, 280},   {1, 10, 31, 560},   {1, 1, 31, 200},  {2, 10, 0, 70},
      {3, 50, 0, 180},   {4, 10, 0, 840},    {7, 5, 0, 120},   {9, 3, 0, 42},
      {10, 4, 0, 36},    {12, 99, 0, 600},   {16, 7, 0, 84},   {24, 3, 0, 66},
      {21, 1, 0, 300},   {31, 80, 0, 180},   {2, 10, 31, 70},  {15, 0, 0, 0},
  };
  for (const Case& c : cases) {
    summoner().SlotLevel = c.level;
    Wear(c.item);
    LoadSummon(c.summon);
    EXPECT_EQ(Game.CurrentSummon.Power, c.power) << c.summon << " at level " << c.level;
  }
}

TEST_F(Summons, ItemsRaiseTheSpellOfTheirSummon) {
  struct Case {
    int summon, item;
    const char* skill;
    int skill_power;
  };
  // The text and the number must change together. Item 55 raises summon 3 from 4 to 32, while
  // summon 7 has 8 with item 55 and 32 with item 53.
  const Case cases[] = {
      {3, 0, "ストレンクス 4", 4},    {3, 55, "ストレンクス 32", 32},
      {7, 53, "ヒーリング 32", 32},   {7, 55, "ヒーリング 8", 8},
      {23, 0, "ヒーリング 128", 128}, {23, 101, "ヒーリング 512", 512},
      {17, 53, "ヒーリング 32", 32},
  };
  for (const Case& c : cases) {
    // The item goes into the second slot here and into the first in the power test, so both slots
    // are exercised.
    Wear(0, c.item);
    LoadSummon(c.summon);
    EXPECT_EQ(ToUtf8(Game.CurrentSummon.SkillText), c.skill) << c.summon << " with " << c.item;
    EXPECT_EQ(Game.CurrentSummon.SkillPower, c.skill_power) << c.summon << " with " << c.item;
  }
}

TEST_F(Summons, RecordsFollowTheirNumber) {
  LoadSummon(15);
  // This refers to the live record, so the later loads show through s without fetching it again.
  const TSummonRecord& s = Game.CurrentSummon;
  EXPECT_EQ(ToUtf8(s.Name), "エクリプス");
  EXPECT_EQ(ToUtf8(s.SkillText), "ドラゴンズ・レア");
  EXPECT_EQ(s.PictureCode, 202);
  EXPECT_EQ(s.Kind, kGodSummonKind);
  EXPECT_EQ(s.SubKind, 6);
  EXPECT_EQ(s.ExtraA, 470);
  EXPECT_EQ(s.ExtraB, 220);
  EXPECT_EQ(s.Description, "");
  LoadSummon(22);
  EXPECT_EQ(ToUtf8(s.Name), "ぶるまライダー");
  EXPECT_EQ(ToUtf8(s.Description), "敵のＨＰを半減します。");
  EXPECT_EQ(s.Kind, 23);
  // Summon 15 left 470 here, so -1 shows that an unused extra field is reset by the load and not
  // carried over.
  EXPECT_EQ(s.ExtraA, -1);
  LoadSummon(31);
  EXPECT_EQ(ToUtf8(s.Name), "ドラゴンライダー");
  EXPECT_EQ(s.PictureCode, 323);
  EXPECT_EQ(s.SubKind, 11);
}

TEST_F(Summons, GodSummonCost) {
  struct Case {
    int max_mp, item1, item2, kind, cut, cost;
    const char* why;
  };
  // The base is half the maximum MP, and items 106 and 126 each halve it again: 400 gives 200,
  // then 100, then 50 with both. The result is held between 1 and 9999, so 30000 stops at 9999 and
  // not at 15000. Subtracting INT_MIN from 200 does not fit an int, so the cut needs wider
  // arithmetic or an earlier limit.
  const Case cases[] = {
      {400, 0, 0, 3, 0, 200, "half the maximum MP"},
      {401, 0, 0, 3, 0, 200, "200.5 goes to the even 200"},
      {403, 0, 0, 3, 0, 202, "201.5 goes to the even 202"},
      {399, 0, 0, 3, 0, 200, "199.5 goes to the even 200"},
      {400, 106, 0, 3, 0, 100, "item 106 halves it"},
      {400, 0, 126, 2, 0, 100, "item 126 halves it for kind 2"},
      {400, 106, 126, 2, 0, 50, "both halve it"},
      {400, 106, 126, 3, 0, 100, "item 126 does nothing for other kinds"},
      {400, 106, 0, 3, 1, 99, "the cut comes before the halving"},
      {400, 0, 0, 3, 150, 50, "the story's cost cut"},
      {400, 0, 0, 3, -50, 250, "a negative cut raises it"},
      {400, 0, 0, 3, 100000, 1, "never below 1"},
      {1, 0, 0, 3, 0, 1, "half of 1 rounds to 0, still 1"},
      {30000, 0, 0, 3, 0, 9999, "never above 9999"},
      {400, 0, 0, 3, INT_MIN, 9999, "the smallest cut does not wrap"},
      {400, 0, 0, 3, INT_MAX, 1, "the largest cut does not wrap"},
  };
  for (int god : {4, 6, 8, 11, 13, 15}) {
    for (const Case& c : cases) {
      summoner().SlotMaxMP = c.max_mp;
      summoner().SlotKind = c.kind;
      Wear(c.item1, c.item2);
      Game.ScenarioVars[sv::SummonCostCut] = c.cut;
      LoadSummon(god);
      EXPECT_EQ(Game.CurrentSummon.MPCost, c.cost) << "summon " << god << ": " << c.why;
    }
  }
}

TEST_F(Summons, OrdinarySummonsCostOne) {
  summoner().SlotMaxMP = 5000;
  summoner().SlotKind = 2;
  // Everything that affects a god summon's cost is set, so applying that rule here by mistake
  // would give 5000 / 2 / 2 / 2 = 625 at cut 0 instead of 1.
  Wear(106, 126);
  for (int cut : {0, 1, 7, 100000, INT_MAX}) {
    Game.ScenarioVars[sv::SummonCostCut] = cut;
    for (int n = 1; n <= kSummonCount; ++n) {
      LoadSummon(n);
      // The kind is known only after the load, so god summons are skipped by their record and not
      // by a list of numbers.
      if (Game.CurrentSummon.Kind == kGodSummonKind) continue;
      EXPECT_EQ(Game.CurrentSummon.MPCost, 1) << "summon " << n << " cut " << cut;
    }
  }
}

TEST_F(Summons, UnknownNumbersGiveAnEmptyRecord) {
  summoner().SlotLevel = 20;
  summoner().SlotMaxMP = 400;
  // 0 and 32 lie just outside the summon numbers 1 to 31.
  for (int n : {0, 32, -1, 1000}) {
    LoadSummon(15);  // a full record first
    LoadSummon(n);
    const TSummonRecord& s = Game.CurrentSummon;
    EXPECT_EQ(s.Name, "") << n;
    EXPECT_EQ(s.SkillText, "") << n;
    EXPECT_EQ(s.Power, 0) << n;
    EXPECT_EQ(s.Kind, 0) << n;
    EXPECT_EQ(s.SkillPower, 0) << n;
    EXPECT_EQ(s.ExtraA, -1) << n;
    EXPECT_EQ(s.ExtraB, -1) << n;
    // The cost is neither 0 nor the 200 that the god summon loaded just before takes from 400
    // maximum MP.
    EXPECT_EQ(s.MPCost, 1) << n;
  }
}

TEST_F(Summons, AnActingSlotOutsideTheTableCountsAsNobody) {
  // Unit 0 gets a level so that falling back to slot 0 for a bad index would show as a power above
  // 0.
  Game.Units[0].SlotLevel = 30;
  for (int slot : {99, -1, 50}) {
    Game.ActingSlot = slot;
    LoadSummon(4);
    EXPECT_EQ(Game.CurrentSummon.Power, 0) << slot;
    EXPECT_EQ(Game.CurrentSummon.MPCost, 1) << slot;
    EXPECT_EQ(ToUtf8(Game.CurrentSummon.Name), "ペラスゴスメロプス") << slot;
  }
}

}  // namespace
