/*
 * Checks the scenario data file by writing records, reading them back as script lines and, where
 * the layout matters, looking at the bytes on disk. Records are numbered from 1, have a fixed size
 * and are stored masked. Failures show up as a recorded message and a quit request in Session.
 * That request also changes how later reads behave, so a test that provokes several failures
 * resets the game state between them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "data/mask.h"
#include "data/session_state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "platform/files.h"
#include "platform/game_dir.h"
#include "scenario/record_store.h"
#include "shell/reset.h"
#include "support/headless.h"
#include "support/script_fixture.h"

namespace {

class RecordStoreTest : public k3test::HeadlessTest {
 protected:
  std::string RawRecord(int n) {
    // Record n starts at (n - 1) * kRecordSize, so record 10 begins after nine whole records. The
    // record must exist: substr throws if the offset lies past the end of the file.
    const auto file = plat::ReadWholeFile(script.path(kDataFileName));
    std::string record = file->substr(size_t(n - 1) * kRecordSize, kRecordSize);
    ApplyMask(record);
    return record;
  }
  // Members are built in the order of declaration, so the recorder exists before the script
  // fixture and outlives it.
  k3test::ScenarioHookRecorder hooks;
  k3test::ScriptFixture script{"@2\nA8;\n"};
};

TEST_F(RecordStoreTest, WrittenTextsComeBackAsTheScriptRunnersRead) {
  struct Case {
    const char* what;
    std::string written;
    std::string read;
  };
  const std::string full(500, 'a');
  const Case cases[] = {
      {"exactly 500 bytes", full, full},
      {"501 bytes keep the first 500", full + "b", full},
      {"trailing blanks go", "DK>abc  ", "DK>abc"},
      {"trailing control bytes go", "DK>abc\x01\x1f", "DK>abc"},
      {"leading and inner blanks stay", "  DK>a b", "  DK>a b"},
      {"a CR ends the line", "DK>ab\rA8;", "DK>ab"},
      {"an LF ends the line", "DK>ab\nA8;", "DK>ab"},
      {"CP932 text", "DK>表示"_sj, "DK>表示"_sj},
      {"empty", "", ""},
  };
  // The cases share record 10, so a short text also has to wipe out the longer one written before
  // it.
  for (const auto& c : cases) {
    WriteDataRecord(10, c.written);
    EXPECT_EQ(GetScenarioLine(10), c.read) << c.what;
  }
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(RecordStoreTest, ARecordIsTheTextThenBlanksToThe500thByte) {
  WriteDataRecord(10, "A8;");
  EXPECT_EQ(RawRecord(10), "A8;" + std::string(497, ' '));
  const std::string full(500, 'z');
  WriteDataRecord(11, full + "tail");
  EXPECT_EQ(RawRecord(11), full);
  EXPECT_EQ(RawRecord(10).substr(0, 3), "A8;");  // the neighbour is untouched
}

TEST_F(RecordStoreTest, RecordsPastTheEndAndInAGapReadEmpty) {
  // The size is kept to show that reading far past the end does not make the file grow.
  const auto size_before = std::filesystem::file_size(script.path(kDataFileName));
  EXPECT_EQ(GetScenarioLine(100000), "");
  EXPECT_EQ(std::filesystem::file_size(script.path(kDataFileName)), size_before);
  WriteDataRecord(4000, "A8;");
  EXPECT_EQ(GetScenarioLine(4000), "A8;");
  EXPECT_EQ(GetScenarioLine(3000), "");  // the gap the write left
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(RecordStoreTest, RecordNumbersTheFileCannotBePositionedAtEndTheGame) {
  // Record 0 would start at -500. Record 4294969 would start at 2147484000, just above the
  // 2147483647 a signed 32-bit position can hold.
  for (int n : {0, -1, INT_MIN, INT_MAX, 4294969}) {
    // Without the reset, the quit request of the previous number would make the next read return
    // empty with no message.
    ResetGameState();
    hooks.messages.clear();
    EXPECT_EQ(GetScenarioLine(n), "") << n;
    ASSERT_EQ(hooks.messages.size(), 1u) << n;
    EXPECT_EQ(hooks.messages[0], "Korven3.Datが読み込めません"_sj) << n;
    EXPECT_EQ(Session.QuitRequested, 1) << n;
  }
  const auto size_before = std::filesystem::file_size(script.path(kDataFileName));
  ResetGameState();
  hooks.messages.clear();
  WriteDataRecord(-3, "A8;");
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "Korven3.Datが開けません"_sj);
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(std::filesystem::file_size(script.path(kDataFileName)), size_before);
}

// With 500 bytes a record, this one starts at 4294967 * 500 = 2147483500, still within 2147483647;
// one record more would pass it.
TEST_F(RecordStoreTest, TheLastReachableRecordStillReads) {
  // Its offset is the largest that fits the file position.
  EXPECT_EQ(GetScenarioLine(4294968), "");
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(RecordStoreTest, WhileQuittingOnlyTheBuiltInRecordsRead) {
  Session.QuitRequested = 1;
  EXPECT_EQ(GetScenarioLine(2), "");
  EXPECT_EQ(GetScenarioLine(0), "");  // no failure either: the file is not touched
  EXPECT_EQ(GetScenarioLine(1930), "NK>HELP008:NC;");
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(RecordStoreTest, BuiltInRecordsWinOverTheFile) {
  WriteDataRecord(1930, "A8;");
  WriteDataRecord(692, "A8;");
  EXPECT_EQ(GetScenarioLine(1930), "NK>HELP008:NC;");
  EXPECT_NE(GetScenarioLine(692), "A8;");
  // The file itself holds what was written.
  EXPECT_EQ(ReadDataRecord(1930), "A8;" + std::string(497, ' '));
}

TEST_F(RecordStoreTest, TheDataFileIsFoundWhateverTheCaseOfItsName) {
  // The file is closed before it is renamed, so OpenDataFile has to look it up again by name.
  CloseDataFile();
  const std::string lower = script.path("korven3.dat");
  std::filesystem::rename(script.path(kDataFileName), lower);
  ASSERT_TRUE(OpenDataFile());
  EXPECT_EQ(GetScenarioLine(2), "A8;");
  CloseDataFile();
  std::filesystem::remove(lower);
  EXPECT_FALSE(OpenDataFile());
  // Without a data file every record is a positioning failure.
  EXPECT_EQ(GetScenarioLine(2), "");
  EXPECT_EQ(hooks.messages.size(), 1u);
}

}  // namespace
