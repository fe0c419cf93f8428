/*
 * Loads a save in three steps: read and parse the whole file, commit it to the game state, then
 * resume the story. Nothing in the game state changes until parsing has succeeded, so a broken
 * file leaves the running game alone. Commit copies the record and rebuilds what is derived from
 * it; Resume restores sound, sprites and screen and runs the story before LoadSaveFile returns.
 * Game.DataOnlyLoad at 1 stops after the commit.
 */
#include <algorithm>
#include <string>

#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_header.h"
#include "data/saves/save_ports.h"
#include "data/saves/save_record.h"
#include "data/saves/save_slots.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "data/text_format.h"

namespace {

constexpr int kSecondPartStartPlace = 100;
constexpr int kSecondPartStartRecord = 3;

std::optional<SaveRecord> ReadWholeSave(const std::string& path) {
  const auto bytes = ReadSaveFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParseSaveText(UnmaskSaveBytes(*bytes));
}

// The story may set the party index past the unit table; the members end there.
int LastLoadedMember() { return std::min<int>(Game.PartyLast, kUnitSlotCount - 1); }

void RebuildSavedSlots() {
  // Runs after the record is committed, since it works on the loaded members.
  for (int s = 0; s <= LastLoadedMember(); ++s) RecalcMemberMagic(s);
  for (int i = 0; i < kSavedSlotCount; ++i) SetupCharacter(SavedSlotNumber(i));
}

void Commit(const SaveRecord& record, const SaveHeader& header) {
  Game.SecondPartMode = 0;
  save_ports::LeaveSeaView();
  Game.OnSeaMap = 0;
  // Starts at 0 and is raised to 1 below when the loaded variables ask for it, so the previous
  // game's value cannot survive.
  Game.ReserveMode = 0;
  Game.JustLoaded = 1;
  if (Game.DataOnlyLoad != 1) save_ports::PlayMusic(0);
  Game.HeaderMarker = HeaderMarkerDigit(header).value_or(0);
  CommitSaveRecord(record);
  RebuildSavedSlots();
  // Read after CommitSaveRecord, so these are the variables of the save and not of the game it
  // replaced.
  const auto& v = Game.ScenarioVars;
  if (v[sv::SecondPartyTravels] == 1 && v[sv::ReserveJoinsSecondParty] == 1) Game.ReserveMode = 1;
}

void Resume(const SaveRecord& record, const SaveHeader& header) {
  auto& v = Game.ScenarioVars;
  // Replaces the saved setting with what this machine can play.
  v[sv::MusicOn] = save_ports::MusicFormatIsNone() ? 0 : 1;
  // The test switches are never carried by a save.
  for (int i = sv::SwitchAutoWin; i <= sv::LastTestSwitch; ++i) v[size_t(i)] = 0;
  // A save at place 100 starts the second part: it resumes at record 3, whatever record it was
  // saved with.
  if (HeaderPlace(header) == kSecondPartStartPlace) Game.ResumeRecord = kSecondPartStartRecord;
  // Sprites are loaded before the data-only return below, so such a save gets them too.
  for (int s = 0; s <= LastLoadedMember(); ++s)
    save_ports::LoadMemberSprites(s, FormatCode3(Game.Units[size_t(s)].SlotKind));
  // A save whose header numbers are both negative carries data only.
  if (record.Stamp < 0 && record.Info < 0) return;
  save_ports::PrepareResumeScreen();
  save_ports::ShowMessageLine("データロード中"_sj);
  ScanSaveSlots();
  save_ports::PlayMusic(v[sv::FieldMusic]);
  // The story runs inside this call, so AfterResume is reached once it has come back.
  save_ports::ResumeStory(Game.ResumeRecord);
  save_ports::AfterResume();
}

}  // namespace

LoadResult LoadSaveFile(int slot) {
  // Checked before the file is looked for, so a cancelled list never leads to the missing-file
  // box, which ends the game.
  if (Saves.LoadFromMenu == 1) return LoadResult::Skipped;
  if (save_ports::QuitRequested()) return LoadResult::Quit;
  const auto path = FindSaveSlotFile(slot);
  if (!path) {
    save_ports::ErrorBox("ゲームファイルが足りません。\r終了します。"_sj);
    save_ports::TerminateGame();
    return LoadResult::Missing;
  }
  const std::optional<SaveRecord> record = ReadWholeSave(*path);
  if (!record) {
    save_ports::ShowMessageLine("セーブファイルが壊れています。"_sj);
    return LoadResult::Broken;
  }
  // Built from the numbers already parsed, so the file is not read a second time.
  const SaveHeader header = HeaderOfLines(record->Stamp, record->Info);
  Commit(*record, header);
  if (Game.DataOnlyLoad != 1) Resume(*record, header);
  return LoadResult::Loaded;
}
