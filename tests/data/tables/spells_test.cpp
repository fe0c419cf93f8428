/*
 * Checks how LoadSpell turns a spell id, a level and the acting slot into the shared Game.Action
 * and the texts of Game.CurrentSpell. Cast writes those three inputs and then loads, so a test
 * sets only the story or battle state it needs beforehand. Because a load can leave fields
 * untouched, tests plant kMarker or copy the action first and compare afterwards. They cover
 * effect bands, exact power-of-two levels, the rules for enemy casters and the width of menu
 * names; the last test walks the rows themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/state.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

// In the expected columns it says that the field must be left as it was.
constexpr int kMarker = -777;  // a value no spell level writes

class SpellTable : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // LoadSpell takes no arguments and reads its inputs from Game, so they must be in place before
  // the call. The default caster 0 keeps clear of the rules that apply to casters from slot 10 up.
  static void Cast(int id, int level, int caster = 0) {
    Game.CurrentSpell.SpellId = id;
    Game.CurrentSpell.SpellLevel = level;
    Game.ActingSlot = caster;
    LoadSpell();
  }
  // SpellParam is not marked, because the tests expect a definite value of it even at levels that
  // are not powers of two.
  static void MarkAction() {
    Game.Action.AreaShape = kMarker;
    Game.Action.ActionPower = kMarker;
    Game.Action.EffectNo = kMarker;
  }
  static const TActionParams& action() { return Game.Action; }
};

TEST_F(SpellTable, IdsWithoutASpellOnlyNameItNoData) {
  for (int id : {0, 15, -3}) {
    Cast(2, 16);
    // This has to be a copy: action() refers to the live record, and comparing that with itself
    // after the next Cast would prove nothing.
    const TActionParams before = action();
    const std::string menu_name = Game.CurrentSpell.SpellMenuName;
    Cast(id, 3);
    EXPECT_EQ(Game.CurrentSpell.SpellName, "NoDATA!") << id;
    EXPECT_EQ(Game.CurrentSpell.SpellMenuName, menu_name) << id;
    EXPECT_EQ(Game.CurrentSpell.SpellLevelShown, 3) << id;
    EXPECT_EQ(action().TargetSide, before.TargetSide) << id;
    EXPECT_EQ(action().SpellParam, before.SpellParam) << id;
    EXPECT_EQ(action().DamageElement, before.DamageElement) << id;
    EXPECT_EQ(action().ActionPower, before.ActionPower) << id;
    EXPECT_EQ(action().EffectNo, before.EffectNo) << id;
    EXPECT_EQ(action().AreaShape, before.AreaShape) << id;
  }
}

TEST_F(SpellTable, LevelsThatAreNotPowersOfTwoSetOnlyTheBand) {
  struct Case {
    int id, level, effect, param;
  };
  // Level 3 of spell 2 lies in a band with effect 1 but is no power of two, so shape and power
  // keep the marker. Level 600 of spell 14 takes effect 28 from the band that begins at 512.
  const Case cases[] = {
      {2, 3, 1, 4},      // the first table's SpellParam stands
      {7, 3, 5, 30},
      {14, 600, 28, 9999},
      {12, 100, 21, 5},
  };
  for (const Case& c : cases) {
    MarkAction();
    Cast(c.id, c.level);
    EXPECT_EQ(action().EffectNo, c.effect) << c.id << " at " << c.level;
    EXPECT_EQ(action().AreaShape, kMarker) << c.id << " at " << c.level;
    EXPECT_EQ(action().ActionPower, kMarker) << c.id << " at " << c.level;
    EXPECT_EQ(action().SpellParam, c.param) << c.id << " at " << c.level;
    EXPECT_EQ(Game.CurrentSpell.SpellLevelShown, c.level);
  }
}

TEST_F(SpellTable, EffectBandEdges) {
  struct Case {
    int id, level, effect;  // kMarker: the level leaves EffectNo alone
  };
  // Neighbouring levels straddle the edges: spell 1 gives effect 4 at level 7 and 72 at 8, still
  // 72 at 63 and 86 at 64. The last band ends at 99999, so 100000 falls outside it, as 0 and -1
  // fall below the first.
  const Case cases[] = {
      {1, 7, 4},     {1, 8, 72},    {1, 63, 72},   {1, 64, 86},    {1, 99999, 86},
      {1, 100000, kMarker}, {1, 0, kMarker}, {1, -1, kMarker},
      {7, 31, 5},    {7, 32, 58},   {8, 63, 84},   {8, 64, 85},    {11, 7, 64},
      {11, 8, 65},   {11, 127, 65}, {11, 128, 66}, {12, 1, 46},    {12, 2, 47},
      {12, 15, 47},  {12, 16, 21},  {12, 255, 21}, {12, 256, 88},  {13, 31, 60},
      {13, 32, 75},  {13, 511, 75}, {13, 512, 76}, {14, 511, 152}, {14, 512, 28},
  };
  for (const Case& c : cases) {
    MarkAction();
    Cast(c.id, c.level);
    EXPECT_EQ(action().EffectNo, c.effect) << c.id << " at " << c.level;
  }
}

TEST_F(SpellTable, PowerLevelsSetShapePowerAndParam) {
  struct Case {
    int id, level, shape, power, param;
  };
  // Being a power of two does not ensure that a level sets everything: spell 9 at 1024 sets shape
  // 20 and power 1024, but at 2048 it leaves both alone.
  const Case cases[] = {
      {1, 4096, 22, 34000, 7},       {2, 4, 9, 100, 4},           {3, 2048, 19, 11000, 5},
      {5, 512, 21, kMarker, 58},     {5, 1024, kMarker, kMarker, 4}, {7, 256, 20, kMarker, 100},
      {9, 1024, 20, 1024, 2},        {9, 2048, kMarker, kMarker, 2}, {10, 1, 1, kMarker, 28},
      {12, 256, 5, 2400, 5},         {13, 8, 1, 8, 99},            {13, 32, 27, 500, 99},
      {14, 256, 3, kMarker, 9999},   {14, 4096, 4, kMarker, 99999},
  };
  for (const Case& c : cases) {
    MarkAction();
    Cast(c.id, c.level);
    EXPECT_EQ(action().AreaShape, c.shape) << c.id << " at " << c.level;
    EXPECT_EQ(action().ActionPower, c.power) << c.id << " at " << c.level;
    EXPECT_EQ(action().SpellParam, c.param) << c.id << " at " << c.level;
  }
}

TEST_F(SpellTable, StatusAndBuffSpellsNeverSetPower) {
  for (int id : {5, 6, 7, 8, 10, 11, 14}) {
    for (int i = 0; i < kSpellLevelCount; ++i) {
      // Marked anew before each cast, so that a failure names the level that wrote the power and
      // not the levels after it.
      Game.Action.ActionPower = kMarker;
      Cast(id, 1 << i);
      EXPECT_EQ(action().ActionPower, kMarker) << id << " at " << (1 << i);
    }
  }
}

TEST_F(SpellTable, EnemyCastersAimAtTheOtherSide) {
  struct Case {
    int id, caster, side;
  };
  // Spells 1 and 2 aim at opposite sides: from slot 10 they give 10 and 0, and from slot 9 the
  // values swap. Ids 0 and 15 have no spell, yet a caster from slot 10 up still sets the side to
  // 10.
  const Case cases[] = {{1, 10, 10}, {2, 10, 0}, {1, 9, 0}, {2, 9, 10}, {0, 12, 10}, {15, 19, 10}};
  for (const Case& c : cases) {
    // Starting from 0 shows that the 10 expected for ids without a spell is written by this load
    // and not left from the case before.
    Game.Action.TargetSide = 0;
    Cast(c.id, 4, c.caster);
    EXPECT_EQ(action().TargetSide, c.side) << c.id << " from " << c.caster;
  }
}

TEST_F(SpellTable, EnemyStatusChancesDropWhileTheStoryAllows) {
  struct Case {
    int var88, var289, caster, id, param;
  };
  // Spell 7 at level 4 has parameter 60. It drops to 54 for slot 10 only while both variables are
  // 0; setting either one brings back 60, and slot 0 keeps 60 throughout.
  const Case cases[] = {
      {0, 0, 10, 7, 54}, {1, 0, 10, 7, 60}, {0, 1, 10, 7, 60}, {0, 0, 0, 7, 60},
      {0, 0, 11, 8, 59}, {0, 0, 11, 10, 34}, {0, 0, 11, 5, 26},
  };
  for (const Case& c : cases) {
    Game.ScenarioVars[88] = c.var88;
    Game.ScenarioVars[289] = c.var289;
    Cast(c.id, 4, c.caster);
    EXPECT_EQ(action().SpellParam, c.param) << c.id << " " << c.var88 << c.var289 << " from " << c.caster;
  }
}

TEST_F(SpellTable, MeteorOfTheFirstEnemyIsWeakerInTwoBattles) {
  struct Case {
    int caster, battle, level, power;
  };
  // The weaker 3600 takes slot 10, level 512 and battle 24 or 30 together. Changing just the slot
  // or the battle gives 4000 again.
  const Case cases[] = {
      {10, 24, 512, 3600}, {10, 30, 512, 3600}, {11, 24, 512, 4000},
      {10, 23, 512, 4000}, {10, 24, 256, 2800}, {0, 24, 512, 4000},
  };
  for (const Case& c : cases) {
    Game.BattleNumber = c.battle;
    Cast(13, c.level, c.caster);
    EXPECT_EQ(action().ActionPower, c.power) << c.caster << " in " << c.battle;
  }
}

TEST_F(SpellTable, MenuNamesAreEightCharactersWide) {
  for (int id = 1; id <= kSpellIdMax; ++id) {
    Cast(id, 1);
    const std::string& menu = Game.CurrentSpell.SpellMenuName;
    const std::string& name = Game.CurrentSpell.SpellName;
    // CharCount counts characters, not bytes: リフレッシュ has six, so its menu name needs two
    // full-width spaces.
    EXPECT_EQ(CharCount(menu), 8u) << id;
    EXPECT_EQ(menu.substr(0, name.size()), name) << id;
    // i counts bytes and moves by two because a full-width space takes two bytes in CP932. A name
    // that already fills the width skips the loop.
    for (size_t i = name.size(); i < menu.size(); i += 2) EXPECT_EQ(menu.substr(i, 2), "　"_sj) << id;
  }
  Cast(11, 1);
  EXPECT_EQ(ToUtf8(Game.CurrentSpell.SpellMenuName), "リフレッシュ　　");
  EXPECT_EQ(ToUtf8(Game.CurrentSpell.SpellText), "戦闘用、戦闘不能復帰。及び毒眠封の回復をします。");
}

TEST(SpellRows, LevelTablesHoldOnlyKnownValues) {
  for (const SpellRow& row : SpellRows()) {
    for (int shape : row.Shape) EXPECT_TRUE(shape == kKeep || (shape >= 1 && shape <= 27)) << row.Name;
    int last_band = 0;
    for (const EffectBand& band : row.Bands) {
      // A limit of 0 marks an unused band, which lets rows have fewer bands than the array holds.
      if (band.MaxLevel == 0) continue;
      // A band runs from just above the previous limit up to its own, so the limits must rise.
      // Limits 7, 63 and 99999 give the ranges 1 to 7, 8 to 63 and 64 to 99999.
      EXPECT_GT(band.MaxLevel, last_band) << row.Name;
      EXPECT_GE(band.Effect, 0);
      EXPECT_LE(band.Effect, 185);
      last_band = band.MaxLevel;
    }
    // A row that ended lower would leave its highest levels without an effect number.
    EXPECT_EQ(last_band, 99999) << row.Name;
  }
}

}  // namespace
