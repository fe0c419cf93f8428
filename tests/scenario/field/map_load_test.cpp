/*
 * Runs small scripts whose L3 command loads a map from KORVEN3D.MAP, then compares the global
 * Field layers with what was put in the file. One group of tests builds the raw file image by
 * hand, with cell values computed from record, x and y, so the expected value of a cell can be
 * worked out again after the load. The story patch tests write their maps as text through the map
 * fixture instead and steer the patches with Game.ScenarioVars. Script and map file must both be
 * in place before the scenario record runs. Failed loads are judged by the error kind and by what
 * stays in Field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/mask.h"
#include "data/state.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "scenario/field/field_state.h"
#include "scenario/field/map_file.h"
#include "scenario/field/map_load.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "support/headless.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace {

using k3test::ScriptFixture;

// Written byte by byte here rather than through the game's encoder, so that a
// fault shared by both ends cannot hide: the mask goes on the low byte only.
void PutStoredWord(std::string& image, int record, int word, uint16_t plain) {
  // A record is 16802 bytes, that is 8401 words: 4200 tiles, 4200 events and one more. Word 60 of
  // record 2 starts at 2 * 16802 + 120 = 33724.
  const size_t at = size_t(record) * 16802 + size_t(word) * 2;
  image[at] = char(uint8_t(plain & 0xFF) ^ kMaskByte);
  image[at + 1] = char(uint8_t(plain >> 8));
}

// Every cell of map `record` differs by x and by y, many values negative or
// with a high byte, so a transposed, shifted or wrongly masked read shows.
int TileOf(int record, int x, int y) { return record * 7 + x * 100 + y - 3000; }
// Here y carries the weight of 100, while in TileOf x does, so swapping the layers or the axes
// changes the values. With x below 70 and y below 60 no two cells of a layer share a value.
int EventOf(int record, int x, int y) { return record * 11 + y * 100 + x + 1; }

// Maps 0 .. records - 1; at least three, map 2 holding the special cells.
std::string LoaderImage(int records) {
  std::string image(size_t(records) * 16802, '\0');
  for (int r = 0; r < records; ++r) {
    for (int x = 0; x < 70; ++x) {
      for (int y = 0; y < 60; ++y) {
        // Cells are stored column by column, 60 words for each x. The cast keeps negative values
        // as two's complement: -3000 goes in as 0xF448 and must be widened back to -3000.
        PutStoredWord(image, r, x * 60 + y, uint16_t(TileOf(r, x, y)));
        PutStoredWord(image, r, 4200 + x * 60 + y, uint16_t(EventOf(r, x, y)));
      }
    }
    PutStoredWord(image, r, 8400, 0xBEEF);  // the unused last word is not read
  }
  // Cells with the cases a loader gets wrong.
  PutStoredWord(image, 2, 1 * 60 + 0, 200);                 // stored low byte 0xC5: high bit set
  PutStoredWord(image, 2, 2 * 60 + 3, 1668);                // high byte 0x06
  PutStoredWord(image, 2, 0 * 60 + 1, uint16_t(int16_t(-2)));  // sign widened
  // Word 4200 + 4140 + 59 = 8399, directly before the unread word 8400, so a layer read one word
  // off shows here.
  PutStoredWord(image, 2, 4200 + 69 * 60 + 59, 0x7FFF);     // the last cell of the event layer
  return image;
}

class MapLoadTest : public k3test::HeadlessTest {
 protected:
  // `record` is the number after @ in the script, not the map number; the map is named by the L3
  // argument in that record.
  void Run(int record) {
    Scenario.ScenarioRecord = record;
    RunScenario();
  }
  int Tile(int x, int y) const { return Field.MapTiles[size_t(x)][size_t(y)]; }
  int Event(int x, int y) const { return Field.MapEvents[size_t(x)][size_t(y)]; }
};

// Four records leave map 2 with neighbours on both sides, so an offset wrong by a whole record
// reads another map's values instead of running out of file.
TEST_F(MapLoadTest, LoadsTheNamedRecordUnmaskedAndSignWidened) {
  ScriptFixture script("@2\nL3>MAP02:A8;\n");
  plat::ReplaceFileAtomically(script.path("KORVEN3D.MAP"), LoaderImage(4));
  Run(2);
  EXPECT_EQ(Field.CurrentMapNumber, 2);
  EXPECT_EQ(Tile(1, 0), 200);
  EXPECT_EQ(Tile(2, 3), 1668);
  EXPECT_EQ(Tile(0, 1), -2);
  EXPECT_EQ(Event(69, 59), 32767);
  int wrong = 0;
  for (int x = 0; x < 70; ++x) {
    for (int y = 0; y < 60; ++y) {
      // These three tiles were overwritten in the image and no longer follow TileOf; they are
      // checked by value above. Mismatches are counted so that a bad load gives one failure, not
      // thousands.
      const bool special = (x == 1 && y == 0) || (x == 2 && y == 3) || (x == 0 && y == 1);
      if (!special && Tile(x, y) != TileOf(2, x, y)) ++wrong;
      if (!(x == 69 && y == 59) && Event(x, y) != EventOf(2, x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MapLoadTest, LoadingResetsTheObjectLayerAndNothingElse) {
  ScriptFixture script("@2\nL3>MAP01:A8;\n");
  plat::ReplaceFileAtomically(script.path("KORVEN3D.MAP"), LoaderImage(3));
  // One cell holds an ordinary slot number and the next a far negative value; the load must turn
  // both into -1, the value of a cell without an object.
  Field.MapSprites[4][5] = 3;
  Field.MapSprites[6][7] = 2 - 10000;
  Field.MapCellAux[4][5] = 1;
  Field.ViewX = 12;
  Field.MemberCellX[0] = 20;
  Field.HideParty = 1;
  Run(2);
  EXPECT_EQ(Tile(4, 5), TileOf(1, 4, 5));
  for (int x = 0; x < 70; ++x) {
    for (int y = 0; y < 60; ++y) {
      ASSERT_EQ(Field.MapSprites[size_t(x)][size_t(y)], -1);
      ASSERT_EQ(Field.MapCellAux[size_t(x)][size_t(y)], 0);
    }
  }
  EXPECT_EQ(Field.ViewX, 12);
  EXPECT_EQ(Field.MemberCellX[0], 20);
  EXPECT_EQ(Field.HideParty, 1);
}

// Map 1 is loaded first and stays the reference for both cases, so neither failure may leave a
// partly filled layer or a new map number behind.
TEST_F(MapLoadTest, AFailedLoadKeepsThePreviousMapAndReleasesTheInterpreter) {
  ScriptFixture script("@2\nL3>MAP01:A8;\n@3\nL3>MAP02:A8;\n@4\nL3>MAP09:A8;\n");
  const std::string image = LoaderImage(3);
  plat::ReplaceFileAtomically(script.path("KORVEN3D.MAP"), image);
  Run(2);
  ASSERT_EQ(Tile(5, 5), TileOf(1, 5, 5));

  struct Case {
    const char* what;
    int record;
    size_t file_size;
  };
  // The image is 50406 bytes. Map 2 needs bytes 33604 to 50405, so dropping the last byte breaks
  // it although only the unread word is cut. Map 9 would start at 151218, far past the end.
  const Case cases[] = {
      {"the last record cut short by a byte", 3, image.size() - 1},
      {"a record past the end of the file", 4, image.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ReplaceFileAtomically(script.path("KORVEN3D.MAP"), image.substr(0, c.file_size));
    Scenario.ScenarioRecord = c.record;
    try {
      RunScenario();
      ADD_FAILURE() << "the load did not fail";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.kind(), plat::RuntimeError::Kind::InputOutput);
    }
    // Checked after the catch, because the running flag has to be cleared even when the error
    // leaves RunScenario as an exception.
    EXPECT_EQ(Scenario.ScenarioRunning, 0);
    EXPECT_EQ(Field.CurrentMapNumber, 1);
    EXPECT_EQ(Tile(5, 5), TileOf(1, 5, 5));
    EXPECT_EQ(Event(5, 5), EventOf(1, 5, 5));
  }
}

TEST_F(MapLoadTest, AMissingMapFileIsAnInputOutputError) {
  ScriptFixture script("@2\nL3>MAP00:A8;\n");
  // A marker that no load wrote: it survives only if the missing file is noticed before the tiles
  // are touched.
  Field.MapTiles[3][3] = 77;
  try {
    Run(2);
    ADD_FAILURE() << "the load did not fail";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.kind(), plat::RuntimeError::Kind::InputOutput);
  }
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Tile(3, 3), 77);
}

TEST_F(MapLoadTest, TheMapNumberIsTheArgumentsFourthAndFifthCharacters) {
  struct Case {
    const char* argument;
    int map;
  };
  // Digits are taken from the fourth byte on, two at most, and stop at the first other character:
  // "MAP7x" gives 7, "MAPx7" gives 0 and "MAP123" gives 12. A sign or a blank counts as no digit.
  // The last case counts bytes, since its first character takes two of them.
  const Case cases[] = {
      {"MAP07", 7}, {"MAP12", 12}, {"xyz00", 0}, {"MAP7", 7},   {"MAP7x", 7},  {"MAPx7", 0},
      {"MAP", 0},   {"M", 0},      {"MAP123", 12}, {"MAP-5", 0}, {"MAP 5", 0}, {"\x82\xA0" "A99", 99},
  };
  for (const auto& c : cases) EXPECT_EQ(MapNumberOfArgument(c.argument), c.map) << c.argument;
}

// Maps 4, 7 and 28 with events on and below the patched cells.
constexpr const char* kPatchMaps =
    "map 4\ndefault 0,1\nevent 7 44 500\nevent 7 45 501\nevent 54 29 502\n"
    "map 7\ndefault 0,2\nevent 62 53 700\n"
    "map 28\ndefault 0,0\ntile 62 52 1,1\nevent 62 53 2800\n";

// With flag 378 at 1 the load puts tile 1668 on (7, 44) and clears the event one cell below, at
// (7, 45). Any other value, 2 and -1 included, leaves the fixture's default tile 1 and event 501.
TEST_F(MapLoadTest, AStoryPatchAppliesOnlyWhenItsFlagIsExactlyOne) {
  ScriptFixture script("@2\nL3>MAP04:A8;\n");
  k3test::WriteMapFixture(script, kPatchMaps);
  for (int flag : {0, 2, -1, 1}) {
    SCOPED_TRACE(flag);
    Game.ScenarioVars[378] = flag;
    Run(2);
    EXPECT_EQ(Tile(7, 44), flag == 1 ? 1668 : 1);
    EXPECT_EQ(Event(7, 45), flag == 1 ? 0 : 501);
    EXPECT_EQ(Event(7, 44), 500);  // the patched cell keeps its own event
    EXPECT_EQ(Tile(54, 28), 1);    // flag 379 is not set
    EXPECT_EQ(Event(54, 29), 502);
  }
}

TEST_F(MapLoadTest, AStoryPatchAppliesOnlyOnItsOwnMap) {
  ScriptFixture script("@2\nL3>MAP07:A8;\n@3\nL3>MAP28:A8;\n@4\nL3>MAP04:A8;\n");
  k3test::WriteMapFixture(script, kPatchMaps);
  struct Case {
    int flag_502, flag_508, record;
    int tile, event;  // at (62, 52) and (62, 53)
  };
  // Flag 502 belongs to map 7 (record 2) and flag 508 to map 28 (record 3), though both patch the
  // same cells. Unpatched, map 7 shows tile 2 and event 700; map 28 shows 129, from the fixture's
  // pair 1,1, and event 2800. With both flags set on map 28 only the tile of 508, 1667, appears.
  const Case cases[] = {
      {1, 0, 2, 1668, 0}, {1, 0, 3, 129, 2800}, {0, 1, 2, 2, 700}, {0, 1, 3, 1667, 0}, {1, 1, 3, 1667, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag_502 << c.flag_508 << " record " << c.record);
    Game.ScenarioVars[502] = c.flag_502;
    Game.ScenarioVars[508] = c.flag_508;
    Run(c.record);
    EXPECT_EQ(Tile(62, 52), c.tile);
    EXPECT_EQ(Event(62, 53), c.event);
  }
  // Map 4 has a patch on another cell only; these flags touch nothing there.
  Run(4);
  // The last case left both flags at 1, so the default tile 1 shows that neither patch reaches map
  // 4.
  EXPECT_EQ(Tile(62, 52), 1);
}

TEST_F(MapLoadTest, LoadingAMapTwiceGivesTheSameLayers) {
  ScriptFixture script("@2\nL3>MAP04:A8;\n");
  k3test::WriteMapFixture(script, kPatchMaps);
  Game.ScenarioVars[378] = 1;
  Run(2);
  const auto tiles = Field.MapTiles;
  const auto events = Field.MapEvents;
  // Spoiling a cell proves that the second run really reads the map again, even though its number
  // is already the current one. The patch of flag 378 is applied both times and must give the same
  // result.
  Field.MapTiles[0][0] = 99;
  Run(2);
  EXPECT_EQ(Field.MapTiles, tiles);
  EXPECT_EQ(Field.MapEvents, events);
}

}  // namespace
