/*
 * Writes saves into their slot files and reports success as a bool. WriteSaveFile captures the
 * running game, while ResaveLastSaveForEnding first loads the last written slot and stores it
 * again with one more flag set. Both refresh the variable copies before capturing and finish in
 * StoreSave, which masks the text and replaces the file.
 */
#include "data/saves/save_file.h"

#include <string>

#include "data/saves/save_files.h"
#include "data/saves/save_header.h"
#include "data/saves/save_ports.h"
#include "data/saves/save_record.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/scope_guard.h"

namespace {

bool StoreSave(int slot, const std::string& plain) {
  try {
    plat::ReplaceFileAtomically(SaveSlotPathForWrite(slot), MaskSaveBytes(plain));
    return true;
  } catch (const plat::RuntimeError&) {
    // Only plat::RuntimeError becomes a false result; other exceptions pass through to the caller.
    return false;
  }
}

std::optional<int> CurrentSaveInfo() {
  return SaveInfoOf(Game.SaveVersion, Game.Units[0].SlotLevel, Game.HeaderMarker, Game.CurrentPlace);
}

}  // namespace

bool WriteSaveFile(int slot) {
  if (!IsSaveSlot(slot)) return false;
  auto& v = Game.ScenarioVars;
  // Set before the capture so the file itself carries the flag, which ResaveLastSaveForEnding
  // requires.
  if (v[sv::SecondPartDone] == 1) v[sv::SavedAfterSecondPart] = 1;
  const int stamp = SaveStampOf(save_ports::LocalNow());
  const std::optional<int> info = CurrentSaveInfo();
  bool stored = false;
  if (info) {
    CopyLiveValuesIntoVars();
    stored = StoreSave(slot, FormatSaveText(CaptureSaveRecord(stamp, *info)));
  }
  if (!stored) {
    save_ports::ShowMessageLine(std::to_string(slot) + "番にセーブできませんでした。"_sj);
    return false;
  }
  ScanSaveSlots();
  save_ports::ShowMessageLine(std::to_string(slot) + "番にセーブしました。"_sj);
  // Reached only after a successful write, so a failed save leaves the previous slot as the one to
  // re-save.
  Game.LastSaveSlot = slot;
  return true;
}

bool ResaveLastSaveForEnding() {
  auto& v = Game.ScenarioVars;
  const int slot = Game.LastSaveSlot;
  if (v[sv::SecondPartDone] != 1 || v[sv::EndingResaved] != 0 || slot == 0 || v[sv::SavedAfterSecondPart] != 1)
    return false;
  Game.DataOnlyLoad = 1;
  const LoadResult loaded = [slot] {
    // The guard clears the flag on every way out of the lambda, exceptions included, before the
    // result is tested.
    plat::OnScopeExit done([] { Game.DataOnlyLoad = 0; });
    return LoadSaveFile(slot);
  }();
  if (loaded != LoadResult::Loaded) return false;
  // Set after the load, since committing a record replaces all scenario variables. It also makes a
  // later call return early.
  v[sv::EndingResaved] = 1;
  const auto path = FindSaveSlotFile(slot);
  const SaveHeader header = path ? ReadSaveHeader(*path) : SaveHeader{};
  if (IsBrokenHeader(header)) return false;
  CopyLiveValuesIntoVars();
  // The header numbers of the record are not used: lines 1 and 2 are the header's own texts.
  return StoreSave(slot, FormatSaveText(CaptureSaveRecord(0, 0), header.Stamp, header.Info));
}
