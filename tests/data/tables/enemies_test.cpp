/*
 * Exercises LoadEnemy and the enemy table behind it. A load takes its type, slot and dry-run
 * switch from globals, writes battle values into the slot and its side tables, and puts action and
 * reward codes into shared fields. A dry run writes the codes alone. The later tests need no
 * loaded enemy: they parse the action codes and walk through all rows, checking that each one
 * obeys the grammar and the value ranges the battle relies on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/enemy_actions.h"
#include "data/tables/spells.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

// Ties references to the fields so two slots can be compared as tuples. The slot must outlive the
// result, and a field added to TUnitSlot has to be added here too, or the "nothing changed" tests
// will not notice it.
auto SlotFields(const TUnitSlot& u) {
  return std::tie(u.SlotName, u.SlotHP, u.SlotMaxHP, u.SlotMP, u.SlotMaxMP, u.SlotAttack, u.SlotDefence,
                  u.SlotMagic, u.SlotLevel, u.SlotExp, u.SlotKind, u.SlotEquip1, u.SlotEquip2,
                  u.SlotEquip1Plus, u.SlotEquip2Plus, u.SlotSpare1, u.SlotCostume, u.SlotRosterState,
                  u.SlotSpare2, u.SlotSpare3, u.SlotSpare4, u.SlotMove, u.SlotHPGrowth, u.SlotMPGrowth,
                  u.SlotAttackGrowth, u.SlotDefenceGrowth, u.SlotMagicGrowth, u.SpecialGauge, u.SlotSpells,
                  u.SlotSpellAux, u.SlotSpellsEffective);
}

class EnemyTable : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  static void Load(int type, int slot = 10, bool dry_run = false) {
    Tables.EnemyTypeIn = type;
    Game.ActingSlot = slot;
    Tables.EnemyLoadDryRun = dry_run ? 1 : 0;
    LoadEnemy();
    // Switched off again so that a dry run does not carry over into a later load.
    Tables.EnemyLoadDryRun = 0;
  }
  // Nonzero values everywhere, so that a field overwritten or cleared by mistake differs from its
  // start.
  static void FillSlot10() {
    TUnitSlot& u = Game.Units[10];
    u.SlotName = "x";
    u.SlotHP = 5;
    u.SlotMaxHP = 6;
    u.SlotAttack = 7;
    u.SlotKind = 8;
    u.SlotMove = 9;
    u.SlotLevel = 3;
    u.SlotSpells[2] = 4;
    Game.ElementResist[10] = "123123";
    Game.StatusResist[10] = "12312";
    Game.EnemyExp[10] = 11;
    Game.EnemyGold[10] = 12;
  }
  // Gives the expected codes the array type of Game.EnemyActions. The call's parentheses also keep
  // its commas from splitting the arguments of EXPECT_EQ, which a bare braced list would not.
  static std::array<std::string, 3> Codes(const char* a, const char* b, const char* c) { return {a, b, c}; }
};

TEST_F(EnemyTable, DryRunSetsOnlyTheCodes) {
  FillSlot10();
  // A copy, not a reference, since the load works on the slot itself.
  const TUnitSlot before = Game.Units[10];
  Load(6, 10, true);
  EXPECT_TRUE(SlotFields(Game.Units[10]) == SlotFields(before));
  EXPECT_EQ(Game.ElementResist[10], "123123");
  EXPECT_EQ(Game.StatusResist[10], "12312");
  EXPECT_EQ(Game.EnemyExp[10], 11);
  EXPECT_EQ(Game.EnemyGold[10], 12);
  EXPECT_EQ(Game.EnemyActions, Codes("0200305", "0200406", "0200505"));
  EXPECT_EQ(Game.EnemyRewardCode, -14);
}

TEST_F(EnemyTable, LoadFillsTheActingSlotAndNothingElseOfIt) {
  FillSlot10();
  Load(11);
  const TUnitSlot& u = Game.Units[10];
  EXPECT_EQ(ToUtf8(u.SlotName), "ドラゴンライダー");
  EXPECT_EQ(u.SlotMaxHP, 11000);
  EXPECT_EQ(u.SlotAttack, 840);
  EXPECT_EQ(u.SlotDefence, 440);
  EXPECT_EQ(u.SlotMagic, 440);
  EXPECT_EQ(u.SlotMove, 3);
  EXPECT_EQ(u.SlotKind, 323);
  EXPECT_EQ(Game.EnemyExp[10], 1400);
  EXPECT_EQ(Game.EnemyGold[10], 350);
  EXPECT_EQ(Game.ElementResist[10], "030000");
  EXPECT_EQ(Game.StatusResist[10], "00020");
  EXPECT_EQ(Game.EnemyRewardCode, -31);
  // HP, level and spells are the caller's.
  EXPECT_EQ(u.SlotHP, 5);
  EXPECT_EQ(u.SlotLevel, 3);
  EXPECT_EQ(u.SlotSpells[2], 4);
}

TEST_F(EnemyTable, HalvesOfTheLastBossChangeCodesWithTheBossKind) {
  // A marker value: types 90 and 91 leave the reward code alone, so it is still there after all
  // four loads.
  Game.EnemyRewardCode = 77;
  Game.BossKind = 17;
  Load(90, 10, true);
  EXPECT_EQ(Game.EnemyActions, Codes("0200910", "0200911", "0201010"));
  Game.BossKind = 18;
  Load(90, 10, true);
  EXPECT_EQ(Game.EnemyActions, Codes("0201312", "0201312", "0201312"));
  Load(91, 10, true);
  EXPECT_EQ(Game.EnemyActions, Codes("0201411", "0201411", "0201411"));
  // With neither 17 nor 18 as boss kind, type 91 gets three different codes instead of one
  // repeated three times.
  Game.BossKind = 0;
  Load(91, 10, true);
  EXPECT_EQ(Game.EnemyActions, Codes("23012", "0201312", "0201411"));
  EXPECT_EQ(Game.EnemyRewardCode, 77);
}

TEST_F(EnemyTable, TypesOutsideTheTableEmptyTheSlotButKeepTheCodes) {
  for (int type : {93, -1}) {
    // A valid load first, so there is something to empty. The second load clears name, battle
    // values, resistances, experience and gold, while the HP of 4 and the codes of type 1 survive.
    Load(1);
    Game.Units[10].SlotHP = 4;
    Load(type);
    const TUnitSlot& u = Game.Units[10];
    EXPECT_EQ(u.SlotName, "") << type;
    EXPECT_EQ(u.SlotMaxHP + u.SlotAttack + u.SlotDefence + u.SlotMagic + u.SlotMove + u.SlotKind, 0);
    EXPECT_EQ(Game.ElementResist[10], "");
    EXPECT_EQ(Game.StatusResist[10], "");
    EXPECT_EQ(Game.EnemyExp[10] + Game.EnemyGold[10], 0);
    EXPECT_EQ(u.SlotHP, 4);
    EXPECT_EQ(Game.EnemyActions, Codes("01000", "01000", "0200405")) << type;
    EXPECT_EQ(Game.EnemyRewardCode, 19);
  }
}

TEST_F(EnemyTable, TypeZeroDoesNothing) {
  FillSlot10();
  Load(6, 10, true);
  const TUnitSlot before = Game.Units[10];
  // Unlike -1, which empties the slot, 0 returns with everything untouched, including the reward
  // code left by type 6.
  Load(0);
  EXPECT_TRUE(SlotFields(Game.Units[10]) == SlotFields(before));
  EXPECT_EQ(Game.EnemyExp[10], 11);
  EXPECT_EQ(Game.EnemyRewardCode, -14);
}

TEST_F(EnemyTable, SlotsWithoutBattleValuesAreNeverWritten) {
  // The codes do not belong to a slot, so they are set even when the acting slot takes no battle
  // values. 20 and 49 are real entries of Units and can be checked afterwards; 99 and -1 lie
  // outside it.
  for (int slot : {20, 49, 99, -1}) {
    Load(1, slot);
    EXPECT_EQ(Game.EnemyActions[2], "0200405") << slot;
  }
  EXPECT_EQ(Game.Units[20].SlotMaxHP, 0);
  EXPECT_EQ(Game.Units[49].SlotName, "");
}

TEST_F(EnemyTable, StoryLowersTheLastBossExperience) {
  Load(89);
  EXPECT_EQ(Game.EnemyExp[10], 65536);
  Game.ScenarioVars[606] = 1;
  // Loads into another slot, so the lower value cannot be mistaken for one left by the first load.
  Load(89, 11);
  EXPECT_EQ(Game.EnemyExp[11], 30000);
}

TEST_F(EnemyTable, NamesKeepTheirCp932Specials) {
  Load(37);
  // Compares raw bytes, because names are held in CP932, where this character takes two bytes.
  EXPECT_EQ(LastChar(Game.Units[10].SlotName), "\x87\x57") << "the NEC Roman numeral four";
}

// --- action codes -----------------------------------------------------------

TEST(EnemyActionCode, ReadsCommandParameterAndLevel) {
  struct Case {
    const char* code;
    bool ok;
    int command, param, tt;
  };
  // A code is two digits of command, three of parameter and, optionally, two of level selector:
  // "0201312" reads as 02, 013, 12. Only lengths 5 and 7 are accepted, and signs, spaces and
  // letters are refused.
  const Case cases[] = {
      {"01000", true, 1, 0, 0},     {"0200405", true, 2, 4, 5},   {"19014", true, 19, 14, 0},
      {"0201312", true, 2, 13, 12}, {"01100", true, 1, 100, 0},   {"", false, 0, 0, 0},
      {"0100", false, 0, 0, 0},              {"010000", false, 0, 0, 0},            {"02004a5", false, 0, 0, 0},
      {"020040500", false, 0, 0, 0},         {"-1000", false, 0, 0, 0},             {" 1000", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto action = ParseEnemyActionCode(c.code);
    // Stops the test on a mismatch, because the lines below dereference the optional.
    ASSERT_EQ(action.has_value(), c.ok) << c.code;
    if (!c.ok) continue;
    EXPECT_EQ(action->Command, c.command) << c.code;
    EXPECT_EQ(action->Param, c.param) << c.code;
    EXPECT_EQ(action->LevelSelector, c.tt) << c.code;
  }
}

TEST(EnemyActionCode, LevelSelectorIsAPowerOfTwo) {
  // Selector n above 0 means 2 to the power n - 1, so 5 gives 16 and 13 gives 4096; 0 gives no
  // level.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 16}, {10, 512}, {13, 4096}};
  for (auto [tt, level] : cases) EXPECT_EQ(EnemySpellLevelOf(tt), level) << tt;
}

// What an enemy may do, as the battle's action choice and its routines read it.
bool IsSoundEnemyAction(std::string_view code) {
  const auto a = ParseEnemyActionCode(code);
  if (!a) return false;
  // The length has to be looked at separately, because a five-digit code and one ending in 00 both
  // parse to selector 0.
  const bool seven = code.size() == 7;
  switch (a->Command) {
    case 1:  // attack; the parameter is the number of critical tries
      return !seven && a->Param <= 100;
    case 2:  // magic at a level 1..4096
      return seven && IsSpellId(a->Param) && a->LevelSelector >= 1 && a->LevelSelector <= kSpellLevelCount;
    case 5: case 7: case 15: case 16: case 17: case 21: case 26:
      // These commands take no parameter, so their three digits must be 000.
      return !seven && a->Param == 0;
    case 19:  // the boss area attacks 3..14
      return !seven && a->Param >= 3 && a->Param <= 14;
    case 23: {  // the enemy skills with a row of their own
      // 11 is left out on purpose of the check, so 23011 is refused although it parses.
      static const std::set<int> skills = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};
      return !seven && skills.count(a->Param) == 1;
    }
    default:
      // A command new to the table fails here until it gets a case of its own.
      return false;
  }
}

// The action choice draws again for these while their condition holds; a row
// needs one code it always keeps, or the draw could repeat for ever.
bool MayBeRedrawn(std::string_view code) {
  const auto a = ParseEnemyActionCode(code);
  // A code that does not parse counts as kept; the grammar check reports it instead.
  return a && ((a->Command == 2 && (a->Param == 1 || a->Param == 5 || a->Param == 6)) ||
               (a->Command == 23 && a->Param == 6));
}

TEST(EnemyRows, EveryActionCodeFollowsTheGrammar) {
  int type = 0;
  for (const EnemyRow& row : EnemyRows()) {
    // Types are the row positions counted from 1, so inserting a row would shift every later type.
    ++type;
    bool keeps_one = false;
    for (std::string_view code : row.Actions) {
      EXPECT_TRUE(IsSoundEnemyAction(code)) << "type " << type << ": " << code;
      keeps_one = keeps_one || !MayBeRedrawn(code);
    }
    EXPECT_TRUE(keeps_one) << "type " << type;
  }
}

TEST(EnemyRows, EveryRowHasTheShapeOfTheTable) {
  // These types, and no others, have Move 0 and at least 20000 experience. The comparisons below
  // work both ways: an unlisted row with Move 0 fails just like a listed one that moves.
  const std::set<int> large_bosses = {17, 24, 34, 35, 40, 55, 61, 73, 74, 75, 84, 89};
  auto digits_of = [](std::string_view s, size_t n) {
    return s.size() == n && s.find_first_not_of("0123") == std::string_view::npos;
  };
  int type = 0;
  int with_gold = 0;
  for (const EnemyRow& row : EnemyRows()) {
    ++type;
    // Adds the type number to each failure message, as most checks below do not print it.
    SCOPED_TRACE(type);
    EXPECT_FALSE(row.Name.empty());
    EXPECT_GE(row.Reward, -31);
    EXPECT_LE(row.Reward, 20);
    for (int v : {row.Attack, row.Defence, row.Magic}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 65535);
    }
    if (row.Gold > 0) ++with_gold;
    // Types 90 and 91 carry no HP, picture or experience, so the remaining checks would fail for
    // them.
    if (type == 90 || type == 91) {
      EXPECT_EQ(row.HP + row.Picture + row.Exp, 0);
      continue;
    }
    EXPECT_GT(row.HP, 0);
    EXPECT_TRUE(digits_of(row.Element, 6)) << row.Element;
    EXPECT_TRUE(digits_of(row.Status, 5)) << row.Status;
    const bool boss = large_bosses.count(type) == 1;
    EXPECT_EQ(row.Move == 0, boss);
    EXPECT_EQ(row.Exp >= 20000, boss);
    EXPECT_EQ(row.Picture == 0, type == 73 || type == 74);
    EXPECT_LE(row.Picture, 999);
  }
  EXPECT_EQ(type, kEnemyTypeMax);
  EXPECT_LT(with_gold, kEnemyTypeMax / 2) << "most types give no gold";
}

}  // namespace
