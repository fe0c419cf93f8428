#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "data/state.h"

// Everything a save file holds, in the order of its lines. The reader parses a
// whole file into one of these and checks it before anything of the game's
// state changes.

inline constexpr int kSavedSlotCount = 35;   // unit slots 0..4 and 20..49
inline constexpr int kSavedSpellIds = 16;    // spell ids 1..16 of each slot
inline constexpr int kSaveLineCount = 5031;  // the closing "End" included
inline constexpr int kSavedPartyOrder = 5;

// The unit slot saved at position i (0..34): 0, 1, 2, 3, 4, 20, 21, ..., 49.
constexpr int SavedSlotNumber(int i) { return i < 5 ? i : i + 15; }

struct SaveRecord {
  int Stamp = 0;
  int Info = 0;
  int ResumeRecord = 0;
  int PartyLast = 0;
  std::array<TUnitSlot, kSavedSlotCount> Slots{};  // only the saved fields are used
  TItemBag Bag{};
  std::array<int, kScenarioVarCount> ScenarioVars{};
  int Gold = 0;
  std::array<int, kSavedPartyOrder> PartyOrder{};
  std::array<int, 100> VisitedPlaces{};
  std::array<int, 100> SummonList{};
};

// Calls `line` with every number of the record in the order of the file's
// lines 1 to 5030, so that writing and reading cannot disagree on the order.
template <typename Record, typename F>
void ForEachSaveLine(Record& r, F&& line) {
  line(r.Stamp);
  line(r.Info);
  line(r.ResumeRecord);
  line(r.PartyLast);
  for (auto& s : r.Slots) {
    for (auto* field : {&s.SlotHP, &s.SlotMaxHP, &s.SlotMP, &s.SlotMaxMP, &s.SlotAttack, &s.SlotDefence,
                        &s.SlotMagic, &s.SlotLevel, &s.SlotExp, &s.SlotKind, &s.SlotEquip1, &s.SlotEquip2,
                        &s.SlotEquip1Plus, &s.SlotEquip2Plus, &s.SlotSpare1, &s.SlotCostume,
                        &s.SlotRosterState, &s.SlotSpare2, &s.SlotSpare3, &s.SlotSpare4})
      line(*field);
  }
  for (auto& s : r.Slots) {
    for (size_t id = 1; id <= kSavedSpellIds; ++id) {
      line(s.SlotSpellAux[id]);
      line(s.SlotSpells[id]);
    }
  }
  for (size_t i = 0; i < kBagSize; ++i) {
    line(r.Bag.BagItem[i]);
    line(r.Bag.BagItemPlus[i]);
  }
  for (auto& v : r.ScenarioVars) line(v);
  line(r.Gold);
  for (auto& v : r.PartyOrder) line(v);
  for (auto& v : r.VisitedPlaces) line(v);
  for (auto& v : r.SummonList) line(v);
}

// Copies the live values that have no lines of their own into the scenario
// variables that carry them (ship position, unstable and barrier counts, the
// party's special gauges).
void CopyLiveValuesIntoVars();

// The current game as a save record (after CopyLiveValuesIntoVars), with the two header numbers.
SaveRecord CaptureSaveRecord(int stamp, int info);

// The plain text of a save: 5030 numbers and "End", each line ended by CR LF.
std::string FormatSaveText(const SaveRecord& record);
// The same with lines 1 and 2 written as the given header texts instead of
// the record's header numbers.
std::string FormatSaveText(const SaveRecord& record, const std::string& stamp_line, const std::string& info_line);

// Parses a plain save text (filler after the closing line is ignored). None
// unless it has exactly its 5030 number lines followed by "End", the party
// index fits its 16-bit field, and the battle order and the summon numbers
// stay inside the party side and the summon table. Any kind, item id, level
// or party index a game can hold reads back as written.
std::optional<SaveRecord> ParseSaveText(std::string_view plain);

// Puts a checked record into the game: the saved fields of the 35 slots, the
// bag, the scenario variables with the live values taken back out of them,
// money, battle order, open places and summons.
void CommitSaveRecord(const SaveRecord& record);
