/*
 * Checks how two items combine into one: the resulting item, its plus level and the order in which
 * the recipe was found. Combine fills the shared Tables fields and calls SynthesizeItems, which
 * returns the item and leaves the other two values in Tables. FindRecipe, the lookup for one given
 * order, is compared with the recipe table over the whole id range, and the table's own shape is
 * checked as well. The last test covers FullWidthPlusTexts, a guard object that switches the plus
 * texts of item names to full width while it lives.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/synthesis.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "platform/runtime_error.h"
#include "shell/reset.h"

namespace {

class Synthesis : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // Sets the ingredients up as the synthesis screen does (ranks from the item table).
  static int Combine(int first, int plus_a, int second, int plus_b) {
    // Both loads write the same Game.CurrentItem, so the first item's rank has to be saved before
    // the second is loaded.
    LoadItem(first);
    Tables.SynthRankA = Game.CurrentItem.Rank;
    LoadItem(second);
    Tables.SynthRankB = Game.CurrentItem.Rank;
    // SynthesizeItems is passed only the ids and takes ranks and plus levels from Tables, so all
    // four must be set before the call.
    Tables.SynthBonusA = plus_a;
    Tables.SynthBonusB = plus_b;
    return SynthesizeItems(first, second);
  }
};

TEST_F(Synthesis, ResultPlusLevelAndOrder) {
  struct Case {
    int first, plus_a, second, plus_b;
    // Order 1 means a recipe listed in the order given. Order 2 stands both for one found swapped
    // and for no recipe at all.
    int result, plus, order;
    const char* why;
  };
  // The plus level is the sum of both plus levels and a rank bonus. A new item takes the average
  // rank: 4 + 5 + 1 = 10 for items 1 and 8. If an ingredient comes back, the other one's rank
  // counts: 1 + 2 + 6 = 9 for 23 and 26. Without a recipe the average is used only while both plus
  // levels are 0; otherwise it is the other item's rank, as in 4 + 0 + 1 = 5 for 7 and 20.
  const Case cases[] = {
      {1, 0, 2, 0, 16, 1, 1, "recipe in the order given, average rank"},
      {2, 0, 1, 0, 16, 1, 2, "found only swapped"},
      {2, 0, 19, 0, 24, 3, 1, "listed both ways, one result"},
      {19, 0, 2, 0, 20, 3, 1, "listed both ways, the other result"},
      {4, 0, 2, 0, 8, 1, 1, "listed both ways, same result"},
      {1, 4, 8, 5, 12, 10, 1, "a new item: both plus levels and the average rank"},
      // A recipe that gives back an ingredient, found swapped: the rank bonus must
      // see the ingredients in the order of the call again.
      {11, 0, 6, 0, 11, 2, 2, "first comes out: the second's rank"},
      {6, 0, 11, 0, 11, 2, 1, "second comes out: the first's rank"},
      {23, 1, 26, 2, 23, 9, 2, "first comes out: 1 + 2 + rank 6"},
      {77, 0, 103, 0, 103, 17, 2, "second comes out: the first's rank 17"},
      {103, 0, 77, 0, 103, 17, 1, "first comes out: the second's rank 17"},
      {39, 5, 120, 2, 39, 31, 1, "light sword first: plus levels and the other's rank"},
      {120, 2, 39, 5, 39, 31, 2, "light sword second"},
      {39, 3, 39, 4, 39, 7, 1, "two light swords: average of rank 0"},
      {7, 0, 20, 0, 20, 3, 2, "no recipe: the better item, the average rank"},
      {20, 0, 7, 0, 20, 3, 2, "no recipe, better item first"},
      {1, 0, 7, 0, 1, 1, 2, "no recipe, a tie: the first"},
      {7, 0, 1, 0, 7, 1, 2, "no recipe, a tie the other way round"},
      {7, 4, 20, 0, 20, 5, 2, "no recipe with a plus level: the other's rank"},
      {20, 0, 7, 4, 20, 5, 2, "the same, better item first"},
      {50, 3, 88, 0, 88, 14, 2, "no recipe, plus 3 and rank 11"},
      {5, 1, 5, 1, 5, 4, 2, "the same item twice: both plus levels and the rank"},
      {1, 500, 2, 499, 16, 999, 1, "the plus level stops at 999"},
      {39, 999, 126, 999, 39, 999, 1, "far above the limit"},
      {7, 998, 20, 1, 20, 999, 2, "the limit without a recipe"},
  };
  for (int pair : {0, 1, 2}) {  // the no-recipe cases rely on these
    // The arrays pair up by index: 7 with 20, 1 with 7, 50 with 88. Both orders are checked, since
    // a recipe in either would turn these into recipe cases.
    const int a[] = {7, 1, 50}, b[] = {20, 7, 88};
    ASSERT_EQ(FindRecipe(a[pair], b[pair]), 0);
    ASSERT_EQ(FindRecipe(b[pair], a[pair]), 0);
  }
  for (const Case& c : cases) {
    // No case expects -7, so a call that failed to write the plus level cannot pass on the number
    // left by the case before.
    Tables.SynthResultPlus = -7;
    EXPECT_EQ(Combine(c.first, c.plus_a, c.second, c.plus_b), c.result) << c.why;
    EXPECT_EQ(Tables.SynthResultPlus, c.plus) << c.why;
    EXPECT_EQ(Tables.SynthOrder, c.order) << c.why;
  }
}

TEST_F(Synthesis, TheGivenRowsAreWhole) {
  const std::map<int, std::vector<std::pair<int, int>>> given = {
      {1, {{2, 16}, {6, 15}, {8, 12}}},
      {61, {{8, 107}, {17, 112}, {31, 108}, {43, 111}, {58, 106}, {69, 114}, {78, 115},
            {84, 113}, {92, 119}, {99, 116}, {103, 118}, {106, 120}, {108, 121}}},
      {126, {{28, 48}, {54, 3}, {56, 27}, {76, 92}, {92, 9}, {108, 8}, {121, 1}, {123, 2},
             {125, 56}}},
  };
  std::map<int, std::vector<std::pair<int, int>>> rows;
  for (const SynthesisRecipe& r : SynthesisRecipes())
    if (given.count(r.First)) rows[r.First].push_back({r.Second, r.Result});
  // Comparing whole vectors also pins the order of the recipes within a row and catches extra
  // ones, not just missing ones.
  EXPECT_EQ(rows, given);
}

TEST_F(Synthesis, LookupFindsEveryRecipeAndNothingElse) {
  std::map<std::pair<int, int>, int> table;
  for (const SynthesisRecipe& r : SynthesisRecipes()) table[{r.First, r.Second}] = r.Result;
  int found = 0;
  // Two ids beyond each end are included, to show that ids outside the table find nothing and do
  // no harm.
  for (int first = -2; first <= kItemIdMax + 2; ++first) {
    for (int second = -2; second <= kItemIdMax + 2; ++second) {
      const int result = FindRecipe(first, second);
      // As the first ingredient the light sword gives itself with any second id, even -2. It has
      // no rows in the table, so it stays out of the comparison and the count.
      if (first == kLightSwordItem) {
        EXPECT_EQ(result, kLightSwordItem) << second;
        continue;
      }
      const auto it = table.find({first, second});
      EXPECT_EQ(result, it == table.end() ? 0 : it->second) << first << " " << second;
      found += result != 0;
    }
  }
  // This equals the number of rows in the table, so a pair listed twice would make the count fall
  // short.
  EXPECT_EQ(found, 1545);
}

TEST_F(Synthesis, RecipeTableShape) {
  // The light sword is here because the lookup handles it by a rule instead of rows, and
  // kItemIdNone because it is no item.
  const std::set<int> no_row = {kLightSwordItem, 67, 71, 72, 97, 101, kItemIdNone};
  std::map<int, int> row_size;
  std::map<std::pair<int, int>, int> table;
  std::vector<std::pair<int, int>> gives_back;
  int higher = 0;
  // Each call overwrites Game.CurrentItem but returns the rank by value, so several calls can
  // stand in one expression.
  const auto rank = [](int id) {
    LoadItem(id);
    return Game.CurrentItem.Rank;
  };
  for (const SynthesisRecipe& r : SynthesisRecipes()) {
    ASSERT_TRUE(IsItemId(r.First) && !no_row.count(r.First)) << r.First;
    ASSERT_TRUE(IsItemId(r.Second)) << r.First << " " << r.Second;
    EXPECT_NE(r.Second, kLightSwordItem) << "the light sword takes anything, " << r.First;
    // Item 126 can be an ingredient but is never made, so results stop at 125.
    EXPECT_TRUE(IsItemId(r.Result) && r.Result <= 125) << r.First << " " << r.Second;
    EXPECT_NE(r.Result, kLightSwordItem) << r.First << " " << r.Second;
    ++row_size[r.First];
    table[{r.First, r.Second}] = r.Result;
    if (r.Result == r.First || r.Result == r.Second) gives_back.push_back({r.First, r.Second});
    higher += rank(r.Result) > std::max(rank(r.First), rank(r.Second));
  }
  EXPECT_EQ(SynthesisRecipes().size(), 1545u);
  EXPECT_EQ(row_size.size(), 119u) << "every item but the six without a row and the light sword";
  for (const auto& [first, size] : row_size) {
    EXPECT_GE(size, 3) << first;
    EXPECT_LE(size, 26) << first;
  }
  const std::vector<std::pair<int, int>> expected_back = {{6, 11}, {26, 23}, {103, 77}};
  EXPECT_EQ(gives_back, expected_back);
  int same = 0, different = 0;
  for (const auto& [pair, result] : table) {
    const auto back = table.find({pair.second, pair.first});
    // A pair listed both ways is met twice, so only the visit with the smaller id first counts.
    // For 2 and 19 that is {2, 19}, whose result 24 differs from the 20 of {19, 2}.
    if (pair.first > pair.second || back == table.end()) continue;
    (back->second == result ? same : different) += 1;
  }
  EXPECT_EQ(same, 7);
  EXPECT_EQ(different, 21);
  // This is a share of over 80 percent in whole numbers: with 1545 pairs, higher must be at least
  // 1237.
  EXPECT_GT(higher * 10, int(table.size()) * 8) << "most results outrank both ingredients";
}

TEST_F(Synthesis, FullWidthPlusTextsOnlyWhileTheGuardLives) {
  // Reloading item 1 restores its plain name, so the plus text of an earlier call is not carried
  // along.
  const auto name_with_plus = [] {
    LoadItem(1);
    AddEquipBonus(3);
    return ToUtf8(Game.CurrentItem.Name);
  };
  Combine(2, 0, 1, 0);  // leaves SynthOrder 2
  {
    FullWidthPlusTexts captions;
    EXPECT_EQ(name_with_plus(), "竹のほうき＋３");
    {
      FullWidthPlusTexts nested;
    }
    EXPECT_EQ(name_with_plus(), "竹のほうき＋３") << "a nested guard leaves it on";
  }
  // The guard leaves the order at 0 and does not bring back the 2 that Combine had set.
  EXPECT_EQ(Tables.SynthOrder, 0);
  EXPECT_EQ(name_with_plus(), "竹のほうき+3");

  try {
    FullWidthPlusTexts captions;
    // Unwinding destroys captions before the handler runs, so the state is already restored when
    // the empty catch block ends.
    throw plat::RuntimeError(plat::RuntimeError::Kind::Resource, "picture missing");
  } catch (const plat::RuntimeError&) {
  }
  EXPECT_EQ(Tables.SynthOrder, 0) << "an abandoned screen switches it off";
  EXPECT_EQ(name_with_plus(), "竹のほうき+3");
}

}  // namespace
