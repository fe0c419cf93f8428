#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

constexpr uint32_t kGround = 0x203040;
constexpr uint32_t kOverlayBit = 0x000001;  // ORed in where the overlay was applied

using k3test::SheetTile;

class MapEditingTest : public k3test::PictureCommandTest {
 protected:
  void Prepare() override {
    k3test::FillNumberedTileSheet();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGround);
    plat::FillPixels(Gfx.OverlayLayer, 0, 0, 600, 440, kOverlayBit);
    Field.HideParty = 1;  // the squares show tiles only
    for (auto& column : Field.MapTiles) column.fill(5);
  }

  // The 40 x 40 square at view pixel (px, py) shows the sheet tile of `code`,
  // with (or without) the overlay applied.
  static ::testing::AssertionResult ShowsTile(int code, int px, int py, bool overlay = true) {
    for (int j = 0; j < 40; ++j) {
      for (int i = 0; i < 40; ++i) {
        const uint32_t want = SheetTile(code, i, j) | (overlay ? kOverlayBit : 0);
        if (Gfx.BackBuffer.Row(py + j)[px + i] != want) {
          return ::testing::AssertionFailure() << "pixel (" << px + i << ", " << py + j << ") is "
                                               << Gfx.BackBuffer.Row(py + j)[px + i];
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  static int Tile(int x, int y) { return Field.MapTiles[size_t(x)][size_t(y)]; }
};

TEST_F(MapEditingTest, BlocksDrawAndWriteTheirStyle) {
  struct Case {
    const char* command;
    int codes[4];  // (3, 2), (3, 3), (4, 2), (4, 3); 5 everywhere = unchanged
  };
  const Case cases[] = {
      {"LA>3>2>0", {524, 525, 652, 653}}, {"LA>3>2>4", {771, 771, 771, 771}},
      {"LB>3>2>0", {522, 523, 650, 651}}, {"LB>3>2>1", {10, 11, 138, 139}},
      {"LB>3>2>2", {2180, 2181, 2308, 2309}}, {"LB>3>2>3", {1541, 1542, 1669, 1670}},
      {"LB>3>2>4", {397, 398, 525, 526}}, {"LB>3>2>5", {18, 19, 146, 147}},
      {"LB>3>2>6", {1541, 1542, 1669, 1670}},  // the same block as style 3
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_EQ(Tile(3, 2), c.codes[0]) << c.command;
    EXPECT_EQ(Tile(3, 3), c.codes[1]) << c.command;
    EXPECT_EQ(Tile(4, 2), c.codes[2]) << c.command;
    EXPECT_EQ(Tile(4, 3), c.codes[3]) << c.command;
    EXPECT_TRUE(ShowsTile(c.codes[0], 120, 80)) << c.command;
    EXPECT_TRUE(ShowsTile(c.codes[1], 120, 120)) << c.command;
    EXPECT_TRUE(ShowsTile(c.codes[2], 160, 80)) << c.command;
    EXPECT_TRUE(ShowsTile(c.codes[3], 160, 120)) << c.command;
    EXPECT_EQ(At(200, 80), kGround) << c.command;  // right of the block: untouched
  }
}

TEST_F(MapEditingTest, BlockOfAnUnknownStyleOnlyAppliesTheOverlay) {
  for (const char* command : {"LA>3>2>7", "LB>3>2>7", "LB>3>2>-1"}) {
    RunFresh(command);
    for (int x : {3, 4}) {
      for (int y : {2, 3}) EXPECT_EQ(Tile(x, y), 5) << command;
    }
    EXPECT_EQ(At(120, 80), kGround | kOverlayBit) << command;
    EXPECT_EQ(At(199, 159), kGround | kOverlayBit) << command;
    EXPECT_EQ(At(200, 159), kGround) << command;
    EXPECT_EQ(At(199, 160), kGround) << command;
  }
}

TEST_F(MapEditingTest, ObjectsHideOnlyFromCellsThatHoldOne) {
  struct Case {
    const char* command;
    int before, after;
  };
  const Case cases[] = {
      {"LE>6>5", 4, 4 - 10000},
      {"LE>6>5", -1, -1},                  // no object: nothing to hide
      {"LE>6>5", 4 - 10000, 4 - 10000},    // hidden already: stays hidden, slot kept
      {"N2>9", 4, 4 - 10000},              // the leader at (5, 5) faces right
      {"N2>9", -1, -1},
  };
  for (const Case& c : cases) {
    Setup = [&] {
      Field.MemberCellX[0] = 5;
      Field.MemberCellY[0] = 5;
      Field.MemberFacing[0] = 2;
      Field.MapSprites[6][5] = c.before;
      Field.MapEvents[6][5] = 40;
    };
    RunFresh(c.command);
    EXPECT_EQ(Field.MapSprites[6][5], c.after) << c.command << " from " << c.before;
    EXPECT_EQ(Field.MapEvents[6][5], 0) << c.command;
  }
}

TEST_F(MapEditingTest, ClearingTheCellInFrontOfTheLeader) {
  struct Case {
    const char* command;
    int facing;
    int x, y;  // the cell cleared
    int code;
    size_t glow_frames;
  };
  const Case cases[] = {
      {"M3", 0, 5, 6, 0, 8},       {"M9", 1, 4, 5, 0, 0},      {"N2>0", 2, 6, 5, 2946, 8},
      {"N2>1", 3, 5, 4, 3200, 8},  {"N2>2", 3, 5, 4, 3328, 8}, {"N2>5", 3, 5, 4, 0, 8},
      {"QF", 3, 5, 4, 1280, 0},
      {"M9", 7, 5, 5, 0, 0},  // facing none of the four: the leader's own cell
  };
  for (const Case& c : cases) {
    Setup = [&] {
      Field.MemberCellX[0] = 5;
      Field.MemberCellY[0] = 5;
      Field.MemberFacing[0] = c.facing;
      Field.MapEvents[size_t(c.x)][size_t(c.y)] = 33;
    };
    RunFresh(c.command);
    EXPECT_EQ(Tile(c.x, c.y), c.code) << c.command;
    EXPECT_EQ(Field.MapEvents[size_t(c.x)][size_t(c.y)], 0) << c.command;
    EXPECT_TRUE(ShowsTile(c.code, 40 * c.x, 40 * c.y)) << c.command;
    // The glow is shown and then taken away again: the rest of the screen as before.
    EXPECT_EQ(At(40 * c.x + 50, 40 * c.y + 20), kGround) << c.command;
    EXPECT_EQ(own_presents(), c.glow_frames) << c.command;
  }
}

TEST_F(MapEditingTest, GlowGrowsRedRingsAroundTheCell) {
  Setup = [] {
    Field.MemberCellX[0] = 5;
    Field.MemberCellY[0] = 5;
    Field.MemberFacing[0] = 2;
  };
  RunFresh("M3");
  // Eight discs, radius 10 to 38, 80 ms apart.
  ASSERT_GE(presents(), 8u);
  const auto& frames = backend().presents();
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(frames[i].time - frames[i - 1].time, 80u) << i;
  EXPECT_GE(frames[8].time - frames[7].time, 580u);  // the last frame, then half a second
}

TEST_F(MapEditingTest, SingleTilesAndEvents) {
  RunFresh("LG>7>8>120>80>55:LG>70>8>120>80>55:LN>2>1:LG>-1>0>0>0>1");
  EXPECT_EQ(Tile(7, 8), 3 * 128 + 2);
  EXPECT_EQ(Field.MapEvents[7][8], 55);
  EXPECT_EQ(Tile(2, 1), 899);
  EXPECT_TRUE(ShowsTile(899, 80, 40));
  EXPECT_EQ(At(40 * 7, 40 * 8), kGround);  // LG draws nothing
}

TEST_F(MapEditingTest, TilePictureInFrontLeavesTheMapAlone) {
  struct Case {
    const char* command;
    int code;  // shown on the cell; -1 nothing
    size_t own_presents;
  };
  const Case cases[] = {{"M5>0", 1027, 1}, {"M5>1", 899, 0}, {"M5>2", 1931, 1}, {"M5>3", -1, 0}};
  for (const Case& c : cases) {
    Setup = [] {
      Field.MemberCellX[0] = 5;
      Field.MemberCellY[0] = 5;
      Field.MemberFacing[0] = 0;
    };
    RunFresh(c.command);
    EXPECT_EQ(Tile(5, 6), 5) << c.command;
    if (c.code >= 0) EXPECT_TRUE(ShowsTile(c.code, 200, 240)) << c.command;
    else EXPECT_EQ(At(200, 240), kGround) << c.command;
    EXPECT_EQ(own_presents(), c.own_presents) << c.command;
  }
}

TEST_F(MapEditingTest, TileRectangleCopiesInOrderAndWithinTheLayer) {
  Setup = [] {
    for (int y = 0; y < kMapRows; ++y) {
      for (int x = 0; x < kMapColumns; ++x) Field.MapTiles[size_t(x)][size_t(y)] = 1000 + 100 * x + y;
    }
  };
  // The source overlaps the target from the left: every column takes column 0's tiles.
  RunFresh("MW>1>3>3>2>0>3");
  for (int x = 1; x <= 3; ++x) {
    EXPECT_EQ(Tile(x, 3), 1003) << x;
    EXPECT_EQ(Tile(x, 4), 1004) << x;
  }
  EXPECT_EQ(Tile(4, 3), 1403);
  EXPECT_EQ(Tile(1, 5), 1105);
  // A rectangle far larger than the map copies what lies inside and stops.
  RunFresh("MW>65>0>2000000000>2000000000>0>-2");
  EXPECT_EQ(Tile(69, 2), 1000 + 100 * 4 + 0);
  EXPECT_EQ(Tile(65, 59), 1000 + 57);
  EXPECT_EQ(Tile(64, 2), 1000 + 6400 + 2);
  EXPECT_EQ(Tile(65, 0), 1000 + 6500 + 0);  // its source row -2 is off the map
  RunFresh("MW>5>5>0>3>1>1:MW>5>5>3>-1>1>1");
  EXPECT_EQ(Tile(5, 5), 1505);
}

TEST_F(MapEditingTest, RenumberingEventsAndPlacingObjects) {
  Setup = [] {
    Field.MapEvents[3][3] = 12;
    Field.MapEvents[9][9] = 12;
    Field.MapEvents[4][4] = 13;
  };
  RunFresh("N3>12>20:N3>0>7");
  EXPECT_EQ(Field.MapEvents[3][3], 20);
  EXPECT_EQ(Field.MapEvents[9][9], 20);
  EXPECT_EQ(Field.MapEvents[4][4], 13);
  EXPECT_EQ(Field.MapEvents[0][0], 7);  // every empty cell
  EXPECT_EQ(Field.MapEvents[69][59], 7);

  RunFresh("LD>005>4>6>JR>77:LD>005>70>6>J>77");
  EXPECT_EQ(Field.MapEvents[4][6], 77);
  EXPECT_GE(Field.MapSprites[4][6], 0);
  EXPECT_EQ(At(160, 240), kGround);  // nothing drawn
  EXPECT_TRUE(hooks.messages.empty());
}

}  // namespace
