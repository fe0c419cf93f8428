/*
 * Tests reading and writing INI files by comparing exact file bytes. Each test starts from the
 * same fixture text in a fresh temporary directory, and many overwrite it with their own before
 * using the shared IniFile. Since the file changes underneath that object, reads must reflect what
 * is on disk at the time. Writes may touch only the line concerned, leaving line ends, spacing and
 * comments as they were.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime_error.h"
#include "platform/temp_dir.h"

namespace {

using k3test::ReadFileBytes;
using k3test::WriteFileBytes;

const char* const kFixture =
    "; written by hand\r\n"
    "[KORVEN3]\r\n"
    "DirectX=1\r\n"
    "  MidiFile = GS  \r\n"
    "AudioMode=abc\r\n"
    "Quoted=\"  x  \"\r\n"
    "Number=12abc\r\n"
    "Hex=$1F\r\n"
    "\r\n"
    "[Other]\r\n"
    "DirectX=7\r\n"
    "[korven3]\r\n"
    "DirectX=9\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(path_, kFixture); }
  // These three depend on declaration order: path_ is built from dir_, and ini_ from path_.
  k3test::TempDir dir_;
  std::string path_ = dir_.File("Korven3.Ini");
  plat::IniFile ini_{path_};
};

// The second [korven3] section is never consulted: its DirectX=9 loses to the 1 in the first.
// Enclosing quotes are stripped, and the blanks inside them survive.
TEST_F(IniFileTest, ReadsMatchSectionsAndKeysWithoutRegardToCaseFirstMatchWinning) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"korven3", "directx", "1"},   // the first of two sections spelled alike
      {"KORVEN3", "MIDIFILE", "GS"}, // blanks around key and value do not count
      {"Other", "DirectX", "7"},
      {"KORVEN3", "Quoted", "  x  "},
      {"KORVEN3", "Missing", "default"},
      {"Nowhere", "DirectX", "default"},
      {"KORVEN3", "; written by hand", "default"},  // comments are no keys
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini_.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, IntegersThatDoNotParseGiveTheDefault) {
  WriteFileBytes(path_,
                 "[S]\nA=1\nB=abc\nC=12abc\nD=\nE=-5\nF=$1F\nG=0x10\nH=99999999999\nI=2147483647\nJ= 42 \n");
  struct Case {
    const char* key;
    int expected;
  };
  // The default of -1 marks a failed parse. Hex works with $ or 0x, so $1F is 31 and 0x10 is 16.
  // Trailing letters reject the whole value instead of giving 12, and 99999999999 does not fit 32
  // bits while 2147483647 just does.
  const Case cases[] = {{"A", 1},  {"B", -1}, {"C", -1}, {"D", -1},         {"E", -5}, {"F", 31},
                        {"G", 16}, {"H", -1}, {"I", 2147483647}, {"J", 42}, {"Z", -1}};
  for (const auto& c : cases) EXPECT_EQ(ini_.ReadInteger("S", c.key, -1), c.expected) << c.key;
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineAsItWas) {
  ini_.WriteInteger("korven3", "directx", 0);   // in place, keeping the key's spelling
  ini_.WriteString("KORVEN3", "NewKey", "v");   // after the section's last line, before the blank
  ini_.WriteString("Fresh", "K", "1");          // a new section at the end
  const std::string expected =
      "; written by hand\r\n"
      "[KORVEN3]\r\n"
      "DirectX=0\r\n"
      "  MidiFile = GS  \r\n"
      "AudioMode=abc\r\n"
      "Quoted=\"  x  \"\r\n"
      "Number=12abc\r\n"
      "Hex=$1F\r\n"
      "NewKey=v\r\n"
      "\r\n"
      "[Other]\r\n"
      "DirectX=7\r\n"
      "[korven3]\r\n"
      "DirectX=9\r\n"
      "[Fresh]\r\n"
      "K=1\r\n";
  // The later [korven3] still says DirectX=9: writes choose the first matching section just as
  // reads do.
  EXPECT_EQ(ReadFileBytes(path_), expected);
  EXPECT_EQ(ini_.ReadInteger("KORVEN3", "DirectX", -1), 0);
}

TEST_F(IniFileTest, AFileWithUnixLineEndsAndNoLastLineEndKeepsThem) {
  WriteFileBytes(path_, "[A]\nx=1");
  ini_.WriteString("A", "y", "2");
  // The unfinished last line gets its line end first, or the new key would run on as "x=1y=2".
  EXPECT_EQ(ReadFileBytes(path_), "[A]\nx=1\ny=2\n");
}

TEST_F(IniFileTest, EveryLineEndAndAByteOrderMarkReadAndWriteAsTheOldReaderDid) {
  struct Case {
    std::string what, file;
    std::string key, value;  // written into [KORVEN3]
    std::string after;
  };
  const Case cases[] = {
      {"a last line ended by a bare CR", "[KORVEN3]\r\nA=1\r\nB=2\r", "C", "3", "[KORVEN3]\r\nA=1\r\nB=2\rC=3\r\n"},
      {"bare CRs throughout", "[KORVEN3]\rA=1\rB=2\r", "A", "5", "[KORVEN3]\rA=5\rB=2\r"},
      {"mixed line ends", "[KORVEN3]\rA=1\nB=2\r\n", "B", "7", "[KORVEN3]\rA=1\nB=7\r\n"},
      {"a byte order mark before the header", "\xEF\xBB\xBF[KORVEN3]\r\nA=1\r\nB=2\r\n", "A", "4",
       "\xEF\xBB\xBF[KORVEN3]\r\nA=4\r\nB=2\r\n"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path_, c.file);
    EXPECT_EQ(ini_.ReadString("KORVEN3", "B", "-"), "2") << c.what;
    ini_.WriteString("KORVEN3", c.key, c.value);
    EXPECT_EQ(ReadFileBytes(path_), c.after) << c.what;
    // Reading B again shows that the write did not join or split neighbouring lines; only the case
    // that writes B itself expects a new value.
    EXPECT_EQ(ini_.ReadString("KORVEN3", "B", "-"), c.key == "B" ? c.value : "2") << c.what;
    EXPECT_EQ(ini_.ReadString("KORVEN3", c.key, "-"), c.value) << c.what;
  }
}

TEST_F(IniFileTest, AMissingFileReadsDefaultsAndIsCreatedByTheFirstWrite) {
  plat::IniFile fresh(dir_.File("none.ini"));
  EXPECT_EQ(fresh.ReadInteger("KORVEN3", "DirectX", 3), 3);
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(fresh.path()));
  fresh.WriteString("KORVEN3", "MidiFile", "mp3");
  EXPECT_EQ(ReadFileBytes(fresh.path()), "[KORVEN3]\r\nMidiFile=mp3\r\n");
}

TEST_F(IniFileTest, CaseFoldingLeavesDoubleByteCharactersAlone) {
  // 0x83 0x41 and 0x83 0x61 are two different characters whose trail bytes look like 'A' and 'a'.
  WriteFileBytes(path_, "[\x83\x41]\r\nk=1\r\n");
  // Folding byte by byte would turn trail byte 0x61 into 0x41 and find the wrong section. The next
  // check shows that a plain ASCII key still matches in either case.
  EXPECT_EQ(ini_.ReadString("\x83\x61", "k", "none"), "none");
  EXPECT_EQ(ini_.ReadString("\x83\x41", "K", "none"), "1");
}

TEST_F(IniFileTest, WhatCannotBeOneLineIsRefusedAndTheFileStaysAsItWas) {
  // Written out, these would read back as something else: the line break would start a new
  // section, "a=b" would become key a, and "K]" would end its header early. An empty section name
  // and a blank key are refused as well.
  const char* const bad[][3] = {{"KORVEN3", "DirectX", "1\r\n[Evil]"}, {"KORVEN3", "a=b", "1"},
                                {"K]", "DirectX", "1"},                {"", "DirectX", "1"},
                                {"KORVEN3", "  ", "1"}};
  for (const auto& b : bad) {
    EXPECT_THROW(ini_.WriteString(b[0], b[1], b[2]), plat::RuntimeError) << b[1];
  }
  EXPECT_EQ(ReadFileBytes(path_), kFixture);
}

TEST_F(IniFileTest, AFailedReplaceRaisesTheIoErrorAndLeavesNoTemporaryFile) {
  std::filesystem::create_directory(dir_.File("adir"));
  plat::IniFile blocked(dir_.File("adir"));  // a directory cannot be replaced by a file
  try {
    blocked.WriteString("S", "K", "V");
    FAIL() << "no error";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.kind(), plat::RuntimeError::Kind::InputOutput);
  }
  // The good write shows that an earlier failure elsewhere does no harm, and the count below then
  // covers leftovers from both writes.
  ini_.WriteString("KORVEN3", "DirectX", "1");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 2);  // the ini file and the directory
}

}  // namespace
