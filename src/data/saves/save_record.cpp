/*
 * Moves the game state to and from the plain text of a save by way of a SaveRecord. Saving needs
 * CopyLiveValuesIntoVars first, then CaptureSaveRecord, then FormatSaveText. In the other
 * direction ParseSaveText returns a record only after its checks, and CommitSaveRecord writes it
 * into Game with no checks of its own. Formatting and parsing both walk the fields through
 * ForEachSaveLine.
 */
#include "data/saves/save_record.h"

#include <cstdint>

#include "data/saves/save_lines.h"
#include "data/tables/summons.h"

namespace {

constexpr int kPartySlots = 5;
constexpr int kPartySideSlots = 10;  // battle order entries name party-side slots 0..9
constexpr std::string_view kEndLine = "End";

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Only what no game can hold is refused. The story may place any kind, equip
// any item id and set any party index; the kind and item lookups answer every
// number and the party loops stop at the unit table, so those are taken as
// saved. The party index must fit its 16-bit field; battle order entries and
// summon numbers index the party side and the summon table and only ever hold
// values inside them.
bool IndexesAreValid(const SaveRecord& r) {
  // CommitSaveRecord narrows this value to int16_t; the check guarantees that the cast keeps it
  // unchanged.
  if (!InRange(r.PartyLast, INT16_MIN, INT16_MAX)) return false;
  for (int v : r.PartyOrder)
    if (!InRange(v, 0, kPartySideSlots - 1)) return false;
  // The upper bound is inclusive and 0 passes too, so entries run from 0 to kSummonCount.
  for (int n : r.SummonList)
    if (!InRange(n, 0, kSummonCount)) return false;
  return true;
}

// Copies field by field because a parsed record holds only defaults in the members that have no
// line; assigning the whole slot would wipe those members of the live unit. A new saved field must
// be added both here and in ForEachSaveLine.
void CommitSlot(TUnitSlot& unit, const TUnitSlot& saved) {
  unit.SlotHP = saved.SlotHP;
  unit.SlotMaxHP = saved.SlotMaxHP;
  unit.SlotMP = saved.SlotMP;
  unit.SlotMaxMP = saved.SlotMaxMP;
  unit.SlotAttack = saved.SlotAttack;
  unit.SlotDefence = saved.SlotDefence;
  unit.SlotMagic = saved.SlotMagic;
  unit.SlotLevel = saved.SlotLevel;
  unit.SlotExp = saved.SlotExp;
  unit.SlotKind = saved.SlotKind;
  unit.SlotEquip1 = saved.SlotEquip1;
  unit.SlotEquip2 = saved.SlotEquip2;
  unit.SlotEquip1Plus = saved.SlotEquip1Plus;
  unit.SlotEquip2Plus = saved.SlotEquip2Plus;
  unit.SlotSpare1 = saved.SlotSpare1;
  unit.SlotCostume = saved.SlotCostume;
  unit.SlotRosterState = saved.SlotRosterState;
  unit.SlotSpare2 = saved.SlotSpare2;
  unit.SlotSpare3 = saved.SlotSpare3;
  unit.SlotSpare4 = saved.SlotSpare4;
  // Spell ids start at 1, so element 0 is neither saved nor changed.
  for (size_t id = 1; id <= kSavedSpellIds; ++id) {
    unit.SlotSpellAux[id] = saved.SlotSpellAux[id];
    unit.SlotSpells[id] = saved.SlotSpells[id];
  }
}

// The inverse of CopyLiveValuesIntoVars; both must name the same pairs. The gauge of party slot 3,
// for example, comes from variable 245 + 3 = 248.
void TakeLiveValuesFromVars() {
  const auto& v = Game.ScenarioVars;
  Game.ShipX = v[sv::ShipXCopy];
  Game.ShipY = v[sv::ShipYCopy];
  Game.UnstableCount = v[sv::UnstableCountCopy];
  for (size_t i = 0; i < kPartySlots; ++i) Game.Units[i].SpecialGauge = v[sv::SpecialGaugeCopy + i];
  Game.BarrierCount = v[sv::BarrierCountCopy];
}

}  // namespace

// Must run before CaptureSaveRecord, which copies the variables as they are; otherwise the save
// carries outdated copies of these values.
void CopyLiveValuesIntoVars() {
  auto& v = Game.ScenarioVars;
  v[sv::UnstableCountCopy] = Game.UnstableCount;
  for (size_t i = 0; i < kPartySlots; ++i) v[sv::SpecialGaugeCopy + i] = Game.Units[i].SpecialGauge;
  v[sv::ShipXCopy] = Game.ShipX;
  v[sv::ShipYCopy] = Game.ShipY;
  v[sv::BarrierCountCopy] = Game.BarrierCount;
}

SaveRecord CaptureSaveRecord(int stamp, int info) {
  SaveRecord r;
  r.Stamp = stamp;
  r.Info = info;
  r.ResumeRecord = Game.ResumeRecord;
  r.PartyLast = Game.PartyLast;
  for (int i = 0; i < kSavedSlotCount; ++i) r.Slots[size_t(i)] = Game.Units[size_t(SavedSlotNumber(i))];
  r.Bag = Game.Bag;
  r.ScenarioVars = Game.ScenarioVars;
  r.Gold = Game.Gold;
  for (size_t i = 0; i < kSavedPartyOrder; ++i) r.PartyOrder[i] = Game.PartyOrder[i];
  r.VisitedPlaces = Game.VisitedPlaces;
  r.SummonList = Game.SummonList;
  return r;
}

std::string FormatSaveText(const SaveRecord& record) {
  std::string text;
  text.reserve(kSaveLineCount * 6);
  ForEachSaveLine(record, [&text](int value) {
    text += std::to_string(value);
    text += "\r\n";
  });
  text += kEndLine;
  text += "\r\n";
  return text;
}

std::string FormatSaveText(const SaveRecord& record, const std::string& stamp_line, const std::string& info_line) {
  const std::string text = FormatSaveText(record);
  const size_t second_end = text.find("\r\n", text.find("\r\n") + 2);
  return stamp_line + "\r\n" + info_line + text.substr(second_end);
}

std::optional<SaveRecord> ParseSaveText(std::string_view plain) {
  SaveRecord r;
  SaveLineReader lines(plain);
  bool ok = true;
  ForEachSaveLine(r, [&](int& value) {
    // ForEachSaveLine cannot be stopped early, so after the first missing or malformed line the
    // remaining calls do nothing.
    if (!ok) return;
    const auto line = lines.Next();
    const auto number = line ? ParseSaveNumber(*line) : std::nullopt;
    if (number) {
      value = *number;
    } else {
      ok = false;
    }
  });
  // The closing line is read only when all numbers parsed. A text that ends too soon fails here as
  // well, since an absent line does not equal "End".
  if (!ok || lines.Next() != kEndLine || !IndexesAreValid(r)) return std::nullopt;
  return r;
}

void CommitSaveRecord(const SaveRecord& r) {
  Game.ResumeRecord = r.ResumeRecord;
  Game.PartyLast = int16_t(r.PartyLast);
  for (int i = 0; i < kSavedSlotCount; ++i) CommitSlot(Game.Units[size_t(SavedSlotNumber(i))], r.Slots[size_t(i)]);
  Game.Bag = r.Bag;
  Game.ScenarioVars = r.ScenarioVars;
  // Must follow the assignment of the variables, or the ship, gauges and counts would be taken
  // from the game that was running before.
  TakeLiveValuesFromVars();
  Game.Gold = r.Gold;
  for (size_t i = 0; i < kSavedPartyOrder; ++i) Game.PartyOrder[i] = uint8_t(r.PartyOrder[i]);
  Game.VisitedPlaces = r.VisitedPlaces;
  Game.SummonList = r.SummonList;
}
