#pragma once
#include <span>

#include "platform/scope_guard.h"

// Item synthesis: two items from the bag become one, looked up in a fixed recipe
// table, with a plus level made of the ingredients' plus levels and ranks.

struct SynthesisRecipe {
  int First = 0;
  int Second = 0;
  int Result = 0;
};

// The ordinary recipes, ordered by first and then second ingredient. The light
// sword's row is not among them: it takes any second ingredient (FindRecipe).
std::span<const SynthesisRecipe> SynthesisRecipes();

// The result of the recipe for the two ingredients in this order, 0 for none.
int FindRecipe(int first, int second);

// Combines two items, the recipe's order given first and then swapped. Reads
// Tables.SynthBonusA/B and SynthRankA/B (A the first ingredient); returns the
// result item and sets Tables.SynthResultPlus (at most 999) and Tables.SynthOrder
// (1 found in the order given, 2 not).
int SynthesizeItems(int first, int second);

// While one of these lives, AddEquipBonus writes plus levels as "＋" with
// full-width digits (the synthesis captions). Leaving the scope switches it back
// however the scope ends, so an abandoned screen never leaves it on; the order
// result of the last lookup is spent by then and 0 stays behind.
class FullWidthPlusTexts {
 public:
  [[nodiscard]] FullWidthPlusTexts();

 private:
  plat::RestoreOnExit<int> guard_;
};
