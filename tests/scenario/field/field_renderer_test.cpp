#include <gtest/gtest.h>

#include <cstdint>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/state.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kBackground = plat::PixelRGB(10, 20, 30);
constexpr uint32_t kObject = plat::PixelRGB(250, 0, 250);
constexpr uint32_t kLeaderWalking = plat::PixelRGB(0, 250, 0);
constexpr uint32_t kLeaderStanding = plat::PixelRGB(0, 200, 0);
constexpr uint32_t kFollower = plat::PixelRGB(0, 0, 250);

// Tile (c, r) of the fixture sheet: red from the column, blue from the row,
// green from the pixel row inside the tile, so every strip tells where it came from.
constexpr uint32_t TilePixel(int column, int row, int tile_y) {
  return plat::PixelRGB(100 + 10 * column, 4 * tile_y + 1, 20 * row + 5);
}
constexpr int Code(int column, int row) { return column * 128 + row; }

class FieldRendererTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.FieldBackground, 0, 0, 600, 440, kBackground);
    Gfx.TileSheet.Resize(8 * 40, 8 * 40);
    for (int c = 0; c < 8; ++c) {
      for (int r = 0; r < 8; ++r) {
        for (int y = 0; y < 40; ++y) plat::FillPixels(Gfx.TileSheet, 40 * c, 40 * r + y, 40, 1, TilePixel(c, r, y));
      }
    }
    // Tile (2, 3) stands free on black in its right half; its mask, cell (0, 1),
    // cuts the left half in and keeps the right half.
    plat::FillPixels(Gfx.TileSheet, 100, 120, 20, 40, 0);
    Gfx.OverlayObjectSheet.Resize(80, 80);
    plat::FillPixels(Gfx.OverlayObjectSheet, 0, 0, 80, 80, plat::kWhitePixel);
    plat::FillPixels(Gfx.OverlayObjectSheet, 0, 40, 20, 40, 0);
    Field.TileMaskTable[2][3] = 1;
    Field.HideParty = 1;
  }
  static uint32_t At(int x, int y) { return Gfx.BackBuffer.Row(y)[x]; }
  // A solid sprite with a mask that cuts its whole square.
  static void SolidObjectSlot(int slot, uint32_t color) {
    plat::FillPixels(Gfx.ObjectSpriteSheet, ObjectSlotX(slot), ObjectSlotY(slot), 40, 40, color);
    plat::FillPixels(Gfx.ObjectSpriteSheet, ObjectSlotX(slot), ObjectSlotY(slot) + 40, 40, 40, 0);
  }
  static void SolidMemberFrame(int member, int frame_row, uint32_t color) {
    plat::FillPixels(Gfx.PartySpriteSheet, 0, 160 * member + frame_row, 160, 40, color);
    plat::FillPixels(Gfx.PartySpriteSheet, 0, 160 * member + frame_row + 80, 160, 40, 0);
  }
  size_t presents() { return backend().presents().size(); }
};

TEST_F(FieldRendererTest, TilesShowTheirSheetCellTheBackgroundOrBoth) {
  Field.MapTiles[0][0] = Code(1, 1);
  Field.MapTiles[1][0] = Code(5, 3);
  Field.MapTiles[2][0] = Code(4, 2);
  Field.MapTiles[3][0] = Code(2, 3);
  Field.MapTiles[4][0] = -2;
  // Row 61 lies past the mask table's rows: read as [0][61] it would find [1][0].
  Field.TileMaskTable[1][0] = 1;
  Field.MapTiles[5][0] = Code(0, 61);
  Field.MapTiles[6][0] = Code(100, 1);
  Field.MapTiles[7][0] = Code(255, 127);
  DrawField(0, 0);
  EXPECT_EQ(At(20, 20), TilePixel(1, 1, 20));
  EXPECT_EQ(At(60, 20), kBackground);
  EXPECT_EQ(At(100, 20), kBackground);
  EXPECT_EQ(At(125, 30), TilePixel(2, 3, 30));  // the masked tile's shape
  EXPECT_EQ(At(145, 30), kBackground);          // and the background around it
  for (int x : {165, 205, 245, 285, 300}) {
    EXPECT_EQ(At(x, 20), kBackground) << x;  // codes past the sheet and the mask table: opaque, nothing to copy
  }
  EXPECT_EQ(At(20, 60), TilePixel(0, 0, 20));
}

TEST_F(FieldRendererTest, TheViewScrollsByPixelsAndRepeatsTheMapsLastCells) {
  Field.MapTiles[0][1] = Code(3, 1);
  Field.MapTiles[15][1] = Code(6, 2);
  DrawField(20, 40);
  EXPECT_EQ(At(0, 0), TilePixel(3, 1, 0));
  EXPECT_EQ(At(19, 39), TilePixel(3, 1, 39));
  EXPECT_EQ(At(590, 5), TilePixel(6, 2, 5));  // the partial 16th column

  Field.MapTiles[69][59] = Code(7, 7);
  Field.MapTiles[68][59] = Code(1, 2);
  DrawField(40 * 60, 40 * 55);
  EXPECT_EQ(At(599, 439), TilePixel(7, 7, 39));
  EXPECT_EQ(At(340, 160), TilePixel(1, 2, 0));  // (68, 59)
  EXPECT_EQ(At(380, 160), TilePixel(7, 7, 0));  // (69, 59) and beyond
  EXPECT_EQ(At(580, 420), TilePixel(7, 7, 20));

  // Left of and above the map the first column and row repeat.
  Field.MapTiles[0][0] = Code(2, 1);
  DrawField(40 * -9, 40 * -2);
  EXPECT_EQ(At(0, 0), TilePixel(2, 1, 0));
  EXPECT_EQ(At(379, 119), TilePixel(2, 1, 39));  // (0, 0) itself
  EXPECT_EQ(At(360, 120), TilePixel(3, 1, 0));   // (0, 1)
  EXPECT_EQ(At(400, 0), TilePixel(0, 0, 0));     // (1, 0)
}

TEST_F(FieldRendererTest, ObjectsAreLiftedAndTheLeaderIsDrawnLastOverThem) {
  SolidObjectSlot(0, kObject);
  Field.MapSprites[2][2] = 0;
  Field.MapSprites[4][2] = 0 - kRemovedObjectOffset;  // removed: not drawn
  Field.HideParty = 0;
  Game.PartyLast = 1;
  SolidMemberFrame(0, 40, kLeaderWalking);
  SolidMemberFrame(0, 0, kLeaderStanding);
  SolidMemberFrame(1, 40, kFollower);
  Field.MemberScreenX = {80, 80};
  Field.MemberScreenY = {160, 160};
  Field.WalkFrame = 0;
  DrawField(0, 0);
  EXPECT_EQ(At(100, 71), TilePixel(0, 0, 31));  // just above the lifted object
  EXPECT_EQ(At(100, 72), kObject);
  EXPECT_EQ(At(100, 111), kObject);
  EXPECT_EQ(At(100, 112), TilePixel(0, 0, 32));
  EXPECT_EQ(At(180, 100), TilePixel(0, 0, 20));
  EXPECT_EQ(At(100, 152), kLeaderWalking);  // over the follower on the same place
  Field.WalkFrame = 1;
  DrawField(0, 0);
  EXPECT_EQ(At(100, 152), kLeaderStanding);
}

TEST_F(FieldRendererTest, RedrawCellRestoresTheGroundUnderALiftedSprite) {
  Field.MapTiles[2][1] = Code(3, 4);
  Field.MapTiles[2][2] = Code(6, 5);
  Field.MapTiles[3][1] = Code(5, 3);  // the background shows here
  Field.MapTiles[3][2] = Code(2, 3);  // masked
  DrawField(0, 0);
  constexpr uint32_t kSprite = plat::PixelRGB(255, 255, 0);
  plat::FillPixels(Gfx.BackBuffer, 80, 72, 80, 48, kSprite);
  RedrawCell(80, 80);
  RedrawCell(120, 80);
  EXPECT_EQ(At(100, 72), TilePixel(3, 4, 32));  // the bottom rows of the cell above
  EXPECT_EQ(At(100, 79), TilePixel(3, 4, 39));
  EXPECT_EQ(At(100, 80), TilePixel(6, 5, 0));
  EXPECT_EQ(At(100, 111), TilePixel(6, 5, 31));
  EXPECT_EQ(At(100, 112), kSprite);  // below the sprite's square: not touched
  EXPECT_EQ(At(130, 75), kBackground);
  EXPECT_EQ(At(125, 90), TilePixel(2, 3, 10));
  EXPECT_EQ(At(145, 90), kBackground);
  // Positions off the view do nothing.
  RedrawCell(600, 80);
  RedrawCell(-40, 80);
  RedrawCell(80, 480);
}

TEST_F(FieldRendererTest, ACellOccupantIsTheLeaderBeforeAnObjectBeforeAPlacedSprite) {
  SolidObjectSlot(3, kObject);
  SolidMemberFrame(0, 0, kLeaderStanding);
  Field.MapSprites[5][5] = 3;
  Field.MemberCellX[0] = 5;
  Field.MemberCellY[0] = 5;
  Field.ViewX = 2;
  Field.ViewY = 1;
  Field.HideParty = 0;
  DrawField(80, 40);
  DrawCellOccupant(5, 5);
  EXPECT_EQ(At(130, 155), kLeaderStanding);  // cell (5, 5) is at view (120, 160), lifted
  Field.HideParty = 1;
  DrawCellOccupant(5, 5);
  EXPECT_EQ(At(130, 155), kObject);

  // A placed object of "Puti", by its three-digit tag.
  Scenario.EventCellTags[6][5] = ObjectCellTag(5);
  DrawField(80, 40);
  const plat::Bitmap ground = Gfx.BackBuffer;
  DrawCellOccupant(6, 5);
  int changed = 0, outside = 0;
  for (int y = 0; y < 440; ++y) {
    for (int x = 0; x < 600; ++x) {
      const bool inside = x >= 160 && x < 200 && y >= 152 && y < 192;
      (inside ? changed : outside) += At(x, y) != ground.Row(y)[x];
    }
  }
  EXPECT_GT(changed, 100);
  EXPECT_EQ(outside, 0);
  // Removed objects, empty tags and cells off the map draw nothing.
  Field.MapSprites[7][5] = 1 - kRemovedObjectOffset;
  Scenario.EventCellTags[7][5] = ObjectCellTag(5);
  DrawField(80, 40);
  plat::Bitmap drawn = Gfx.BackBuffer;
  DrawCellOccupant(7, 5);
  DrawCellOccupant(8, 5);
  DrawCellOccupant(-1, 5);
  DrawCellOccupant(70, 60);
  for (int y = 0; y < 440; y += 7) {
    for (int x = 0; x < 600; x += 7) ASSERT_EQ(At(x, y), drawn.Row(y)[x]) << x << "," << y;
  }
}

TEST_F(FieldRendererTest, AStepFrameRedrawsThePartysOldPlacesFromTheFieldWithoutIt) {
  Field.HideParty = 0;
  Game.PartyLast = 0;
  SolidMemberFrame(0, 40, kLeaderWalking);
  Field.MemberScreenX[0] = 80;
  Field.MemberScreenY[0] = 80;
  DrawField(0, 0);
  ASSERT_EQ(At(100, 100), kLeaderWalking);
  Field.PrevScreenX[0] = 80;
  Field.PrevScreenY[0] = 80;
  Field.MemberScreenX[0] = 100;
  DrawStepFrame(0, 0, 0);
  EXPECT_EQ(At(90, 100), TilePixel(0, 0, 20));
  EXPECT_EQ(At(110, 100), kLeaderWalking);
  EXPECT_EQ(Gfx.FieldFrame.Row(100)[110], TilePixel(0, 0, 20));  // kept without the party
  Field.PrevScreenX[0] = 100;
  Field.MemberScreenX[0] = 120;
  DrawStepFrame(1, 0, 0);
  EXPECT_EQ(At(110, 100), TilePixel(0, 0, 20));  // no trail of the frame before
  EXPECT_EQ(At(150, 100), kLeaderWalking);
}

TEST_F(FieldRendererTest, FieldDrawingPresentsUnlessComposing) {
  backend().ClearPresents();
  DrawField(0, 0);
  DrawStepFrame(0, 0, 0);
  ShowZoomView();
  EXPECT_EQ(presents(), 3u);
  Session.NoPresent = 1;
  DrawField(0, 0);
  DrawStepFrame(0, 0, 0);
  ShowZoomView();
  EXPECT_EQ(presents(), 3u);
}

TEST_F(FieldRendererTest, TheZoomViewEnlargesPartOfTheBackground) {
  for (int x = 0; x < 600; ++x) plat::FillPixels(Gfx.FieldBackground, x, 0, 1, 440, plat::PixelRGB(x % 256, 0, 9));
  Field.ZoomX = 10;
  Field.ZoomY = 0;
  Field.ZoomStep = 2;
  ShowZoomView();
  EXPECT_EQ(At(0, 0), plat::PixelRGB(10, 0, 9));
  EXPECT_EQ(At(3, 400), plat::PixelRGB(11, 0, 9));
  EXPECT_EQ(At(599, 439), plat::PixelRGB(10 + 299, 0, 9));
  Field.ZoomStep = 0;  // no division by zero: as step 1
  ShowZoomView();
  EXPECT_EQ(At(3, 0), plat::PixelRGB(13, 0, 9));

  Field.LetterboxOn = 1;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, plat::PixelRGB(1, 1, 1));
  plat::FillPixels(Gfx.LayerA, 0, 0, 600, 440, plat::kWhitePixel);
  plat::FillPixels(Gfx.LayerA, 0, 40, 600, 2, 0);
  ShowZoomView();
  EXPECT_EQ(At(0, 20), plat::PixelRGB(1, 1, 1));  // above the letterbox
  EXPECT_EQ(At(0, 40), 0u);                       // the soft edge cut in
  EXPECT_EQ(At(4, 100), plat::PixelRGB(12, 0, 9));
}

}  // namespace
