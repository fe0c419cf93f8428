/*
 * Checks the drawing primitives for sprites and the overlay on top of the scene, mostly by
 * building the expected picture with plain raster operations and comparing pixels. In sprites
 * black means transparent, and the tests hold DrawTransparent, AppendMask and BlitMonoMask to that
 * one rule. The overlay tests share Gfx.OverlayLayer and Gfx.BackBuffer, and the layer's source
 * point moves with the scenario view.
 */
#include <gtest/gtest.h>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/ports.h"
#include "engine/graphics/sprites.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"
#include "shell/reset.h"

namespace {

using k3pix::At;
using k3pix::Noise;
using k3pix::SamePixels;

TEST(DrawTransparent, EqualsAppendedMaskAndedThenPictureOred) {
  const plat::Bitmap sprite = Noise(40, 40, 1);
  plat::Bitmap sheet = sprite;
  // The sheet grows from 40 to 80 rows: the picture stays on top and its mask goes below, which is
  // why the mask is later read from y 40.
  AppendMask(sheet);
  ASSERT_EQ(sheet.Height(), 80);
  EXPECT_TRUE(SamePixels([&] {
    plat::Bitmap top(40, 40);
    plat::Blit(top, 0, 0, 40, 40, sheet, 0, 0, plat::SRCCOPY);
    return top;
  }(), sprite));
  // Inside, across the right edge and across the top-left corner.
  for (auto [x, y] : {std::pair{100, 50}, std::pair{590, 20}, std::pair{-15, -8}}) {
    plat::Bitmap direct = Noise(600, 440, 2);
    plat::Bitmap masked = direct;
    // At x 590 ten columns fit on the target, and at (-15, -8) the first 15 columns and 8 rows
    // fall outside. Clipping must move the source along with the target, or the visible part would
    // show the wrong pixels.
    DrawTransparent(direct, x, y, 40, 40, sprite, 0, 0);
    // AND has to come before OR. The mask keeps the target where the sprite is black and clears it
    // elsewhere, and the OR then puts the sprite's colour on the cleared pixels. In the other
    // order the mask would wipe out the sprite.
    plat::Blit(masked, x, y, 40, 40, sheet, 0, 40, plat::SRCAND);
    plat::Blit(masked, x, y, 40, 40, sheet, 0, 0, plat::SRCPAINT);
    EXPECT_TRUE(SamePixels(direct, masked)) << x << "," << y;
  }
}

TEST(DrawTransparent, AllBlackSpriteChangesNothing) {
  // The test relies on a new bitmap starting out black.
  const plat::Bitmap black(40, 40);
  plat::Bitmap target = Noise(100, 100, 3);
  const plat::Bitmap before = target;
  DrawTransparent(target, 30, 30, 40, 40, black, 0, 0);
  EXPECT_TRUE(SamePixels(target, before));
}

TEST(BlitMonoMask, WhiteOnBlackWhateverTheTargetsColours) {
  const plat::Bitmap sprite = Noise(20, 20, 4);
  plat::Bitmap target = Noise(30, 30, 5);
  target.canvas.FontColor = plat::ColorRef(200, 100, 50);  // a text colour left behind must not leak in
  target.canvas.PenColor = plat::ColorRef(1, 2, 3);
  target.canvas.BrushColor = plat::ColorRef(4, 5, 6);
  const plat::Bitmap before = target;
  BlitMonoMask(target, 5, 5, 20, 20, sprite, 0, 0);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool inside = x >= 5 && x < 25 && y >= 5 && y < 25;
      // Inside the rectangle a sprite pixel of 0 gives white and any other gives black, with
      // nothing of the target showing through; outside it the target is unchanged.
      const uint32_t expected = !inside ? At(before, x, y) : (At(sprite, x - 5, y - 5) == 0 ? 0xFFFFFFu : 0u);
      ASSERT_EQ(At(target, x, y), expected) << x << "," << y;
    }
  }
}

TEST(MirrorRegion, TwiceRestoresAndWidthZeroChangesNothing) {
  plat::Bitmap b = Noise(60, 40, 6);
  const plat::Bitmap before = b;
  MirrorRegion(b, 10, 5, 0, 20);
  EXPECT_TRUE(SamePixels(b, before));
  MirrorRegion(b, 10, 5, 33, 20);
  // The region covers columns 10 to 42, as 10 + 33 - 1 = 42, so its first column now holds what
  // the last one held.
  EXPECT_EQ(At(b, 10, 7), At(before, 42, 7));
  // Guards the check after the second mirroring, which would also pass if neither call did
  // anything.
  EXPECT_FALSE(SamePixels(b, before));
  MirrorRegion(b, 10, 5, 33, 20);
  EXPECT_TRUE(SamePixels(b, before));
  FlipRegion(b, 0, 0, 60, 40);
  // Over 40 rows the flip swaps row 0 with row 39 and leaves the columns alone.
  EXPECT_EQ(At(b, 3, 0), At(before, 3, 39));
  FlipRegion(b, 0, 0, 60, 40);
  EXPECT_TRUE(SamePixels(b, before));
}

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    CreateGameBitmaps();
    Gfx.OverlayLayer = Noise(600, 440, 7);
    Gfx.BackBuffer = Noise(600, 440, 8);
    // A style for which the overlay is drawn; the first test sets 1, for which it isn't.
    Game.ScenarioVars[sv::BackdropStyle] = 8;
  }
  // A CurrentView set by one test would otherwise move the overlay in the next.
  void TearDown() override { ClearScenarioPorts(); }
};

TEST_F(OverlayTest, StyleOneChangesNothing) {
  Game.ScenarioVars[sv::BackdropStyle] = 1;
  const plat::Bitmap before = Gfx.BackBuffer;
  ApplyOverlay(0, 0, 600, 440);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
}

TEST_F(OverlayTest, CombinesWithTheRopAtTheParallaxPoint) {
  ScenarioPort.CurrentView = [] { return ViewCell{3, 2}; };
  Gfx.OverlayScrollX = 4;
  Gfx.OverlayScrollY = 5;
  for (uint32_t rop : {plat::SRCPAINT, plat::SRCAND}) {
    Gfx.OverlayRop = rop;
    // Copied anew in each pass, because the second operation starts from a back buffer the first
    // has already changed.
    plat::Bitmap expected = Gfx.BackBuffer;
    // The source point is the target point plus view times scroll: 3 * 4 = 12 columns and 2 * 5 =
    // 10 rows.
    plat::Blit(expected, 40, 30, 120, 80, Gfx.OverlayLayer, 40 + 12, 30 + 10, rop);
    ApplyOverlay(40, 30, 120, 80);
    EXPECT_TRUE(SamePixels(Gfx.BackBuffer, expected)) << rop;
  }
}

TEST_F(OverlayTest, PastTheOverlaysEdgeThePictureIsKept) {
  // The view has scrolled the overlay point 100 columns and 50 rows on; the
  // overlay ends there, and the picture beyond its edge stays as it was.
  ScenarioPort.CurrentView = [] { return ViewCell{25, 10}; };
  Gfx.OverlayScrollX = 4;
  Gfx.OverlayScrollY = 5;
  for (uint32_t rop : {plat::SRCPAINT, plat::SRCAND}) {
    Gfx.OverlayRop = rop;
    const plat::Bitmap before = Gfx.BackBuffer;
    ApplyOverlay(0, 0, 600, 440);
    // The steps of 7 and 3 still land on both sides of the edge: rows 385 and 392 around the last
    // covered row 389, columns 498 and 501 around the last covered column 499.
    for (int y = 0; y < 440; y += 7) {
      for (int x = 0; x < 600; x += 3) {
        const bool covered = x + 100 < 600 && y + 50 < 440;
        const uint32_t o = covered ? At(Gfx.OverlayLayer, x + 100, y + 50) : 0;
        const uint32_t b = At(before, x, y);
        // Under SRCAND an absent overlay read as 0 would turn the picture black, so uncovered
        // pixels are expected to keep their old value.
        const uint32_t expected = !covered ? b : (rop == plat::SRCPAINT ? (b | o) : (b & o));
        ASSERT_EQ(At(Gfx.BackBuffer, x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST_F(OverlayTest, OntoAnotherBitmapLeavesBackBufferAlone) {
  const plat::Bitmap before = Gfx.BackBuffer;
  plat::Bitmap layer = Noise(600, 440, 9);
  plat::Bitmap expected = layer;
  // View, scroll and rop are not set in this test, so the state left by SetUp must give no offset
  // and SRCPAINT.
  plat::Blit(expected, 10, 10, 50, 50, Gfx.OverlayLayer, 10, 10, plat::SRCPAINT);
  ApplyOverlayTo(layer, 10, 10, 50, 50);
  EXPECT_TRUE(SamePixels(layer, expected));
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
}

}  // namespace
