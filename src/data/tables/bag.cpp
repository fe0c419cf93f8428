#include "data/tables/bag.h"

#include <algorithm>

#include "data/state.h"
#include "data/tables/items.h"

void AddBagItem(int item, int plus) {
  // Script arguments and synthesis results enter the bag here: an id without an
  // item would show the previous lookup's record in every list.
  if (!IsItemId(item)) return;
  TItemBag& bag = Game.Bag;
  for (int i = 0; i < kBagSize; ++i) {
    if (bag.BagItem[size_t(i)] != 0) continue;
    bag.BagItem[size_t(i)] = item;
    bag.BagItemPlus[size_t(i)] = plus;
    return;
  }
}

bool BagHasRoom() { return std::ranges::find(Game.Bag.BagItem, 0) != Game.Bag.BagItem.end(); }

void PackBag() {
  TItemBag& bag = Game.Bag;
  for (size_t i = 0; i + 1 < size_t(kBagSize); ++i) {
    const bool free_here = bag.BagItem[i] == 0;
    const bool free_next = bag.BagItem[i + 1] == 0;
    if (free_here && free_next) return;
    if (free_here) {
      bag.BagItem[i] = bag.BagItem[i + 1];
      bag.BagItemPlus[i] = bag.BagItemPlus[i + 1];
      bag.BagItem[i + 1] = 0;
      bag.BagItemPlus[i + 1] = 0;
    }
  }
}
