/*
 * Answers who wears an item, applies plus levels to the loaded item and merges item spells into a
 * unit's own. The work on items goes through the shared Game.CurrentItem, so LoadItem must come
 * before AddEquipBonus, and RecalcMemberMagic replaces whatever record was loaded.
 */
#include "data/tables/equipment.h"

#include <algorithm>
#include <string>

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/items.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "data/text_format.h"

namespace {

constexpr int kPartySlots = 5;

bool IsEnemySlot(int slot) { return slot >= 10 && slot <= 19; }

void RaiseToItemSpells(std::array<int, kSpellSlots>& effective, int item) {
  LoadItem(item);
  const TItemRecord& record = Game.CurrentItem;
  for (size_t k = 0; k < 3; ++k) {
    // Unused pairs hold 0, and the upper bound protects the array index.
    const int spell = record.AddedSpell[k];
    if (spell <= 0 || spell >= kSpellSlots) continue;
    // An item can only raise a level: own 32 with item 16 stays 32.
    effective[size_t(spell)] = std::max(effective[size_t(spell)], record.AddedSpellLevel[k]);
  }
}

}  // namespace

bool MemberHasItemEquipped(int slot, int item) {
  if (!IsUnitSlot(slot) || IsEnemySlot(slot)) return false;
  const TUnitSlot& unit = Game.Units[size_t(slot)];
  return unit.SlotEquip1 == item || unit.SlotEquip2 == item;
}

bool AnyMemberHasItemEquipped(int item) {
  const int last = std::clamp<int>(Game.PartyLast, 0, kPartySlots - 1);
  for (int s = 0; s <= last; ++s)
    if (MemberHasItemEquipped(s, item)) return true;
  return false;
}

// Adds to the record in place, so a second call without a new LoadItem would add twice. Plus 3
// gives 15 to each value and 1 to move.
void AddEquipBonus(int plus) {
  TItemRecord& item = Game.CurrentItem;
  if (plus != 0) {
    const bool full_width = Tables.SynthOrder == kSynthOrderFullWidth;
    item.Name += full_width ? "＋"_sj : std::string("+");
    item.Name += full_width ? ToZenkakuDigits(plus) : std::to_string(plus);
  }
  item.Attack += 5 * plus;
  item.Defence += 5 * plus;
  item.Magic += 5 * plus;
  item.Move += plus / 2;
}

void RecalcMemberMagic(int slot) {
  if (!IsUnitSlot(slot)) return;
  TUnitSlot& unit = Game.Units[size_t(slot)];
  // Starting from the own spells drops what earlier equipment had added.
  unit.SlotSpellsEffective = unit.SlotSpells;
  RaiseToItemSpells(unit.SlotSpellsEffective, unit.SlotEquip1);
  RaiseToItemSpells(unit.SlotSpellsEffective, unit.SlotEquip2);
}
