#include "data/saves/load_menu.h"

#include <optional>
#include <string>

#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_header.h"
#include "data/saves/save_ports.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"

namespace {

constexpr int kNothingLoaded = 999;
constexpr int kSecondPartStartPlace = 100;

// The player reads why, confirms, and the bar is cleared.
int Refuse(const std::string& why) {
  save_ports::ShowMessageLine(why);
  save_ports::WaitConfirm();
  save_ports::ShowMessageLine("");
  return kNothingLoaded;
}

// The reason a save cannot be loaded from this menu, or nothing.
std::optional<std::string> RefusalOf(const std::optional<std::string>& path) {
  if (!path) return "セーブファイルがありません。"_sj;
  const SaveHeader header = ReadSaveHeader(*path);
  if (IsBrokenHeader(header)) return "セーブファイルが壊れています。"_sj;
  const int place = HeaderPlace(header).value_or(0);
  if (place < kSecondPartStartPlace) return "このファイルは、翠の旅団記３ではロード出来ません。"_sj;
  if (Game.SecondPartMode == 1 && place != kSecondPartStartPlace)
    return "このファイルは後編開始用のファイルではありません。"_sj;
  return std::nullopt;
}

}  // namespace

int RunLoadGameMenu() {
  const int n = save_ports::RunSlotPanel(SlotPanelUse::Load, FillSaveSlotList());
  if (save_ports::QuitRequested()) return kNothingLoaded;
  // Back, or a line that holds no usable save, returns without a word.
  if (!IsSaveSlot(n) || Game.SaveSlotPlace[size_t(n)] == 0) return kNothingLoaded;
  if (const auto why = RefusalOf(FindSaveSlotFile(n))) return Refuse(*why);
  const int last_before = Game.LastSaveSlot;
  Game.LastSaveSlot = n;
  const LoadResult result = LoadSaveFile(n);
  if (result == LoadResult::Loaded) return n;
  Game.LastSaveSlot = last_before;
  // The load has shown why on the message bar.
  if (result == LoadResult::Broken) {
    save_ports::WaitConfirm();
    save_ports::ShowMessageLine("");
  }
  return kNothingLoaded;
}
