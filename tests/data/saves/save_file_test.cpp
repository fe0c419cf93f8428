/*
 * Writes saves into the fixture's folder, reads them back, and checks the line layout, the padding
 * and masking, and what a refused write or load leaves behind. The tests prepare the global Game,
 * call WriteSaveFile or LoadSaveFile, then look at the folder, at the log the fixture's ports
 * fill, and at the game state. Where a load must change nothing, a snapshot taken just before it
 * is compared with one taken after. Damaged files are made by editing the lines of a good save and
 * masking them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/mask.h"
#include "data/saves/save_fixture.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_header.h"
#include "data/saves/save_record.h"
#include "data/state.h"
#include "data/text.h"

namespace {

using Strings = std::vector<std::string>;
using k3test::ReadFileBytes;

// Join and PlainLength agree on the format: two bytes of line end after each line, the last one
// too. A test can therefore compute the unpadded size of a file from its lines alone.
class SaveFile : public k3test::SaveFolderTest {
 protected:
  // The plain length: every line with its CR LF, "End" included.
  static size_t PlainLength(const Strings& lines) {
    size_t n = 0;
    for (const auto& line : lines) n += line.size() + 2;
    return n;
  }
  static std::string Join(const Strings& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
  }
};

TEST_F(SaveFile, ARoundTripGivesBackEverySavedValue) {
  k3test::MakeDistinctiveGame();
  // Taken before the write, because the snapshot also holds LastSaveSlot, which the write sets to
  // 7. The reset below puts it back and the load must leave it alone, or the comparison fails.
  const auto before = k3test::GameSnapshot();
  ASSERT_TRUE(WriteSaveFile(7));
  EXPECT_EQ(Files(), Strings{"Save07.dat"});
  EXPECT_EQ(log, Strings{"line 7番にセーブしました。"});
  EXPECT_EQ(Game.LastSaveSlot, 7);
  EXPECT_FALSE(Game.SaveSlotCaption[7].empty()) << "the list is rescanned";

  // Without this reset the old values would still be in memory and the comparison would pass even
  // if the load read nothing.
  FreshGame();
  Game.DataOnlyLoad = 1;
  ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded);
  Game.DataOnlyLoad = 0;
  EXPECT_EQ(Game.JustLoaded, 1);
  // The snapshot includes JustLoaded, which was not set when the first one was taken, so the flag
  // is lowered before comparing.
  Game.JustLoaded = 0;
  EXPECT_EQ(k3test::SnapshotDiff(before, k3test::GameSnapshot()), "");
}

TEST_F(SaveFile, EveryValueStandsOnItsOwnLine) {
  k3test::MakeDistinctiveGame();
  const DataState& g = Game;
  const auto& v = g.ScenarioVars;
  auto n = [](int value) { return std::to_string(value); };
  ASSERT_TRUE(WriteSaveFile(12));
  const Strings lines = Lines("Save12.dat");
  // The total adds up as 4 header lines, 35 slots of 20 lines (700), 35 slots of 16 spell pairs
  // (1120), 1000 bag pairs (2000), 1000 variables, the gold, 5 order entries, 100 places, 100
  // summons and the closing line.
  ASSERT_EQ(lines.size(), 5031u);
  struct Case {
    int line;
    std::string text;
  };
  const Case cases[] = {
      {1, "2010905"},  // 1 February 09:05
      {2, "11102"},    // version 0, leader level 001, marker 1, place 102
      {3, "4321"},
      {4, "2"},
      {5, n(g.Units[0].SlotHP)},
      {14, n(g.Units[0].SlotKind)},
      {24, n(g.Units[0].SlotSpare4)},
      {25, n(g.Units[1].SlotHP)},
      {105, n(g.Units[20].SlotHP)},  // after slot 4 comes slot 20
      {115, n(g.Units[20].SlotEquip1)},
      {704, n(g.Units[49].SlotSpare4)},
      {705, n(g.Units[0].SlotSpellAux[1])},
      {706, n(g.Units[0].SlotSpells[1])},
      {736, n(g.Units[0].SlotSpells[16])},
      {737, n(g.Units[1].SlotSpellAux[1])},
      {1824, n(g.Units[49].SlotSpells[16])},
      {1825, n(g.Bag.BagItem[0])},
      {1826, n(g.Bag.BagItemPlus[0])},
      {3823, "126"},  // bag entry 999
      {3824, "99"},
      {3825, n(v[0])},
      {3825 + 30, "31"},  // ship position
      {3825 + 31, "-17"},
      {3825 + 115, "3"},  // barrier count
      {3825 + 244, "5"},  // unstable count
      {3825 + 245, "11"},  // special gauges of the party slots
      {3825 + 249, "15"},
      {4824, "424242"},  // scenario variable 999
      {4825, "987654321"},
      {4826, "2"},
      {4830, "3"},
      {4831, "0"},
      {4930, "1"},
      {4931, "0"},
      {5030, "31"},  // summon entry 99
      {5031, "End"},
  };
  for (const Case& c : cases) EXPECT_EQ(lines[size_t(c.line - 1)], c.text) << "line " << c.line;

  // The twenty lines of a slot, for the first, the first reserve and the last saved slot.
  for (const auto& [position, slot] : {std::pair{0, 0}, std::pair{5, 20}, std::pair{34, 49}}) {
    const TUnitSlot& u = g.Units[size_t(slot)];
    const int fields[] = {u.SlotHP, u.SlotMaxHP, u.SlotMP, u.SlotMaxMP, u.SlotAttack, u.SlotDefence, u.SlotMagic,
                          u.SlotLevel, u.SlotExp, u.SlotKind, u.SlotEquip1, u.SlotEquip2, u.SlotEquip1Plus,
                          u.SlotEquip2Plus, u.SlotSpare1, u.SlotCostume, u.SlotRosterState, u.SlotSpare2,
                          u.SlotSpare3, u.SlotSpare4};
    for (size_t k = 0; k < 20; ++k)
      EXPECT_EQ(lines[size_t(4 + 20 * position) + k], n(fields[k])) << "slot " << slot << " field " << k;
  }

  const size_t plain = PlainLength(lines);
  const std::string stored = ReadFileBytes(Path("Save12.dat"));
  // There is at least one filler byte, since a full extra block is added when the text already
  // fills its last one.
  EXPECT_EQ(stored.size(), (plain / 16 + 1) * 16);
  // The filler is zero before masking, so it is stored as the mask byte itself.
  for (size_t i = plain; i < stored.size(); ++i) EXPECT_EQ(uint8_t(stored[i]), kMaskByte) << "filler " << i;
  EXPECT_NE(stored.substr(0, 7), "2010905") << "stored masked";
}

TEST_F(SaveFile, APlainLengthOnAMultipleOfSixteenGainsAWholeBlock) {
  // Gold and the resume record take 1 to 10 digits each: some pair of widths
  // lands the text on a multiple of 16.
  k3test::MakeDistinctiveGame();
  bool found = false;
  // Each digit adds one byte, and the two widths sum to anything from 2 to 18. That gives 17
  // consecutive text lengths, so at least one is a multiple of 16. Nine digits is the limit
  // because ten sevens would overflow an int.
  for (int gold_digits = 1; gold_digits <= 9 && !found; ++gold_digits) {
    for (int record_digits = 1; record_digits <= 9 && !found; ++record_digits) {
      Game.Gold = std::stoi(std::string(size_t(gold_digits), '7'));
      Game.ResumeRecord = std::stoi(std::string(size_t(record_digits), '8'));
      ASSERT_TRUE(WriteSaveFile(3));
      const size_t plain = PlainLength(Lines("Save03.dat"));
      if (plain % 16 != 0) continue;
      found = true;
      EXPECT_EQ(ReadFileBytes(Path("Save03.dat")).size(), plain + 16);
      EXPECT_EQ(Plain("Save03.dat").substr(plain), std::string(16, '\0'));
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(SaveFile, MaskingFillsTheLastBlockWhole) {
  // The sizes sit on both sides of a block edge: 0, 1 and 15 bytes are stored as 16, 16 and 17 as
  // 32, and 32 as 48.
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 32u}) {
    const std::string plain(size, 'x');
    const std::string stored = MaskSaveBytes(plain);
    EXPECT_EQ(stored.size(), (size / 16 + 1) * 16) << size;
    // Unmasking keeps the filler, so a reader has to find the end of the text by its closing line,
    // not by the size.
    EXPECT_EQ(UnmaskSaveBytes(stored), plain + std::string(stored.size() - size, '\0')) << size;
  }
}

TEST_F(SaveFile, ASaveWhoseNameDiffersInCaseIsReadAndReplacedNeverDoubled) {
  k3test::MakeDistinctiveGame();
  ASSERT_TRUE(WriteSaveFile(7));
  std::filesystem::rename(Path("Save07.dat"), Path("SAVE07.DAT"));
  FreshGame();
  Game.DataOnlyLoad = 1;
  ASSERT_EQ(LoadSaveFile(7), LoadResult::Loaded);
  // The reset cleared the gold, so this value can only have come from the renamed file.
  EXPECT_EQ(Game.Gold, 987654321);
  Game.Gold = 55;
  ASSERT_TRUE(WriteSaveFile(7));
  EXPECT_EQ(Files(), Strings{"SAVE07.DAT"});
  EXPECT_EQ(Lines("SAVE07.DAT")[4824], "55");
}

TEST_F(SaveFile, AFailedWriteIsReportedAndChangesNothing) {
  // A folder where the file would go: the replace cannot happen.
  std::filesystem::create_directory(Path("Save07.dat"));
  // A slot other than 7, so that an update made despite the failure would show.
  Game.LastSaveSlot = 3;
  EXPECT_FALSE(WriteSaveFile(7));
  EXPECT_EQ(log, Strings{"line 7番にセーブできませんでした。"});
  EXPECT_EQ(Game.LastSaveSlot, 3);
  EXPECT_EQ(Files(), Strings{"Save07.dat"}) << "no half-written file is left";
  EXPECT_TRUE(std::filesystem::is_directory(Path("Save07.dat")));
}

TEST_F(SaveFile, HeaderValuesThatDoNotFitTheirFieldsAreRefused) {
  Game.CurrentPlace = 5;
  Game.HeaderMarker = 2;
  // The second line of the file packs three digits of place behind one digit of marker, so 999 and
  // 9 are the largest values that fit. A refused value must leave the old one standing.
  for (int bad : {-1, 1000, 123456}) EXPECT_FALSE(SetCurrentPlace(bad)) << bad;
  for (int bad : {-1, 10}) EXPECT_FALSE(SetHeaderMarker(bad)) << bad;
  EXPECT_EQ(Game.CurrentPlace, 5);
  EXPECT_EQ(Game.HeaderMarker, 2);
  EXPECT_TRUE(SetCurrentPlace(999));
  EXPECT_TRUE(SetHeaderMarker(9));
  EXPECT_EQ(Game.CurrentPlace, 999);
  EXPECT_EQ(Game.HeaderMarker, 9);

  // A value set around the setters is not written either.
  Game.CurrentPlace = 1000;
  // The write checks the range itself and gives up before a file appears, whatever the setters
  // would have done.
  EXPECT_FALSE(WriteSaveFile(4));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(log, Strings{"line 4番にセーブできませんでした。"});
}

TEST_F(SaveFile, SlotsOutsideOneToNinetyNineAreNeverWritten) {
  // The file name has room for two digits, and slot 0 is not a slot.
  for (int slot : {0, 100, -7}) EXPECT_FALSE(WriteSaveFile(slot)) << slot;
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(SaveSlotFileName(1), "Save01.dat");
  EXPECT_EQ(SaveSlotFileName(99), "Save99.dat");
}

TEST_F(SaveFile, ABrokenFileLeavesTheGameAsItWasAndNoScratchFileBehind) {
  k3test::MakeDistinctiveGame();
  ASSERT_TRUE(WriteSaveFile(7));
  const Strings good = Lines("Save07.dat");
  struct Case {
    std::string what;
    int line;  // 1-based
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"not a number", 4000, "12a", false},
      {"an empty line", 4000, "", false},
      {"a blank before the digits", 4000, " 12", false},
      {"beyond an int", 4000, "2147483648", false},
      {"the int's lowest value", 4000, "-2147483648", true},
      // The party-size command sets any index that fits the 16-bit field.
      {"a party index past the five members", 4, "5", true},
      {"a party of none", 4, "-1", true},
      {"a party of five", 4, "4", true},
      {"the largest 16-bit party index", 4, "32767", true},
      {"the smallest 16-bit party index", 4, "-32768", true},
      {"a party index past the 16-bit field", 4, "32768", false},
      {"a party index below the 16-bit field", 4, "-32769", false},
      {"a battle order past the party side", 4826, "10", false},
      {"a negative battle order", 4830, "-1", false},
      // The story places any kind and equips any id; the lookups answer them all.
      {"a character kind without a row", 14, "1", true},
      {"a character kind past the pictures", 14, "86", true},
      {"the empty kind", 14, "0", true},
      {"the item id that holds no item", 15, "109", true},
      {"an item id past the table", 16, "127", true},
      {"a negative item id", 16, "-1", true},
      {"a bag item past the table", 1825, "127", true},
      {"a summon past the table", 5030, "32", false},
      {"a negative summon", 4931, "-1", false},
      {"the last summon", 5030, "31", true},
      {"no closing line", 5031, "Eng", false},
  };
  for (const Case& c : cases) {
    Strings lines = good;
    lines[size_t(c.line - 1)] = c.text;
    WriteStored("Save07.dat", Join(lines));
    FreshGame();
    // These values differ from those in the file, so a load that copied some fields before
    // noticing the damage would show in the snapshot.
    Game.Gold = 5;
    Game.SecondPartMode = 1;
    Game.ReserveMode = 1;
    log.clear();
    const auto before = k3test::GameSnapshot();
    const LoadResult result = LoadSaveFile(7);
    EXPECT_EQ(result == LoadResult::Loaded, c.loads) << c.what;
    // For a file that loads, the result is all that is checked; the state is then meant to change.
    if (c.loads) continue;
    EXPECT_EQ(result, LoadResult::Broken) << c.what;
    EXPECT_EQ(log, Strings{"line セーブファイルが壊れています。"}) << c.what;
    EXPECT_EQ(k3test::SnapshotDiff(before, k3test::GameSnapshot()), "") << c.what;
    EXPECT_EQ(Files(), Strings{"Save07.dat"}) << c.what;
  }

  struct Cut {
    std::string what;
    std::string plain;
  };
  const std::string text = Join(good);
  const Strings one_line_less(good.begin() + 1, good.end());
  // The extra line goes in before the closing one, so the text still ends properly and only the
  // count, 5032, is wrong.
  Strings one_line_more = good;
  one_line_more.insert(one_line_more.end() - 1, "0");
  // Cutting three characters leaves "En" with no line end. The empty text is still stored as one
  // masked block of filler.
  const Cut cuts[] = {
      {"cut in half", text.substr(0, text.size() / 2)},
      {"cut inside the closing line", text.substr(0, text.size() - 3)},
      {"a line missing", Join(one_line_less)},
      {"a line too many", Join(one_line_more)},
      {"empty", ""},
  };
  for (const Cut& c : cuts) {
    WriteStored("Save07.dat", c.plain);
    FreshGame();
    Game.Gold = 5;
    const auto before = k3test::GameSnapshot();
    EXPECT_EQ(LoadSaveFile(7), LoadResult::Broken) << c.what;
    EXPECT_EQ(k3test::SnapshotDiff(before, k3test::GameSnapshot()), "") << c.what;
    EXPECT_EQ(Files(), Strings{"Save07.dat"}) << c.what;
  }
}

TEST_F(SaveFile, AMissingFileGivesTheErrorBoxAndEndsTheGameOnce) {
  Game.Gold = 5;
  const auto before = k3test::GameSnapshot();
  EXPECT_EQ(LoadSaveFile(8), LoadResult::Missing);
  // The whole log is compared, so a second box or a second terminate would fail. A broken file, by
  // contrast, only shows a message line and lets the game go on.
  EXPECT_EQ(log, (Strings{"box ゲームファイルが足りません。\r終了します。", "terminate"}));
  EXPECT_EQ(k3test::SnapshotDiff(before, k3test::GameSnapshot()), "");
  EXPECT_TRUE(Files().empty());
}

}  // namespace
