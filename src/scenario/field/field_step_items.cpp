/*
 * Applies the per-step effects of equipped items from a table that pairs an item number with a
 * function changing the wearer's unit.
 */
#include "scenario/field/field_step_items.h"

#include <algorithm>

#include "data/state.h"
#include "data/tables/equipment.h"

namespace {

constexpr int kLastPartySlot = 4;

void HealHP(TUnitSlot& unit, int amount) { unit.SlotHP = std::min(unit.SlotHP + amount, unit.SlotMaxHP); }
// A wearer is worn down but never falls from walking.
void DrainHP(TUnitSlot& unit, int amount) { unit.SlotHP = std::max(unit.SlotHP - amount, 1); }
// The division drops the fraction: a SlotMaxMP of 57 gives back 5, one below 10 nothing.
void RestoreMP(TUnitSlot& unit) { unit.SlotMP = std::min(unit.SlotMP + unit.SlotMaxMP / 10, unit.SlotMaxMP); }

struct StepItem {
  int item;
  void (*apply)(TUnitSlot&);
};
// Effects add up in table order: with 71 and 72 both worn at 5 HP, the unit drops to 1, then heals
// to 17.
constexpr StepItem kStepItems[] = {
    {16, [](TUnitSlot& u) { HealHP(u, 1); }},   {38, [](TUnitSlot& u) { DrainHP(u, 1); }},
    {71, [](TUnitSlot& u) { DrainHP(u, 16); }}, {72, [](TUnitSlot& u) { HealHP(u, 16); }},
    {112, RestoreMP},
};

}  // namespace

void ApplyStepItemEffects() {
  const int last = std::clamp<int>(Game.PartyLast, 0, kLastPartySlot);
  for (int member = 0; member <= last; ++member) {
    TUnitSlot& unit = Game.Units[size_t(member)];
    for (const StepItem& s : kStepItems) {
      if (MemberHasItemEquipped(member, s.item)) s.apply(unit);
    }
  }
}
