/*
 * Checks what LoadItem leaves in Game.CurrentItem and whether the static rows behind it are well
 * formed. The fixture resets the global game state before each of its tests, which then load ids
 * and read the shared record; several load item 2 first, so that leftovers can be told from fresh
 * values. The light sword's record also depends on a scenario variable, which has to be set before
 * the load. The plain TEST cases walk ItemRows and the other tables directly, checking ranges,
 * distinct names and the trip of their texts to CP932 and back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/enemies.h"
#include "data/tables/items.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "platform/encoding.h"
#include "shell/reset.h"

namespace {

class ItemTable : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  const TItemRecord& item() const { return Game.CurrentItem; }
};

TEST_F(ItemTable, IdZeroEmptiesTheRecord) {
  // Item 2 fills the record first, so the empty fields below must come from loading id 0 and not
  // from the reset in SetUp.
  LoadItem(2);
  LoadItem(0);
  EXPECT_EQ(item().Name, "");
  EXPECT_EQ(item().Note, "");
  // One sum stands for five zero checks. It could hide a nonzero field only if another were
  // negative, which the row test below rules out for the table.
  EXPECT_EQ(item().Attack + item().Defence + item().Magic + item().Move + item().Rank, 0);
  EXPECT_EQ(item().AddedSpell, (std::array<int, 3>{}));
  EXPECT_EQ(item().AddedSpellLevel, (std::array<int, 3>{}));
}

TEST_F(ItemTable, IdsWithoutAnItemKeepThePreviousRecordWithoutItsSpells) {
  // 109 is a gap between items 108 and 110, and 127 comes right after item 126; 1000 and -1 lie
  // far above and below the ids.
  for (int id : {109, 127, 1000, -1}) {
    LoadItem(2);
    LoadItem(id);
    EXPECT_EQ(ToUtf8(item().Name), "祈りの指輪") << id;
    EXPECT_EQ(ToUtf8(item().Note), "メリーの宝物") << id;
    EXPECT_EQ(item().Defence, 5) << id;
    EXPECT_EQ(item().Magic, 8) << id;
    EXPECT_EQ(item().Rank, 1) << id;
    // The spell pairs are emptied although the rest of the record stays, so clearing them must not
    // depend on finding a row.
    EXPECT_EQ(item().AddedSpell, (std::array<int, 3>{})) << id;
    EXPECT_EQ(item().AddedSpellLevel, (std::array<int, 3>{})) << id;
  }
}

TEST_F(ItemTable, LightSwordGrowsWithTheStory) {
  struct Case {
    int stage;
    const char* name;
    int attack, magic, move, spell12;
  };
  const Case cases[] = {
      {0, "光の剣", 108, 64, 2, 16},
      {1, "光の剣５１２式", 1200, 630, 3, 512},
      {2, "光の剣２０４８式", 1400, 880, 3, 2048},
  };
  for (const Case& c : cases) {
    // LoadItem reads the stage while it fills the record, so the variable has to be set before the
    // load.
    Game.ScenarioVars[sv::LightSwordStage] = c.stage;
    LoadItem(kLightSwordItem);
    EXPECT_EQ(ToUtf8(item().Name), c.name);
    EXPECT_EQ(item().Attack, c.attack) << c.name;
    EXPECT_EQ(item().Magic, c.magic) << c.name;
    EXPECT_EQ(item().Move, c.move) << c.name;
    // Index 1 is the second of the three spell pairs. Its spell stays 12 while its level follows
    // the stage: 16, 512, 2048.
    EXPECT_EQ(item().AddedSpell[1], 12) << c.name;
    EXPECT_EQ(item().AddedSpellLevel[1], c.spell12) << c.name;
    EXPECT_EQ(ToUtf8(item().Note), "アルテア専用");
    EXPECT_EQ(item().Rank, 0);
  }
  // An unknown stage only clears the spell pairs.
  LoadItem(2);
  Game.ScenarioVars[sv::LightSwordStage] = 3;
  LoadItem(kLightSwordItem);
  EXPECT_EQ(ToUtf8(item().Name), "祈りの指輪");
  EXPECT_EQ(item().AddedSpell[0], 0);
}

TEST_F(ItemTable, TellingRowsAsGiven) {
  struct Case {
    int id;
    const char* name;
    int attack, defence, magic, move;
    // Short lists are filled up with zeros, so {11} with {2} means spell 11 at level 2 followed by
    // two unused pairs.
    std::array<int, 3> spells, levels;
    const char* note;
    int rank;
  };
  const Case cases[] = {
      {1, "竹のほうき", 5, 0, 0, 0, {}, {}, "", 1},
      {9, "勇者の盾", 0, 35, 17, 0, {11}, {2}, "毒を防御します", 3},
      {61, "ＨＰブースター", 140, 60, 200, 5, {1}, {1024}, "全滅時に復活", 21},
      {67, "おみやげ用光の剣", 0, 0, 0, 0, {}, {}, "強そうに見える", 1},
      {108, "星の冠", 0, 850, 870, 10, {1, 5, 11}, {1024, 512, 512}, "全ての魔法防御", 21},
      {110, "エクスペリエンス", 0, 200, 200, 0, {}, {}, "経験値２倍", 20},
      {122, "魔法大全", 0, 420, 1260, 0, {2, 3, 4}, {2048, 2048, 2048}, "全魔法防御", 24},
      {124, "カクバクダン", 1400, 0, 1000, 0, {12}, {4096}, "", 24},
      {126, "カオティクス", 2400, 720, 860, 2, {}, {}, "ヴァレク専用", 25},
  };
  for (const Case& c : cases) {
    LoadItem(c.id);
    EXPECT_EQ(ToUtf8(item().Name), c.name) << c.id;
    EXPECT_EQ(item().Attack, c.attack) << c.id;
    EXPECT_EQ(item().Defence, c.defence) << c.id;
    EXPECT_EQ(item().Magic, c.magic) << c.id;
    EXPECT_EQ(item().Move, c.move) << c.id;
    EXPECT_EQ(item().AddedSpell, c.spells) << c.id;
    EXPECT_EQ(item().AddedSpellLevel, c.levels) << c.id;
    EXPECT_EQ(ToUtf8(item().Note), c.note) << c.id;
    EXPECT_EQ(item().Rank, c.rank) << c.id;
  }
}

TEST(ItemRows, EveryRowHasTheShapeOfTheTable) {
  std::set<std::string_view> names;
  int top_rank_items = 0;
  for (const ItemRow& row : ItemRows()) {
    SCOPED_TRACE(row.Id);
    EXPECT_TRUE(IsItemId(row.Id));
    EXPECT_FALSE(row.Name.empty());
    // insert reports false for a name already in the set, so a duplicate fails at the second row
    // that carries it.
    EXPECT_TRUE(names.insert(row.Name).second) << "names are distinct";
    EXPECT_GE(row.Attack, 0);
    EXPECT_GE(row.Defence, 0);
    EXPECT_GE(row.Magic, 0);
    EXPECT_GE(row.Move, 0);
    if (row.Id == kLightSwordItem) {
      EXPECT_EQ(row.Rank, 0);
    } else {
      EXPECT_GE(row.Rank, 1);
      EXPECT_LE(row.Rank, 25);
    }
    if (row.Rank == 25) ++top_rank_items;
    std::set<int> spells;
    for (const ItemSpell& s : row.Spells) {
      // Both sides are booleans: spell 0 with level 512 compares true with false and fails, while
      // 0 with 0 and 11 with 2 pass.
      EXPECT_EQ(s.Spell == 0, s.Level == 0) << "a pair is used whole or not at all";
      if (s.Spell == 0) continue;
      EXPECT_TRUE(IsSpellId(s.Spell)) << s.Spell;
      EXPECT_TRUE(IsSpellLevel(s.Level)) << s.Level;
      // The set is new for each row, so different rows may share a spell but one row may not name
      // it twice.
      EXPECT_TRUE(spells.insert(s.Spell).second) << "one level per spell";
    }
  }
  EXPECT_EQ(ItemRows().size(), 125u);
  EXPECT_EQ(top_rank_items, 1) << "rank 25 is item 126's alone";
  // With the count of one above, this pins the only rank 25 row to the end of the table.
  EXPECT_EQ(ItemRows().back().Rank, 25);
  EXPECT_FALSE(IsItemId(kItemIdNone));
}

// Every text of the tables must exist in CP932: a character outside it would
// turn into '?' in the game.
void ExpectConvertsExactly(std::string_view utf8) {
  std::string cp932;
  // The strict call fails on a character CP932 lacks; the trip back catches one that converts but
  // returns as something else.
  EXPECT_TRUE(plat::Utf8ToCp932Strict(utf8, cp932)) << utf8;
  EXPECT_EQ(plat::Cp932ToUtf8(cp932), utf8);
}

TEST(TableTexts, AllConvertToGameTextAndBack) {
  for (const ItemRow& row : ItemRows()) {
    ExpectConvertsExactly(row.Name);
    ExpectConvertsExactly(row.Note);
  }
  // The light sword's forms are kept in a table of their own, so walking ItemRows alone would not
  // cover their names.
  for (const ItemRow& row : LightSwordForms()) ExpectConvertsExactly(row.Name);
  for (const SpellRow& row : SpellRows()) {
    ExpectConvertsExactly(row.Name);
    ExpectConvertsExactly(row.Text);
  }
  for (const EnemyRow& row : EnemyRows()) ExpectConvertsExactly(row.Name);
  for (const CharacterKindRow& row : CharacterKindRows()) ExpectConvertsExactly(row.Name);
}

TEST_F(ItemTable, HalfWidthNotesStaySingleBytes) {
  LoadItem(29);
  // Half-width katakana take one byte each in CP932, so these four bytes are four characters; in
  // full width they would take eight.
  EXPECT_EQ(item().Note.substr(0, 4), "\xD3\xDD\xBD\xC0") << "ﾓﾝｽﾀ in half-width katakana";
  EXPECT_EQ(CharCount(item().Note), 10u);
}

}  // namespace
