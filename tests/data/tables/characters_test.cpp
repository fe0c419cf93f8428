/*
 * Exercises the character tables: derived slot values, level-ups, learned spells, reserve slots,
 * spell presets and the experience given to reserve members. Tests write kind, level and
 * experience into Game.Units, run the table code and read the same slot back. Derived values
 * change only when SetupCharacter runs, either directly or as part of a level-up. Several calls
 * take their slot from Game.ActingSlot or report through Tables.LevelUpFlag, so those globals have
 * to be set up before the call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/spells.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

class Characters : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // Setup runs last because it derives its values from the kind and level. Fields not written here
  // keep what an earlier use of the slot left in them. The returned reference points into
  // Game.Units, so later changes show through it.
  static TUnitSlot& Place(int slot, int kind, int level, int exp = 0) {
    TUnitSlot& u = Game.Units[size_t(slot)];
    u.SlotKind = kind;
    u.SlotLevel = level;
    u.SlotExp = exp;
    SetupCharacter(slot);
    return u;
  }
  // Level-up tests in a loop, as the battle end runs them; returns how many raised a level.
  static int LevelUpLoop(int slot) {
    Game.ActingSlot = slot;
    int raised = 0;
    for (;;) {
      // Cleared before each call, so a 1 seen afterwards can only come from that call, and the
      // loop ends at the first call that raises nothing.
      Tables.LevelUpFlag = 0;
      CheckCreatureLevelUp();
      if (Tables.LevelUpFlag != 1) return raised;
      ++raised;
    }
  }
};

TEST_F(Characters, LevelUpLoopFollowsTheQuadraticRule) {
  struct Case {
    int exp, level, raised;
  };
  // Reaching a threshold exactly is enough: 50, 150 and 300 are the totals that end levels 1, 2
  // and 3, which fits 25 * level * (level + 1). Experience is a running total and is not spent, so
  // 150 raises twice, from 1 to 3.
  const Case cases[] = {{49, 1, 0}, {50, 2, 1}, {149, 2, 1}, {150, 3, 2}, {299, 3, 2}, {300, 4, 3}};
  for (const Case& c : cases) {
    TUnitSlot& u = Place(0, 3, 1, c.exp);
    EXPECT_EQ(LevelUpLoop(0), c.raised) << c.exp;
    EXPECT_EQ(u.SlotLevel, c.level) << c.exp;
    EXPECT_EQ(u.SlotMaxHP, 36 * c.level) << "the slot is set up again";
  }
}

TEST_F(Characters, OneTestRaisesOneLevel) {
  // The total is enough for many levels, yet one call gives only one; callers that want them all
  // have to loop.
  Place(0, 3, 1, 10000);
  Game.ActingSlot = 0;
  CheckCreatureLevelUp();
  EXPECT_EQ(Tables.LevelUpFlag, 1);
  EXPECT_EQ(Game.Units[0].SlotLevel, 2);
}

TEST_F(Characters, HugeExperienceFromASaveStillEndsTheLoop) {
  TUnitSlot& u = Place(0, 3, 1, 2147483647);
  LevelUpLoop(0);
  // The loop can end only if a threshold may exceed the largest int, so thresholds need a wider
  // type than SlotExp.
  EXPECT_GT(LevelUpThreshold(u.SlotLevel), u.SlotExp);
  // Adding 1LL widens the sum before it could overflow and makes the check mean "at most SlotExp":
  // the last level gained was really earned.
  EXPECT_LT(LevelUpThreshold(u.SlotLevel - 1), u.SlotExp + 1LL);
}

TEST_F(Characters, SetupCutsButNeverRaisesHPAndMP) {
  TUnitSlot& u = Place(0, 9, 10);
  // Both values lie below the maxima of 400 and 420, so a setup that refilled them would show
  // here.
  u.SlotHP = 5;
  u.SlotMP = 7;
  SetupCharacter(0);
  EXPECT_EQ(u.SlotHP, 5);
  EXPECT_EQ(u.SlotMP, 7);
  EXPECT_EQ(u.SlotMaxHP, 400);
  EXPECT_EQ(u.SlotMaxMP, 420);
  u.SlotHP = 99999;
  u.SlotMP = 99999;
  // The lower level shrinks the maxima to 2 * 40 and 2 * 42, and the current values are cut down
  // to them.
  u.SlotLevel = 2;
  SetupCharacter(0);
  EXPECT_EQ(u.SlotHP, 80);
  EXPECT_EQ(u.SlotMP, 84);
  EXPECT_EQ(u.SlotAttack, 10);
  EXPECT_EQ(u.SlotDefence, 8);
  EXPECT_EQ(u.SlotMagic, 24);
  EXPECT_EQ(u.SlotMove, 2);
  EXPECT_EQ(ToUtf8(u.SlotName), "ユリティース");
}

TEST_F(Characters, KindEightyFiveHasAQuarterOfItsHP) {
  // The division drops the remainder: level 3 gives 3 / 4 = 0 and level 10 gives 10 / 4 = 2.
  EXPECT_EQ(Place(0, 85, 3).SlotMaxHP, 0);
  EXPECT_EQ(Place(0, 85, 10).SlotMaxHP, 2);
  EXPECT_EQ(Place(0, 85, 10).SlotDefence, 9990);
}

TEST_F(Characters, KindTwoTakesItsSecondNameWhenTheStorySaysSo) {
  TUnitSlot& u = Place(0, 2, 1);
  EXPECT_EQ(ToUtf8(u.SlotName), "ヴァレク");
  // The story variable is read during setup, so changing it alone leaves the stored name as it
  // was.
  Game.ScenarioVars[370] = 1;
  EXPECT_EQ(ToUtf8(u.SlotName), "ヴァレク") << "until the next recomputation";
  SetupCharacter(0);
  EXPECT_EQ(ToUtf8(u.SlotName), "アルテア");
}

TEST_F(Characters, UnknownKindsKeepWhatTheSlotHas) {
  TUnitSlot& u = Game.Units[0];
  // No row supplies values for this kind, so name, move and growth stay, but the maximum is still
  // computed from what the slot holds: 3 * 5 = 15.
  u.SlotKind = 4;
  u.SlotName = ToGameText("仮");
  u.SlotHPGrowth = 3;
  u.SlotMove = 7;
  u.SlotLevel = 5;
  SetupCharacter(0);
  EXPECT_EQ(ToUtf8(u.SlotName), "仮");
  EXPECT_EQ(u.SlotMove, 7);
  EXPECT_EQ(u.SlotMaxHP, 15);
}

TEST_F(Characters, LearningGivesTheExactTextOrNone) {
  struct Case {
    int kind, level, known, spell;  // known: the level the slot already has of `spell`
    const char* text;
    int after;
  };
  const Case cases[] = {
      {11, 9, 2, 1, "ヒーリング 4を覚えた！", 4},
      {11, 9, 8, 1, "", 8},   // already known higher
      {11, 9, 4, 1, "", 4},   // already known at that level
      {11, 10, 0, 1, "", 0},  // no entry at this level
      {3, 9, 0, 11, "", 0},
      {11, 220, 0, 14, "異常爆発 4096を覚えた！", 4096},
      {78, 84, 64, 2, "ファイア 128を覚えた！", 128},
      {2, 5, 0, 1, "", 0},  // a kind that learns nothing
  };
  for (const Case& c : cases) {
    TUnitSlot& u = Place(1, c.kind, c.level);
    // Slot 1 serves all the cases, so spells from the previous one have to go first.
    u.SlotSpells.fill(0);
    u.SlotSpells[size_t(c.spell)] = c.known;
    // A non-empty start shows that the text is emptied when nothing is learned, not merely left
    // alone.
    std::string text = "stale";
    LearnSpellAtLevel(1, c.level, text);
    EXPECT_EQ(ToUtf8(text), c.text) << c.kind << " at " << c.level;
    EXPECT_EQ(u.SlotSpells[size_t(c.spell)], c.after) << c.kind << " at " << c.level;
  }
}

TEST_F(Characters, ReserveSlotsOfTheKinds) {
  const std::pair<int, int> cases[] = {{2, 25}, {3, 20}, {9, 29}, {54, 29}, {85, 41},
                                       {27, 0}, {73, 0}, {4, 0},  {0, 0},   {-2, 0}};
  for (auto [kind, slot] : cases) EXPECT_EQ(ReserveSlotOfKind(kind), slot) << kind;
  std::set<int> slots;
  for (const CharacterKindRow& row : CharacterKindRows()) {
    // Kinds 9 and 54 share slot 29, so one of them is left out of the uniqueness check; 0 means
    // the kind has no reserve slot.
    if (row.ReserveSlot == 0 || row.Kind == 54) continue;
    EXPECT_TRUE(slots.insert(row.ReserveSlot).second) << row.Kind;
    EXPECT_GE(row.ReserveSlot, 20);
    EXPECT_LE(row.ReserveSlot, 41);
  }
  EXPECT_EQ(slots.count(22) + slots.count(23), 0u);
}

TEST_F(Characters, PresetsFillTheWholeVector) {
  LoadSpellPreset(12);
  for (int id = 0; id < kSpellSlots; ++id)
    EXPECT_EQ(Game.KD.SpellPreset[size_t(id)], id >= 2 && id <= 8 ? 512 : 0) << id;
  LoadSpellPreset(9);
  EXPECT_EQ(Game.KD.SpellPreset[1], 256);
  EXPECT_EQ(Game.KD.SpellPreset[4], 128);
  EXPECT_EQ(Game.KD.SpellPreset[5], 128);
  EXPECT_EQ(Game.KD.SpellPreset[11], 256);
  EXPECT_EQ(Game.KD.SpellPreset[2], 0) << "nothing left of the previous preset";
  for (int preset : {18, 0, 20, -1}) {
    // A filled preset is loaded first, so the zeros checked below must come from the second call.
    LoadSpellPreset(9);
    LoadSpellPreset(preset);
    EXPECT_EQ(Game.KD.SpellPreset, (std::array<int, kSpellSlots>{})) << preset;
  }
}

// Needs no reset beforehand, since the rows are fixed data and each preset load replaces the whole
// vector.
TEST(CharacterRows, LearningAndPresetsUseRealSpellLevels) {
  for (const LearnedSpellRow& row : LearnedSpellRows()) {
    EXPECT_NE(FindCharacterKind(row.Kind), nullptr) << row.Kind;
    EXPECT_TRUE(IsSpellId(row.Spell));
    EXPECT_TRUE(IsSpellLevel(row.SpellLevel)) << row.SpellLevel;
  }
  for (int preset = 1; preset <= kSpellPresetMax; ++preset) {
    LoadSpellPreset(preset);
    for (int level : Game.KD.SpellPreset) EXPECT_TRUE(level == 0 || IsSpellLevel(level));
  }
}

// --- reserve experience -------------------------------------------------------

class ReserveExperience : public Characters {
 protected:
  // The base reset has to come first, or it could wipe the switch set here.
  void SetUp() override {
    Characters::SetUp();
    Game.ScenarioVars[556] = 1;
  }
  // Roster state 1 is what lets a slot gain experience. The wide parameter takes a
  // LevelUpThreshold result directly, and the value must fit an int once narrowed.
  static TUnitSlot& Recruit(int slot, int kind, int level, long long exp) {
    TUnitSlot& u = Place(slot, kind, level, int(exp));
    u.SlotRosterState = 1;
    return u;
  }
};

TEST_F(ReserveExperience, NothingWhileTheStoryHasNotSwitchedItOn) {
  Game.ScenarioVars[556] = 0;
  TUnitSlot& u = Recruit(20, 3, 1, 0);
  Game.ExpReward = 500;
  GrantRosterExperience();
  EXPECT_EQ(u.SlotExp, 0);
}

TEST_F(ReserveExperience, Level499MayPass500InOneBattleAndThenGainsNoMore) {
  // The limit is tested before the gain, not at each level-up. By the 25 * level * (level + 1)
  // pattern the total becomes 6237490 + 30000 = 6267490, past the thresholds 6237500 and 6262500
  // but below 6287550, so the slot stops at 501.
  TUnitSlot& u = Recruit(20, 3, 499, LevelUpThreshold(499) - 10);
  Game.ExpReward = 30000;
  GrantRosterExperience();
  EXPECT_EQ(u.SlotLevel, 501);
  EXPECT_EQ(u.SlotExp, LevelUpThreshold(499) - 10 + 30000);
  const int exp = u.SlotExp;
  GrantRosterExperience();
  EXPECT_EQ(u.SlotExp, exp);
  EXPECT_EQ(u.SlotLevel, 501);
}

TEST_F(ReserveExperience, TheExperienceItemDoublesTheGain) {
  TUnitSlot& plain = Recruit(20, 3, 10, 0);
  TUnitSlot& doubled = Recruit(21, 6, 10, 0);
  // The item works from either place: here it sits in the second, and for the next slot in the
  // first.
  doubled.SlotEquip2 = 110;
  TUnitSlot& capped = Recruit(22, 6, 499, 0);
  capped.SlotEquip1 = 110;
  TUnitSlot& not_recruited = Place(23, 6, 10);
  TUnitSlot& at_cap = Recruit(24, 6, 500, 0);
  at_cap.SlotEquip1 = 110;
  Game.ExpReward = 100;
  GrantRosterExperience();
  EXPECT_EQ(at_cap.SlotExp, 0) << "the item gives nothing at 500 either";
  EXPECT_EQ(plain.SlotExp, 100);
  EXPECT_EQ(doubled.SlotExp, 200);
  EXPECT_EQ(capped.SlotExp, 200) << "both gains happen below 500, level-ups come after";
  EXPECT_EQ(not_recruited.SlotExp, 0);
  // The grant uses ActingSlot as its own loop variable, so a caller that still needs the old value
  // has to save it.
  EXPECT_EQ(Game.ActingSlot, 24) << "left at the last slot processed";
}

TEST_F(ReserveExperience, LearnsSpellsOnTheWayAndRebuildsTheEffectiveRow) {
  TUnitSlot& u = Recruit(26, 11, 1, 0);
  u.SlotSpellsEffective[7] = 64;  // stale
  Game.ExpReward = LevelUpThreshold(8);  // level 9: spells 1 and 4 learned at 5, 7 and 9
  GrantRosterExperience();
  EXPECT_EQ(u.SlotLevel, 9);
  EXPECT_EQ(u.SlotSpells[1], 4);
  // Level 9 itself teaches only spell 1, so this level of spell 4 must come from a level passed on
  // the way. Learning therefore has to run for every level gained, not just the last.
  EXPECT_EQ(u.SlotSpells[4], 2);
  EXPECT_EQ(u.SlotSpellsEffective[1], 4);
  EXPECT_EQ(u.SlotSpellsEffective[7], 0);
}

}  // namespace
