/*
 * Relocates a character by copying its stored fields, rebuilding the derived ones at the
 * destination and then emptying the source. The order matters: setup needs the copied kind and
 * level, the effective spells need the copied spells and items, and the source is read until the
 * last step.
 */
#include "data/tables/move_character.h"

#include <cstdio>
#include <string>

#include "data/saves/save_ports.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/tables_state.h"

namespace {

constexpr int kPartySlots = 5;

// Pads with zeros: kind 6 gives "006".
std::string ThreeDigitCode(int kind) {
  char code[16];
  std::snprintf(code, sizeof code, "%03d", kind);
  return code;
}

// Leaves out what is set later: the name, growth and fighting values, HP, MP, gauge and spells.
void CopyRecord(TUnitSlot& to, const TUnitSlot& from) {
  to.SlotKind = from.SlotKind;
  to.SlotLevel = from.SlotLevel;
  to.SlotEquip1 = from.SlotEquip1;
  to.SlotEquip2 = from.SlotEquip2;
  to.SlotEquip1Plus = from.SlotEquip1Plus;
  to.SlotEquip2Plus = from.SlotEquip2Plus;
  to.SlotExp = from.SlotExp;
  to.SlotSpare1 = from.SlotSpare1;
  to.SlotCostume = from.SlotCostume;
  to.SlotRosterState = from.SlotRosterState;
  to.SlotSpare2 = from.SlotSpare2;
  to.SlotSpare3 = from.SlotSpare3;
  to.SlotSpare4 = from.SlotSpare4;
}

// Everything but the effective spell row, which the next recomputation rebuilds.
void ClearSource(TUnitSlot& unit) {
  const auto effective = unit.SlotSpellsEffective;
  unit = TUnitSlot{};
  unit.SlotSpellsEffective = effective;
}

}  // namespace

void MoveCharacter(int dest, int src, int refill) {
  // A move onto itself would copy the character and then clear it away.
  if (dest == src || !IsUnitSlot(dest) || !IsUnitSlot(src)) return;
  TUnitSlot& to = Game.Units[size_t(dest)];
  TUnitSlot& from = Game.Units[size_t(src)];
  CopyRecord(to, from);
  SetupCharacter(dest);
  if (refill == 1) {
    to.SlotHP = to.SlotMaxHP;
    to.SlotMP = to.SlotMaxMP;
  } else {
    // Set after SetupCharacter, which has only limited the destination's old HP and MP.
    to.SlotHP = from.SlotHP;
    to.SlotMP = from.SlotMP;
  }
  to.SpecialGauge = from.SpecialGauge;
  to.SlotSpellAux = from.SlotSpellAux;
  to.SlotSpells = from.SlotSpells;
  // Only the party slots 0 to 4 have their sprites loaded.
  if (dest < kPartySlots) save_ports::LoadMemberSprites(dest, ThreeDigitCode(to.SlotKind));
  // Any completed move puts the party order back to 0, 1, 2 and so on, even between reserve slots.
  for (int i = 0; i < int(Game.PartyOrder.size()); ++i) Game.PartyOrder[size_t(i)] = uint8_t(i);
  RecalcMemberMagic(dest);
  ClearSource(from);
}
