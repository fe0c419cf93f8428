#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/saves/save_ports.h"
#include "platform/temp_dir.h"

namespace k3test {

// A fresh game in an empty temporary game folder, with every hook of the save
// files recorded in one log ("line <text>", "box <text>", "music <n>",
// "confirm", "terminate", "sea", "screen", "resume <record>", "after"; texts in
// UTF-8) and the wall clock fixed.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh game whose party sprites are not loaded (there are no pictures here).
  void FreshGame();
  std::string Path(const std::string& name) const { return dir_.File(name); }
  // The names in the game folder, sorted.
  std::vector<std::string> Files() const;
  // Stores a plain save text under `name`, masked as the game stores it.
  void WriteStored(const std::string& name, const std::string& plain) const;
  // The unmasked bytes of a stored file (filler included).
  std::string Plain(const std::string& name) const;
  // The file's lines ended by CR LF, up to and including "End".
  std::vector<std::string> Lines(const std::string& name) const;
  // How many times an entry of the log occurs.
  int Count(const std::string& entry) const;
  // Records in `sprites` the party sprites the load asks the field for ("slot:code").
  void RecordSprites();

  TempDir dir_;
  std::vector<std::string> log;
  std::vector<std::string> sprites;
  plat::LocalDateTime now{2024, 2, 1, 9, 5};
  // What the slot panel answers (1..99 a slot, 999 back, 0 quitting).
  int panel_answer = 999;
  // Runs while the panel is up, before it answers (a file changes meanwhile).
  std::function<void()> while_panel_open;
  std::vector<SlotPanelUse> panel_uses;
  SaveSlotList last_list;

 private:
  std::string old_game_dir_;
};

// A game unlike the start state in every saved field: three members and the
// whole reserve with their kinds, levels, equipment, spares and spells; a full
// bag; every scenario variable; the live values that travel in scenario
// variables; money, battle order, open places and summons. The derived values
// (names, maxima, effective spells) are what set-up gives, and the live values
// stand in their scenario variables already.
void MakeDistinctiveGame();

// Everything of the game a save carries or a load derives, one value an
// entry, to compare two games.
std::vector<std::string> GameSnapshot();
// The first entry where two snapshots differ, described; empty when they agree.
std::string SnapshotDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace k3test
