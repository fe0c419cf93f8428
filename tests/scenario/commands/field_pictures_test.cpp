/*
 * Each test runs field commands from a script without a form and reads the result straight from
 * the global Field and Gfx state: the tile mask table, the background picture, the event map and
 * the copies between screen and field bitmaps. Input that cannot be used, such as a missing
 * picture or a cell off the map, must leave the earlier state in place.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphics_state.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

using k3test::ScriptFixture;

class FieldPicturesTest : public k3test::CommandTest {};

// An entry of -1 marks a tile without a mask, so the masked tiles are the table size less this
// count.
int OpaqueCount() {
  int n = 0;
  for (const auto& column : Field.TileMaskTable) {
    for (int v : column) n += v == -1;
  }
  return n;
}

TEST_F(FieldPicturesTest, TileSheetTakesTheMasksItsNumberAsksFor) {
  struct Case {
    const char* name;
    int masked;  // tiles with a mask
    int probe_column, probe_row, probe_mask;
  };
  // PART02 asks for no masks, so its whole table is -1, the probed tile included. The other two
  // check both the number of masked tiles and one entry's value.
  const Case cases[] = {
      {"part03", 11, 26, 10, 301},  // lower case: the name is kept in capitals
      {"PART06", 28, 11, 7, 10},
      {"PART02", 0, 27, 6, -1},
  };
  const int all = kTileMaskColumns * kTileMaskRows;
  for (const Case& c : cases) {
    Fresh();
    // A table left over from the sheet before must not survive.
    Field.TileMaskTable[0][0] = 5;
    ScriptFixture script(std::string("@2\nA9>") + c.name + ":A8;\n");
    Run(2);
    EXPECT_EQ(OpaqueCount(), all - c.masked) << c.name;
    EXPECT_EQ(Field.TileMaskTable[size_t(c.probe_column)][size_t(c.probe_row)], c.probe_mask) << c.name;
    EXPECT_FALSE(Gfx.TileSheet.Empty()) << c.name;
    EXPECT_EQ(Field.MapPictureName.substr(0, 4), "PART") << c.name;
  }
}

TEST_F(FieldPicturesTest, BackgroundPictureAndAMissingOneKeepsTheOld) {
  ScriptFixture script("@2\nBY>Firld1:A8;\n@3\nBY>NoSuchPicture:A8;\n");
  Run(2);
  ASSERT_FALSE(Gfx.FieldBackground.Empty());
  // The width and one pixel stand for the picture, to be compared after the failed load.
  const int w = Gfx.FieldBackground.Width();
  const uint32_t corner = Gfx.FieldBackground.Row(10)[10];
  Run(3);
  EXPECT_EQ(Gfx.FieldBackground.Width(), w);
  EXPECT_EQ(Gfx.FieldBackground.Row(10)[10], corner);
}

TEST_F(FieldPicturesTest, CellEventsOnTheMapOnly) {
  // Only the first E2 is on the map. A column of -1 or 70 and a row of 60 are dropped without a
  // message, and the script goes on.
  ScriptFixture script("@2\nE2>3>4>77:E2>-1>4>5:E2>70>0>5:E2>0>60>5:A8;\n");
  Run(2);
  EXPECT_EQ(Field.MapEvents[3][4], 77);
  EXPECT_EQ(hooks.messages.size(), 0u);
}

TEST_F(FieldPicturesTest, FrameCopiesBetweenScreenAndField) {
  ScriptFixture script("@2\nAA:HB:CP:A8;\n");
  // The bitmaps must exist before they are marked. The marks sit at different pixels, so a
  // leftover value tells which bitmap it came from.
  CreateGameBitmaps();
  Gfx.BackBuffer.Row(5)[5] = 0x123456;
  Gfx.FieldFrame.Row(6)[6] = 0x654321;
  Run(2);
  // AA blanked the screen and the frame; CP brought the blank frame back.
  EXPECT_EQ(Gfx.FieldFrame.Row(6)[6], 0u);
  EXPECT_EQ(Gfx.FieldBackdrop.Row(5)[5], 0u);
  EXPECT_EQ(Gfx.BackBuffer.Row(5)[5], 0u);
}

}  // namespace
