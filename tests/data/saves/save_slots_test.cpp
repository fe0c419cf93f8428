/*
 * Checks how save files become the slot list and how the load menu acts on the player's choice.
 * The tests write files that hold only a header, or whole saves where a load must succeed, then
 * scan the folder and look at captions, places and progress flags. The list and the menu look at
 * the files again after the scan, so several tests change the folder between the two. Rows of the
 * list count from 0 while slots count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/saves/save_fixture.h"
#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_header.h"
#include "data/saves/load_menu.h"
#include "data/saves/save_slots.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "data/text.h"

namespace {

using Strings = std::vector<std::string>;

// The two header lines of a save, and nothing after them: the list reads no more.
std::string HeaderText(int stamp, int info) { return std::to_string(stamp) + "\r\n" + std::to_string(info) + "\r\n"; }
// The marker must be 0 to 9 and the place 0 to 999; outside these there is no number to
// dereference.
int Info(int level, int marker, int place) { return *SaveInfoOf(0, level, marker, place); }

class SaveSlots : public k3test::SaveFolderTest {};

TEST_F(SaveSlots, HeaderNumbers) {
  // Month, day, hour and minute take two digits each and the year is left out. February's leading
  // zero is lost in the number, which makes 2010905.
  EXPECT_EQ(SaveStampOf({2024, 2, 1, 9, 5}), 2010905);
  EXPECT_EQ(SaveStampOf({2024, 12, 31, 23, 59}), 12312359);
  // Level * 10000 + marker * 1000 + place: 120000 + 1000 + 105.
  EXPECT_EQ(SaveInfoOf(0, 12, 1, 105), 121105);
  EXPECT_EQ(SaveInfoOf(0, 7, 0, 3), 70003);
  EXPECT_EQ(SaveInfoOf(0, 1234, 0, 3), 2340003) << "the level's last three digits";
  // The marker has one digit and the place three. A larger value would spill into its neighbour,
  // so there is no result, while a level that is too long is cut instead.
  EXPECT_EQ(SaveInfoOf(0, 7, 10, 3), std::nullopt);
  EXPECT_EQ(SaveInfoOf(0, 7, 0, 1000), std::nullopt);
  EXPECT_EQ(SaveInfoOf(0, 7, -1, 3), std::nullopt);
}

TEST_F(SaveSlots, ReadingTheHeader) {
  struct Case {
    std::string what;
    std::string plain;  // empty: no file at all
    std::string stamp, info;
  };
  // A readable number is padded to eight digits. When either line fails, both come back as zeros,
  // even if the other was good, and a second line without its CR LF counts as failed.
  const Case cases[] = {
      {"a save", HeaderText(2010905, 70003) + "4321\r\n", "02010905", "00070003"},
      {"the widest header", HeaderText(12312359, 9999999), "12312359", "09999999"},
      {"negative numbers keep their sign", HeaderText(-5, -7), "-5", "-7"},
      {"shorter than its header", "2010905\r\n7000", "00000000", "00000000"},
      {"one line", "2010905\r\n", "00000000", "00000000"},
      {"not numbers", "abc\r\n70003\r\n", "00000000", "00000000"},
      {"a blank in the number", "2010905\r\n7 0003\r\n", "00000000", "00000000"},
      {"no file", "", "00000000", "00000000"},
  };
  for (const Case& c : cases) {
    // Removes the previous row's file, which the last row, writing none, would otherwise read.
    std::filesystem::remove(Path("Save01.dat"));
    if (!c.plain.empty()) WriteStored("Save01.dat", c.plain);
    const SaveHeader h = ReadSaveHeader(Path("Save01.dat"));
    EXPECT_EQ(h.Stamp, c.stamp) << c.what;
    EXPECT_EQ(h.Info, c.info) << c.what;
  }
}

TEST_F(SaveSlots, AnOversizedSlotFileIsRefusedUnread) {
  // A good header in front of a file no save reaches; the scan must not read it all.
  for (const auto size : {kMaxSaveFileBytes, kMaxSaveFileBytes + 1, int64_t(1) << 30}) {
    WriteStored("Save05.dat", HeaderText(4031407, Info(5, 0, 102)));
    // Growing the file keeps the good header at its front, so only the size can cause a refusal.
    // The limit itself is still accepted.
    std::filesystem::resize_file(Path("Save05.dat"), uintmax_t(size));
    const bool refused = size > kMaxSaveFileBytes;
    EXPECT_EQ(IsBrokenHeader(ReadSaveHeader(Path("Save05.dat"))), refused) << size;
    ScanSaveSlots();
    EXPECT_EQ(Game.SaveSlotPlace[5], refused ? 0 : 102) << size;
  }
}

TEST_F(SaveSlots, TheScanRemovesTheTemporariesOfAKilledSave) {
  // A temporary is a slot name from 01 to 99, in upper or lower case, followed by a dot and
  // exactly six letters or digits. The names that must survive each miss this in one way: slot 00,
  // a one-digit slot, five characters, a hyphen, or another ending.
  for (const char* name : {"Save05.dat", "Save05.dat.Ab12Cd", "SAVE07.DAT.zzzzzz", "save99.dat.000000",
                           "Save05.dat.bak", "Save05.dat.Ab12C", "Save5.dat.abcdef", "Save00.dat.abcdef",
                           "Save05.dat.ab-12c", "notes.txt"})
    WriteStored(name, HeaderText(4031407, Info(5, 0, 102)));
  ScanSaveSlots();
  EXPECT_EQ(Files(), (Strings{"Save00.dat.abcdef", "Save05.dat", "Save05.dat.Ab12C", "Save05.dat.ab-12c",
                              "Save05.dat.bak", "Save5.dat.abcdef", "notes.txt"}));
  EXPECT_EQ(Game.SaveSlotPlace[5], 102);
}

TEST_F(SaveSlots, Captions) {
  struct Case {
    std::string what;
    std::string plain;
    int second_part_mode;
    std::string caption;  // UTF-8
    int place;
  };
  // 999999 is below 1010000, the smallest stamp a date can give (1 January 00:00), and so counts
  // as the old format. 10005102 has an eighth digit, which marks another version. Such rows report
  // place 0. In second-part mode the name gets ○ for place 100 and × for the others.
  const Case cases[] = {
      {"level 5", HeaderText(4031407, Info(5, 0, 102)), 0, " [04月03日 14:07] Lv   5　海岸地帯", 102},
      {"level 10", HeaderText(12312359, Info(10, 0, 27)), 0, " [12月31日 23:59] Lv  10　帝国城・塔", 27},
      {"level 100", HeaderText(1010000, Info(100, 0, 1)), 0, " [01月01日 00:00] Lv 100　イデア・はじまり", 1},
      {"level 1234", HeaderText(1010000, Info(1234, 0, 150)), 0, " [01月01日 00:00] Lv 234　VRW:次元トンネル", 150},
      {"an unknown place", HeaderText(1010000, Info(5, 0, 141)), 0, " [01月01日 00:00] Lv   5　未定義です。", 141},
      {"the unknown place's own code", HeaderText(1010000, Info(5, 0, 0)), 0,
       " [01月01日 00:00] Lv   5　場所は不明です。", 0},
      {"an old stamp", HeaderText(999999, Info(5, 0, 102)), 0, " : 旧仕様のデータです。", 0},
      {"an unreadable header", "x\r\n", 0, " : 旧仕様のデータです。", 0},
      {"another version", HeaderText(4031407, 10005102), 0, " : Saveバージョンが違います。", 0},
      {"a second-part start elsewhere", HeaderText(4031407, Info(5, 0, 104)), 1,
       " [04月03日 14:07] Lv   5　×アーシュロス城・玉座", 104},
      {"the second-part start", HeaderText(4031407, Info(5, 0, 100)), 1,
       " [04月03日 14:07] Lv   5　○前編終了＜＞後編開始", 100},
      {"a first-part save while choosing the start", HeaderText(4031407, Info(5, 0, 3)), 1,
       " [04月03日 14:07] Lv   5　×勇者の隠れ家", 3},
  };
  for (const Case& c : cases) {
    WriteStored("Save07.dat", c.plain);
    Game.SecondPartMode = c.second_part_mode;
    ScanSaveSlots();
    EXPECT_EQ(ToUtf8(Game.SaveSlotCaption[7]), c.caption) << c.what;
    EXPECT_EQ(Game.SaveSlotPlace[7], c.place) << c.what;
    EXPECT_TRUE(Game.SaveSlotCaption[8].empty()) << c.what;
  }
}

TEST_F(SaveSlots, TheScanRaisesTheProgressFlagsItFinds) {
  struct Case {
    int marker, place;
    int flag345, flag346, flag619;
  };
  // Marker 1 raises 345. Place 100 raises 346 but 27 does not, and 619 comes on only between 110
  // and 111.
  const Case cases[] = {
      {0, 27, 0, 0, 0}, {1, 27, 1, 0, 0}, {0, 100, 0, 1, 0}, {0, 110, 0, 1, 0}, {0, 111, 0, 1, 1},
  };
  for (const Case& c : cases) {
    // Flags raised by one row would stay up for the next, so each row needs a fresh game.
    FreshGame();
    WriteStored("Save02.dat", HeaderText(4031407, Info(5, c.marker, c.place)));
    ScanSaveSlots();
    const auto& v = Game.ScenarioVars;
    EXPECT_EQ(v[345], c.flag345) << c.place;
    EXPECT_EQ(v[346], c.flag346) << c.place;
    EXPECT_EQ(v[619], c.flag619) << c.place;
  }
  // The scan never clears them.
  std::filesystem::remove(Path("Save02.dat"));
  ScanSaveSlots();
  EXPECT_EQ(Game.ScenarioVars[619], 1);
}

TEST_F(SaveSlots, TheListFollowsTheFiles) {
  WriteStored("Save07.dat", HeaderText(4031407, Info(5, 0, 102)));
  WriteStored("save12.DAT", HeaderText(4031407, Info(5, 0, 102)));
  ScanSaveSlots();
  std::filesystem::remove(Path("Save07.dat"));
  WriteStored("Save99.dat", HeaderText(4031407, Info(5, 0, 102)));
  // No second scan is made: filling the list has to notice by itself that slot 7 is gone and slot
  // 99 has arrived. Slot n is in Lines[n - 1].
  const SaveSlotList list = FillSaveSlotList();
  EXPECT_EQ(ToUtf8(list.Lines[0]), "File 01 : セーブデータが入っていません。");
  EXPECT_EQ(ToUtf8(list.Lines[6]), "File 07 : セーブデータが入っていません。") << "deleted since the scan";
  EXPECT_EQ(ToUtf8(list.Lines[11]), "File 12 [04月03日 14:07] Lv   5　海岸地帯");
  EXPECT_EQ(ToUtf8(list.Lines[98]), "File 99 [04月03日 14:07] Lv   5　海岸地帯") << "came since the scan";
}

TEST_F(SaveSlots, TheListSelectsTheLastRowWhileTheCursorIsRemembered) {
  struct Case {
    int remember, row, selected;
  };
  // Row 98 is the last of the 99 rows. 99 and -1 lie outside them and select nothing, as does any
  // row while variable 83 is 0.
  const Case cases[] = {{1, 0, 0}, {1, 98, 98}, {1, 99, -1}, {1, -1, -1}, {0, 5, -1}};
  for (const Case& c : cases) {
    Game.ScenarioVars[83] = c.remember;
    Saves.LastSaveListSlot = c.row;
    EXPECT_EQ(FillSaveSlotList().Selected, c.selected) << c.remember << " " << c.row;
  }
}

class LoadMenu : public k3test::SaveFolderTest {
 protected:
  // A whole save in `slot` made at `place`, then a fresh game that has scanned the list.
  void SaveAt(int slot, int place) {
    k3test::MakeDistinctiveGame();
    // The place goes into the header, from which the menu judges whether this save may be loaded.
    Game.CurrentPlace = place;
    ASSERT_TRUE(WriteSaveFile(slot));
    FreshGame();
    ScanSaveSlots();
    log.clear();
  }
};

TEST_F(LoadMenu, ChoicesThatLoadNothingSayNothing) {
  SaveAt(7, 102);
  WriteStored("Save08.dat", HeaderText(999999, 70003));  // an old save
  // Back, quitting, two numbers outside 1 to 99, an old save and an empty slot: all give 999
  // without a message.
  for (int answer : {999, 0, 100, -1, 8, 9}) {
    panel_answer = answer;
    Game.LastSaveSlot = 2;
    EXPECT_EQ(RunLoadGameMenu(), 999) << answer;
    EXPECT_TRUE(log.empty()) << answer;
    EXPECT_EQ(Game.LastSaveSlot, 2) << answer;
  }
  EXPECT_EQ(panel_uses.back(), SlotPanelUse::Load);
  panel_answer = 7;
  // Slot 7 holds a good save, so it is the quit request alone that stops this load.
  Session.QuitRequested = 1;
  EXPECT_EQ(RunLoadGameMenu(), 999);
  EXPECT_TRUE(log.empty());
}

TEST_F(LoadMenu, RefusalsAreExplainedUntilThePlayerConfirms) {
  struct Case {
    std::string what;
    int place;
    int second_part_mode;
    void (*spoil)(const std::string& path);
    std::string message;
  };
  // The files are spoiled after the scan, so the menu must check again once a slot is chosen.
  // Place 27 is refused in either mode, and 104 because the second part's start has to be place
  // 100. The halved file keeps its header and fails only when the body is read.
  const Case cases[] = {
      {"deleted since the scan", 102, 0, [](const std::string& p) { std::filesystem::remove(p); },
       "セーブファイルがありません。"},
      {"a header that no longer reads", 102, 0,
       [](const std::string& p) { k3test::WriteFileBytes(p, std::string(40, '\0')); }, "セーブファイルが壊れています。"},
      {"a save of the first part", 27, 0, nullptr, "このファイルは、翠の旅団記３ではロード出来ません。"},
      {"not the second part's start", 104, 1, nullptr, "このファイルは後編開始用のファイルではありません。"},
      {"a header that reads while the rest does not", 102, 0,
       [](const std::string& p) {
         std::string bytes = k3test::ReadFileBytes(p);
         bytes.resize(bytes.size() / 2);
         k3test::WriteFileBytes(p, bytes);
       },
       "セーブファイルが壊れています。"},
  };
  for (const Case& c : cases) {
    SaveAt(7, c.place);
    Game.SecondPartMode = c.second_part_mode;
    ScanSaveSlots();
    const std::string path = Path("Save07.dat");
    while_panel_open = [&c, path] {
      if (c.spoil) c.spoil(path);
    };
    Game.LastSaveSlot = 2;
    Game.Gold = 5;
    log.clear();
    panel_answer = 7;
    EXPECT_EQ(RunLoadGameMenu(), 999) << c.what;
    // The empty line after the confirmation takes the message off the screen again.
    EXPECT_EQ(log, (Strings{"line " + c.message, "confirm", "line "})) << c.what;
    EXPECT_EQ(Game.LastSaveSlot, 2) << c.what;
    // Even the halved file, which passes the header check, must not leave part of its values in
    // the game.
    EXPECT_EQ(Game.Gold, 5) << c.what;
  }
}

TEST_F(LoadMenu, AGoodChoiceLoadsAndResumes) {
  struct Case {
    int place;
    int second_part_mode;
    int resume_record;
  };
  // Place 100 resumes at record 3 whether or not the second-part mode is on; place 102 resumes at
  // the saved 4321.
  const Case cases[] = {{102, 0, 4321}, {100, 1, 3}, {100, 0, 3}};
  for (const Case& c : cases) {
    SaveAt(12, c.place);
    Game.SecondPartMode = c.second_part_mode;
    panel_answer = 12;
    EXPECT_EQ(RunLoadGameMenu(), 12) << c.place;
    // The slot is remembered only after a successful load; the refused choices above leave it at
    // 2.
    EXPECT_EQ(Game.LastSaveSlot, 12) << c.place;
    EXPECT_EQ(Game.Gold, 987654321) << c.place;
    EXPECT_EQ(Count("resume " + std::to_string(c.resume_record)), 1) << c.place;
  }
}

}  // namespace
