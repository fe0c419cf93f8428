/*
 * Builds the save list from the headers of the slot files. ScanSaveSlots turns each header into a
 * caption and a place code cached in Game, raising progress flags in the scenario variables on the
 * way. FillSaveSlotList compares the cache with the files present, rescans on a mismatch and
 * formats the lines. An empty caption means no file, so even an unusable save gets a caption text.
 */
#include "data/saves/save_slots.h"

#include <string>

#include "data/saves/place_names.h"
#include "data/saves/save_header.h"
#include "data/saves/save_files.h"
#include "data/saves/save_lines.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "data/text.h"

namespace {

constexpr int kOldFormatStampMax = 999999;
constexpr int kSecondPartFirstPlace = 100;
constexpr int kLateSecondPartAfter = 110;

std::string StampPart(const SaveHeader& h, size_t from) { return h.Stamp.substr(from, 2); }

// Pads levels to four characters so the place names line up: 5 gets three blanks, 42 two and 100
// one.
std::string LevelText(int level) {
  const char* blanks = level < 10 ? "   " : level < 100 ? "  " : " ";
  return blanks + std::to_string(level);
}

std::string ShownPlaceName(int place) {
  if (Game.SecondPartMode != 1) return PlaceName(place);
  if (place == kSecondPartFirstPlace) return "○前編終了＜＞後編開始"_sj;
  return "×"_sj + PlaceName(place);
}

// Flags are only raised here, never lowered, so they outlast the save that caused them. Place 110
// raises the second-part flag alone; 111 raises the late one too.
void RaiseProgressFlags(int marker, int place) {
  auto& v = Game.ScenarioVars;
  if (marker == 1) v[sv::MarkedSaveSeen] = 1;
  if (place >= kSecondPartFirstPlace) v[sv::SecondPartSaveSeen] = 1;
  if (v[sv::LateSecondPartSaveSeen] == 0 && place > kLateSecondPartAfter) v[sv::LateSecondPartSaveSeen] = 1;
}

// A stamp above 999999 has at least seven digits, which keeps StampPart's largest offset, 6,
// inside the string; substr throws past the end. 12312359 is shown as month 12, day 31, 23:59.
bool StampIsOldFormat(const SaveHeader& h) {
  const auto stamp = ParseSaveNumber(h.Stamp);
  return !stamp || *stamp <= kOldFormatStampMax;
}

struct SlotCaption {
  std::string Caption;
  int Place = 0;
};

SlotCaption CaptionOfHeader(const SaveHeader& h) {
  if (StampIsOldFormat(h)) return {" : 旧仕様のデータです。"_sj, 0};
  const auto level = HeaderLevel(h);
  const auto marker = HeaderMarkerDigit(h);
  const auto place = HeaderPlace(h);
  // Only the first character of Info is compared, so a match needs a one-digit SaveVersion.
  // Rejected headers return before any progress flag is raised.
  if (h.Info.substr(0, 1) != std::to_string(Game.SaveVersion) || !level || !marker || !place)
    return {" : Saveバージョンが違います。"_sj, 0};
  RaiseProgressFlags(*marker, *place);
  std::string caption = " [" + StampPart(h, 0) + "月"_sj + StampPart(h, 2) + "日"_sj + " " + StampPart(h, 4) + ":" +
                        StampPart(h, 6) + "] Lv" + LevelText(*level) + "　"_sj + ShownPlaceName(*place);
  return {std::move(caption), *place};
}

}  // namespace

void ScanSaveSlots() {
  RemoveStaleSaveTemporaries();
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    const auto path = FindSaveSlotFile(n);
    const SlotCaption slot = path ? CaptionOfHeader(ReadSaveHeader(*path)) : SlotCaption{};
    Game.SaveSlotCaption[size_t(n)] = slot.Caption;
    Game.SaveSlotPlace[size_t(n)] = slot.Place;
  }
}

SaveSlotList FillSaveSlotList() {
  bool stale = false;
  // Equality marks a mismatch: a file with an empty caption, or a caption without a file. A file
  // overwritten in place goes unnoticed here, which is why WriteSaveFile rescans itself.
  for (int n = 1; n <= kSaveSlotCount && !stale; ++n)
    stale = FindSaveSlotFile(n).has_value() == Game.SaveSlotCaption[size_t(n)].empty();
  if (stale) ScanSaveSlots();
  SaveSlotList list;
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    const std::string& caption = Game.SaveSlotCaption[size_t(n)];
    list.Lines[size_t(n - 1)] = std::string("File ") + (n <= 9 ? "0" : "") + std::to_string(n) +
                                (caption.empty() ? " : セーブデータが入っていません。"_sj : caption);
  }
  const int row = Saves.LastSaveListSlot;
  // Rows count from 0, so slot 7 is row 6; with the option off or a row outside 0..98, Selected
  // stays -1.
  if (Game.ScenarioVars[sv::OptRememberMagic] == 1 && row >= 0 && row < kSaveSlotCount) list.Selected = row;
  return list;
}
