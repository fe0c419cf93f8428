#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

constexpr uint32_t kGround = 0x203040;
constexpr uint32_t kBackground = 0x0F0F0F;  // the picture behind transparent tiles

using k3test::SheetTile;

class TilesAndDoorsTest : public k3test::PictureCommandTest {
 protected:
  void Prepare() override {
    k3test::FillNumberedTileSheet();
    // Mask cell (0, 0): its left half white (the background shows), its right half black.
    Gfx.OverlayObjectSheet.Resize(40, 40);
    plat::FillPixels(Gfx.OverlayObjectSheet, 0, 0, 20, 40, plat::kWhitePixel);
    Gfx.FieldBackground.Resize(600, 440);
    plat::FillPixels(Gfx.FieldBackground, 0, 0, 600, 440, kBackground);
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGround);
    Field.HideParty = 1;
    for (auto& column : Field.MapTiles) column.fill(5);
  }
  static int Tile(int x, int y) { return Field.MapTiles[size_t(x)][size_t(y)]; }
};

TEST_F(TilesAndDoorsTest, ChangedTileOpaqueOrMasked) {
  Setup = [] { Field.TileMaskTable[27][6] = 0; };
  RunFresh("B3>2>3>40>80:B3>4>3>1080>240");
  EXPECT_EQ(Tile(2, 3), 1 * 128 + 2);
  EXPECT_EQ(Tile(4, 3), 27 * 128 + 6);
  for (int j = 0; j < 40; j += 13) {
    for (int i = 0; i < 40; i += 7) {
      EXPECT_EQ(At(80 + i, 120 + j), SheetTile(130, i, j)) << i << "," << j;  // exactly the sheet tile
      // Masked: the background where the mask is white, the tile alone where it is black.
      const uint32_t tile = SheetTile(27 * 128 + 6, i, j);
      EXPECT_EQ(At(160 + i, 120 + j), i < 20 ? (kBackground | tile) : tile) << i << "," << j;
    }
  }
  RunFresh("GB>6>7");
  EXPECT_EQ(Tile(6, 7), 1027);
  EXPECT_EQ(At(240 + 3, 280 + 5), SheetTile(1027, 3, 5));
}

TEST_F(TilesAndDoorsTest, TileSheetMasksLastUntilTheNextSheet) {
  RunFresh("A9>PART03");
  EXPECT_EQ(Field.TileMaskTable[27][6], 0);
  RunFresh("A9>PART03:A9>PART02");
  EXPECT_EQ(Field.TileMaskTable[27][6], -1);
}

TEST_F(TilesAndDoorsTest, DoorBlocksAtAViewPixel) {
  struct Case {
    const char* command;
    int codes[4];  // map cells (7, 5), (7, 6), (8, 5), (8, 6): the view at (5, 4), pixel (80, 40)
    bool drawn;
  };
  const Case cases[] = {
      {"EW>80>40>0", {524, 525, 652, 653}, true},
      {"EX>80>40>0", {522, 523, 650, 651}, true},
      {"EW>80>40>1", {5, 5, 5, 5}, false},  // any other flag: only the frame is refreshed
      {"EX>80>40>2", {5, 5, 5, 5}, false},
  };
  for (const Case& c : cases) {
    Setup = [] {
      Field.ViewX = 5;
      Field.ViewY = 4;
      plat::FillPixels(Gfx.FieldFrame, 0, 0, 600, 440, 0x010203);
    };
    RunFresh(c.command);
    EXPECT_EQ(Tile(7, 5), c.codes[0]) << c.command;
    EXPECT_EQ(Tile(7, 6), c.codes[1]) << c.command;
    EXPECT_EQ(Tile(8, 5), c.codes[2]) << c.command;
    EXPECT_EQ(Tile(8, 6), c.codes[3]) << c.command;
    EXPECT_EQ(At(80 + 45, 40 + 45), c.drawn ? SheetTile(c.codes[3], 5, 5) : kGround) << c.command;
    // The field frame takes the 80 x 80 square and nothing else.
    EXPECT_EQ(Gfx.FieldFrame.Row(40 + 45)[80 + 45], At(80 + 45, 40 + 45)) << c.command;
    EXPECT_EQ(Gfx.FieldFrame.Row(40)[80], At(80, 40)) << c.command;
    EXPECT_EQ(Gfx.FieldFrame.Row(40)[160], 0x010203u) << c.command;
  }
}

TEST_F(TilesAndDoorsTest, PartyEntersTheDoorAboveTheLeader) {
  struct Case {
    const char* command;
    bool own_column;  // the event above the leader differs from the one to its left
    int codes[4];     // the block after the step
  };
  const Case cases[] = {
      {"EY>0", true, {522, 523, 650, 651}},
      {"EY>3", true, {1541, 1542, 1669, 1670}},
      {"EY>6", false, {1541, 1542, 1669, 1670}},
      {"EY>9", true, {5, 5, 5, 5}},  // no such style: nothing changes, the party still steps
  };
  for (const Case& c : cases) {
    Setup = [&] {
      Field.MemberCellX[0] = 10;
      Field.MemberCellY[0] = 10;
      Field.MemberFacing[0] = 0;
      if (c.own_column) Field.MapEvents[10][9] = 44;
    };
    RunFresh(c.command);
    const int left = c.own_column ? 10 : 9;
    EXPECT_EQ(Tile(left, 8), c.codes[0]) << c.command;
    EXPECT_EQ(Tile(left, 9), c.codes[1]) << c.command;
    EXPECT_EQ(Tile(left + 1, 8), c.codes[2]) << c.command;
    EXPECT_EQ(Tile(left + 1, 9), c.codes[3]) << c.command;
    EXPECT_EQ(Field.MemberCellX[0], 10) << c.command;
    EXPECT_EQ(Field.MemberCellY[0], 9) << c.command;
    EXPECT_EQ(Field.MemberFacing[0], 3) << c.command;
  }
}

}  // namespace
