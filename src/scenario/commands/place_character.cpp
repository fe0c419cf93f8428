/*
 * Fills one unit slot with a character, or with a placeholder when the kind is 0. A character
 * takes its values from Game.KD and starts with full HP and MP; only slots 0 to 4 also get sprites
 * loaded and list rows cleared.
 */
#include "scenario/commands/place_character.h"

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "scenario/field/field_sprites.h"

namespace {

constexpr int kLastPartySlot = 4;

// The slot's equipment, experience and spells keep their former values.
void PlacePlaceholder(TUnitSlot& unit) {
  unit.SlotName = kPlaceholderSlotName;
  unit.SlotLevel = 1;
  unit.SlotHP = -1;
  unit.SlotMaxHP = 1;
}

void TakeTemplate(TUnitSlot& unit) {
  const TCharTemplate& kd = Game.KD;
  unit.SlotName = kd.Name;
  unit.SlotLevel = kd.Level;
  unit.SlotEquip1 = kd.Equip1;
  unit.SlotEquip2 = kd.Equip2;
  unit.SlotEquip1Plus = kd.Equip1Plus;
  unit.SlotEquip2Plus = kd.Equip2Plus;
  unit.SlotExp = kd.Exp;
}

void ResetPartyOrder() {
  for (size_t i = 0; i < Game.PartyOrder.size(); ++i) Game.PartyOrder[i] = uint8_t(i);
}

// The remembered list rows live in the scenario variables, one per party slot only.
void ForgetListRows(int slot) {
  Game.ScenarioVars[size_t(sv::LastSummonRow + slot)] = 0;
  Game.ScenarioVars[size_t(sv::LastMagicRow + slot)] = 0;
}

}  // namespace

bool PlaceCharacter(int slot, int kind, const std::string& picture_code) {
  if (!IsUnitSlot(slot)) return false;
  TUnitSlot& unit = Game.Units[size_t(slot)];
  unit.SlotKind = kind;
  if (kind == 0) {
    PlacePlaceholder(unit);
    return true;
  }
  TakeTemplate(unit);
  SetupCharacter(slot);
  // SetupCharacter sets the maxima, so filling up has to come after it.
  unit.SlotHP = unit.SlotMaxHP;
  unit.SlotMP = unit.SlotMaxMP;
  unit.SlotSpells = Game.KD.SpellPreset;
  const bool in_party = slot <= kLastPartySlot;
  if (in_party) LoadMemberSprites(slot, picture_code);
  // Reserve slots reach this too: filling slot 20 also puts the party back in order 0, 1, 2 and so
  // on.
  ResetPartyOrder();
  if (in_party) ForgetListRows(slot);
  // Comes after the spells and equipment are set, since the magic follows from both.
  RecalcMemberMagic(slot);
  return true;
}
