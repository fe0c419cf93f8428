/*
 * Checks what loading a slot does to the running game and what the ending's re-save does to the
 * file. Most tests write a distinctive game to slot 7, replace it with a fresh one and load it
 * back, then read the hook log for the order of events and the game's fields for the result. The
 * re-save tests instead change the running game after saving, so that values taken from the file
 * can be told from live ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/saves/save_fixture.h"
#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/saves/save_header.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "data/tables/tables_state.h"
#include "data/text_format.h"

namespace {

using Strings = std::vector<std::string>;

class SaveLoad : public k3test::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    RecordSprites();
  }
  // A distinctive game saved in slot 7, then a fresh game with an empty log.
  void SaveAndForget(void (*adjust)() = nullptr) {
    k3test::MakeDistinctiveGame();
    // Runs after the distinctive values are in place and before the write, so the adjustment ends
    // up in the file.
    if (adjust) adjust();
    ASSERT_TRUE(WriteSaveFile(7));
    FreshGame();
    RecordSprites();
    log.clear();
  }
};

TEST_F(SaveLoad, ALoadResumesTheStoryAtTheSavedRecord) {
  SaveAndForget();
  // Both modes start at 1, so the zeros expected below can only come from the load.
  Game.SecondPartMode = 1;
  Game.ReserveMode = 1;
  ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded);
  // The distinctive game gives these variables their number times 7 minus 3000, here -2916, so a
  // value read from the wrong place would differ.
  const int field_music = 12 * 7 - 3000;
  EXPECT_EQ(log, (Strings{"sea", "music 0", "screen", "line データロード中", "music " + std::to_string(field_music),
                          "resume 4321", "after"}));
  EXPECT_EQ(Game.SecondPartMode, 0);
  EXPECT_EQ(Game.ReserveMode, 0);
  EXPECT_EQ(Game.JustLoaded, 1);
  EXPECT_EQ(Game.HeaderMarker, 1);
  const auto kind = [](int s) { return FormatCode3(Game.Units[size_t(s)].SlotKind); };
  EXPECT_EQ(sprites, (Strings{"0:" + kind(0), "1:" + kind(1), "2:" + kind(2)}));
  // The debug switches never come back with a save; music follows this machine.
  for (int i = 48; i <= 58; ++i) EXPECT_EQ(Game.ScenarioVars[size_t(i)], 0) << i;
  // 47 and 59 border the cleared range 48 to 58; keeping -2671 and -2587 shows that the clearing
  // stops at its ends.
  EXPECT_EQ(Game.ScenarioVars[47], 47 * 7 - 3000);
  EXPECT_EQ(Game.ScenarioVars[59], 59 * 7 - 3000);
  EXPECT_EQ(Game.ScenarioVars[sv::MusicOn], 1);
  EXPECT_FALSE(Game.SaveSlotCaption[7].empty()) << "the list is rescanned";
}

TEST_F(SaveLoad, WhatTheLoadDecides) {
  struct Case {
    std::string what;
    void (*before_save)();
    void (*before_load)();
    int result_record;  // 0: the story is not resumed
    int reserve_mode;
    int music_on;
  };
  // Each row changes one thing against the plain save. Place 100 replaces the saved record 4321
  // with 3, and reserve mode needs variables 556 and 570 both at 1.
  const Case cases[] = {
      {"a plain save", nullptr, nullptr, 4321, 0, 1},
      {"the second part's start resumes at record 3", [] { Game.CurrentPlace = 100; }, nullptr, 3, 0, 1},
      {"the reserve once both story switches are on",
       [] { Game.ScenarioVars[556] = Game.ScenarioVars[570] = 1; }, nullptr, 4321, 1, 1},
      {"one switch is not enough", [] { Game.ScenarioVars[556] = 1; }, nullptr, 4321, 0, 1},
      {"no music on this machine", nullptr, [] { SavePort.MusicFormatIsNone = [] { return true; }; }, 4321, 0, 0},
  };
  for (const Case& c : cases) {
    SaveAndForget(c.before_save);
    if (c.before_load) c.before_load();
    ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded) << c.what;
    EXPECT_EQ(Count("resume " + std::to_string(c.result_record)), 1) << c.what;
    EXPECT_EQ(Game.ReserveMode, c.reserve_mode) << c.what;
    EXPECT_EQ(Game.ScenarioVars[sv::MusicOn], c.music_on) << c.what;
    // Drops the hook, so that one row's answer is not left over for the next.
    SavePort.MusicFormatIsNone = nullptr;
  }
}

TEST_F(SaveLoad, ALoadThatMustNotRunChangesNothing) {
  SaveAndForget();
  // Unlike the 987654321 in the file, so a load that ran after all would show in the snapshot.
  Game.Gold = 5;
  const auto before = k3test::GameSnapshot();
  Saves.LoadFromMenu = 1;
  EXPECT_EQ(LoadSaveFile(7), LoadResult::Skipped);
  // Must be cleared first, or the next call would be skipped before the quit request could decide
  // its result.
  Saves.LoadFromMenu = 0;
  Session.QuitRequested = 1;
  EXPECT_EQ(LoadSaveFile(7), LoadResult::Quit);
  EXPECT_EQ(k3test::SnapshotDiff(before, k3test::GameSnapshot()), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(SaveLoad, ADataOnlyLoadDoesNotResume) {
  SaveAndForget();
  Game.DataOnlyLoad = 1;
  ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded);
  EXPECT_EQ(log, Strings{"sea"}) << "no music, no screen, no story";
  // Variable 50 keeps its saved -2650: the clearing of 48 to 58 belongs to a load that resumes the
  // story.
  EXPECT_EQ(Game.ScenarioVars[50], 50 * 7 - 3000) << "the switches stay as saved";
  EXPECT_TRUE(sprites.empty());
}

TEST_F(SaveLoad, ASaveWithBothHeaderNumbersNegativeCarriesDataOnly) {
  SaveAndForget();
  Strings lines = Lines("Save07.dat");
  // Only the two header numbers change and the body stays as saved. DataOnlyLoad is not set here,
  // so it is the file itself that keeps the story from resuming.
  lines[0] = "-1";
  lines[1] = "-2";
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  WriteStored("Save07.dat", text);
  ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded);
  EXPECT_EQ(Game.Gold, 987654321);
  EXPECT_EQ(Count("resume 4321"), 0);
  EXPECT_EQ(Count("screen"), 0);
  EXPECT_EQ(sprites.size(), 3u) << "the sprites are rebuilt before the test";
}

TEST_F(SaveLoad, SavingAfterTheSecondPartMarksTheSave) {
  k3test::MakeDistinctiveGame();
  Game.ScenarioVars[550] = 1;
  ASSERT_TRUE(WriteSaveFile(7));
  EXPECT_EQ(Game.ScenarioVars[622], 1);
  // The scenario variables start at index 3824 of the file's lines, one a line, so variable 622 is
  // at index 4446. The mark must reach the file as well as the running game.
  EXPECT_EQ(Lines("Save07.dat")[3824 + 622], "1");
}

class EndingResave : public SaveLoad {
 protected:
  // The last save made after the second part was finished, then play went on.
  void SaveAtTheEnd() {
    k3test::MakeDistinctiveGame();
    Game.ScenarioVars[550] = 1;
    Game.ScenarioVars[552] = 0;
    ASSERT_TRUE(WriteSaveFile(7));
    saved = Lines("Save07.dat");
    header = ReadSaveHeader(Path("Save07.dat"));
    // Money and clock move on after the save, so the re-save must take the money and the stamp
    // from the file: a stamp of 09:40 or money of 1 would give away live values.
    Game.Gold = 1;
    now.minute = 40;
    log.clear();
  }
  Strings saved;
  SaveHeader header;
};

TEST_F(EndingResave, TheLastSaveGetsTheCompletionFlagUnderItsOwnHeader) {
  SaveAtTheEnd();
  ASSERT_TRUE(ResaveLastSaveForEnding());
  EXPECT_EQ(Game.Gold, 987654321) << "the game is the last save's";
  EXPECT_EQ(Game.ScenarioVars[552], 1);
  EXPECT_EQ(Game.DataOnlyLoad, 0);
  EXPECT_EQ(log, Strings{"sea"}) << "nothing shown, nothing resumed";
  const SaveHeader after = ReadSaveHeader(Path("Save07.dat"));
  EXPECT_EQ(after.Stamp, header.Stamp);
  EXPECT_EQ(after.Info, header.Info);
  Strings expected = saved;
  // The re-save writes each header number with eight digits. 00011102 is level 1, marker 1 and
  // place 102, or 1 * 10000 + 1 * 1000 + 102. Apart from the header, only the line of variable 552
  // may differ.
  expected[0] = "02010905";
  expected[1] = "00011102";
  expected[3824 + 552] = "1";
  EXPECT_EQ(Lines("Save07.dat"), expected);
}

TEST_F(EndingResave, NothingHappensUnlessEveryConditionHolds) {
  struct Case {
    std::string what;
    void (*spoil)();
  };
  // Each row breaks one condition in the running game and leaves the file alone, so the refusal
  // has to come from the live values.
  const Case cases[] = {
      {"the second part is not finished", [] { Game.ScenarioVars[550] = 0; }},
      {"the flag is set already", [] { Game.ScenarioVars[552] = 1; }},
      {"no save was made", [] { Game.LastSaveSlot = 0; }},
      {"the last save came before the end", [] { Game.ScenarioVars[622] = 0; }},
  };
  for (const Case& c : cases) {
    SaveAtTheEnd();
    c.spoil();
    EXPECT_FALSE(ResaveLastSaveForEnding()) << c.what;
    EXPECT_EQ(Lines("Save07.dat"), saved) << c.what;
    // Money still at 1 shows that the file was not even loaded into the game.
    EXPECT_EQ(Game.Gold, 1) << c.what;
  }
}

TEST_F(EndingResave, ABrokenLastSaveIsLeftAlone) {
  SaveAtTheEnd();
  Strings lines = saved;
  // Index 4000 is the line of variable 176, far behind a header that still reads, so the fault
  // shows up only when the body is parsed.
  lines[4000] = "x";
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  WriteStored("Save07.dat", text);
  EXPECT_FALSE(ResaveLastSaveForEnding());
  EXPECT_EQ(Lines("Save07.dat"), lines);
  EXPECT_EQ(Game.Gold, 1);
  // The switch has to be back at 0 after a failure too, or the next ordinary load would not resume
  // the story.
  EXPECT_EQ(Game.DataOnlyLoad, 0);
}

}  // namespace
