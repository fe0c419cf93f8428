/*
 * Draws window boxes into Gfx.BackBuffer and compares the result with colours worked out by hand
 * or by a small model of the blending. A typical test fills BackBuffer with a flat colour, keeps a
 * copy, draws one box, then checks its interior, its bevel and that nothing outside its rectangle
 * moved. The boxes share the Gfx layers as scratch space, so tests set the layers they depend on
 * and look at what is left in them. Textured and notice boxes are checked against the tile that
 * stays in WorkBitmap after the draw, which is why it is read only afterwards.
 */
#include "engine/text/window_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "support/headless.h"

namespace {

using k3pix::At;
using k3pix::Filled;

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;

class WindowBoxTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
};

// Only the box's rectangle of BackBuffer changed.
void ExpectOnlyBoxChanged(const plat::Bitmap& before, int x, int y, int w, int h) {
  for (int py = 0; py < before.Height(); ++py) {
    for (int px = 0; px < before.Width(); ++px) {
      // The rectangle is half open: with x 30 and w 400, columns 30 to 429 count as inside. The
      // ASSERT leaves this helper at the first stray pixel, which keeps a bad box from printing
      // thousands of failures, but the calling test goes on.
      const bool inside = px >= x && px < x + w && py >= y && py < y + h;
      if (!inside) {
        ASSERT_EQ(At(Gfx.BackBuffer, px, py), At(before, px, py)) << px << "," << py;
      }
    }
  }
}

// The bevel every box ends with, read at the middle of each side.
void ExpectBevel(int x, int y, int w, int h) {
  const plat::Bitmap& b = Gfx.BackBuffer;
  // The bevel is not symmetric: four pixels at the left and top (black, white, grey, black) but
  // three at the right and bottom (black, white, black). For x 40 and w 520 these are columns 40
  // to 43 and 557 to 559. The whole box has to lie on the bitmap, as the probes use its
  // coordinates directly.
  const int my = y + h / 2, mx = x + w / 2;
  EXPECT_EQ(At(b, x, my), 0u);
  EXPECT_EQ(At(b, x + 1, my), kWhite);
  EXPECT_EQ(At(b, x + 2, my), kGrey);
  EXPECT_EQ(At(b, x + 3, my), 0u);
  EXPECT_EQ(At(b, mx, y), 0u);
  EXPECT_EQ(At(b, mx, y + 1), kWhite);
  EXPECT_EQ(At(b, mx, y + 2), kGrey);
  EXPECT_EQ(At(b, mx, y + 3), 0u);
  EXPECT_EQ(At(b, x + w - 1, my), 0u);
  EXPECT_EQ(At(b, x + w - 2, my), kWhite);
  EXPECT_EQ(At(b, x + w - 3, my), 0u);
  EXPECT_EQ(At(b, mx, y + h - 1), 0u);
  EXPECT_EQ(At(b, mx, y + h - 2), kWhite);
  EXPECT_EQ(At(b, mx, y + h - 3), 0u);
}

TEST_F(WindowBoxTest, GradientWindowLeavesLayerSheetAtItsSize) {
  const struct {
    int w, h;
  } sizes[] = {{560, 96}, {200, 29}, {600, 440}, {8, 8}};
  for (const auto& s : sizes) {
    // Starting from 600x440 in each round means that a draw which left the sheet alone would fail
    // for the three smaller sizes, and that no size carries over from the round before.
    Gfx.LayerSheet.Resize(600, 440);
    DrawGradientWindow(0, 0, s.w, s.h, 1);
    EXPECT_EQ(Gfx.LayerSheet.Width(), s.w);
    EXPECT_EQ(Gfx.LayerSheet.Height(), s.h);
  }
}

TEST_F(WindowBoxTest, GradientWindowDarkensTheScreenWithTheSchemeAndGlowsFromTheCorner) {
  struct Case {
    int scheme;
    uint32_t dark;  // grey 100 darkened by the scheme colour
    uint32_t lit;   // the same 120 px down the corner's diagonals: glow 90 added
    uint32_t full;  // near the corner the glow saturates
  };
  const Case cases[] = {
      {0, 0x000064, 0x0000BE, 0x0000FF}, {1, 0x006400, 0x00BE00, 0x00FF00}, {2, 0x640000, 0xBE0000, 0xFF0000},
      {3, 0x640064, 0xBE00BE, 0xFF00FF}, {4, 0x646400, 0xBEBE00, 0xFFFF00},
  };
  for (const Case& c : cases) {
    // Refilled for each scheme because the box tints what is already there; a second box over the
    // first would start from darkened pixels.
    Gfx.BackBuffer = Filled(600, 440, 0x646464);
    const plat::Bitmap before = Gfx.BackBuffer;
    const int x = 30, y = 40, w = 400, h = 200;
    DrawGradientWindow(x, y, w, h, c.scheme);
    EXPECT_EQ(At(Gfx.BackBuffer, x + 60, y + 60), c.lit) << c.scheme;
    EXPECT_EQ(At(Gfx.BackBuffer, x + 300, y + 150), c.dark) << c.scheme;
    EXPECT_EQ(At(Gfx.BackBuffer, x + 4, y + 4), c.full) << c.scheme;
    ExpectBevel(x, y, w, h);
    ExpectOnlyBoxChanged(before, x, y, w, h);
  }
  EXPECT_TRUE(backend().presents().empty());
}

TEST_F(WindowBoxTest, GradientWindowOfAnUnknownSchemeHasNoColourOrGlow) {
  Gfx.BackBuffer = Filled(600, 440, 0x646464);
  // White lets the grey pass unchanged. Any other colour left in LayerA by an earlier draw would
  // tint the expected 0x646464.
  Gfx.LayerA = Filled(600, 440, 0xFFFFFF);  // the darkening reads LayerA as it stands
  DrawGradientWindow(10, 10, 300, 150, 9);
  EXPECT_EQ(At(Gfx.BackBuffer, 10 + 60, 10 + 60), 0x646464u);
  EXPECT_EQ(At(Gfx.BackBuffer, 10 + 200, 10 + 100), 0x646464u);
  ExpectBevel(10, 10, 300, 150);
}

// The interior of a textured box (inside its bevel) pixel by pixel: the dark
// gradient ANDed with the texture, ORed with the screen ANDed with the light
// gradient and the texture one pixel further on.
struct TexturedCase {
  int scheme;
  bool notice;
  // Used as flags: the model asks just whether a channel is zero.
  uint32_t r, g, b;  // the scheme's channels (masks)
};

uint32_t ExpectedInterior(const TexturedCase& c, int h, uint32_t screen, uint32_t tex_here, uint32_t tex_next, int row) {
  // Whole-number division, so h must not be 0 and the gradient stops short of black: for h 29 the
  // step is 8, giving 223 at row 4 and 63 at row 24.
  const int step = 255 / h;
  const int v = std::max(0, 255 - row * step);
  const uint32_t dark = plat::PixelRGB(c.r ? v : 0, c.g ? v : 0, c.b ? v : 0);
  // In a notice box the channels outside the scheme let through half as much, 111 instead of 223
  // at row 4. With scheme 0, a white ground and white texture, that row is 0x6F6FFF in a notice
  // box and 0xDFDFFF in a plain one.
  const int u = c.notice ? (255 - std::min(255, row * step)) / 2 : 255 - row * step;
  const uint32_t light = plat::PixelRGB(c.r ? 255 : u, c.g ? 255 : u, c.b ? 255 : u);
  return (dark & tex_here) | (screen & light & tex_next);
}

TEST_F(WindowBoxTest, TexturedAndNoticeBoxesTintTheScreenThroughTheTexture) {
  const TexturedCase cases[] = {
      {0, false, 0, 0, 1}, {1, false, 0, 1, 0}, {2, false, 1, 0, 0}, {3, false, 1, 0, 1},
      {4, false, 1, 1, 0}, {7, false, 0, 0, 1}, {0, true, 0, 0, 1},   {4, true, 1, 1, 0},
  };
  const int x = 40, y = 200, w = 520, h = 29;
  for (const TexturedCase& c : cases) {
    // Black removes the screen term and leaves the dark gradient alone, white shows the light
    // gradient in full, and the mixed colour proves that the screen's own bits are masked.
    for (uint32_t ground : {0u, 0xFFFFFFu, 0x9966CCu}) {
      Gfx.BackBuffer = Filled(600, 440, ground);
      const plat::Bitmap before = Gfx.BackBuffer;
      if (c.notice) {
        DrawNoticeWindow(x, y, w, h, c.scheme);
      } else {
        DrawTexturedWindow(x, y, w, h, c.scheme);
      }
      // The texture is the 20x20 tile at (120,0) of the window picture, still in WorkBitmap.
      const plat::Bitmap& picture = Gfx.WorkBitmap;
      ASSERT_GE(picture.Width(), 140);
      // The remainder wraps the tile, so the texel after column 139 is column 120 again. The width
      // check above makes those columns readable.
      auto tex = [&](int px, int py) { return At(picture, 120 + px % 20, py % 20); };
      for (int by = 4; by < h - 4; ++by) {
        for (int bx = 4; bx < w - 4; ++bx) {
          const uint32_t want = ExpectedInterior(c, h, ground, tex(bx, by), tex(bx + 1, by + 1), by);
          ASSERT_EQ(At(Gfx.BackBuffer, x + bx, y + by), want)
              << "scheme " << c.scheme << (c.notice ? " notice" : "") << " ground " << std::hex << ground << std::dec
              << " at " << bx << "," << by;
        }
      }
      ExpectBevel(x, y, w, h);
      ExpectOnlyBoxChanged(before, x, y, w, h);
      EXPECT_EQ(Gfx.LayerSheet.Width(), 600);
      EXPECT_EQ(Gfx.LayerSheet.Height(), 440);
    }
  }
  EXPECT_TRUE(backend().presents().empty());
}

TEST_F(WindowBoxTest, ATexturedBox29HighStepsItsGradientBy8PerRow) {
  Gfx.BackBuffer = Filled(600, 440, 0);
  DrawTexturedWindow(0, 0, 100, 29, 0);
  // Wherever the texture is white the dark gradient shows as it is.
  const plat::Bitmap& picture = Gfx.WorkBitmap;
  // Counts rows, not pixels, because the inner loop stops at the first white texel. The final 21
  // (rows 4 to 24) shows that no row went unchecked for want of one.
  int rows_seen = 0;
  for (int row = 4; row < 25; ++row) {
    for (int col = 4; col < 96; ++col) {
      if (At(picture, 120 + col % 20, row % 20) != 0xFFFFFFu) continue;
      EXPECT_EQ(At(Gfx.BackBuffer, col, row), uint32_t(255 - 8 * row)) << col << "," << row;
      ++rows_seen;
      break;
    }
  }
  EXPECT_EQ(rows_seen, 21);
}

TEST_F(WindowBoxTest, BoxesThatCrossTheScreenEdgeOrHaveNoSizeAreSafe) {
  const plat::Bitmap before = Gfx.BackBuffer;
  DrawGradientWindow(500, 400, 200, 100, 0);
  DrawGradientWindow(-50, -20, 120, 60, 2);
  DrawGradientWindow(10, 10, 0, 0, 0);
  DrawGradientWindow(10, 10, -5, 30, 0);
  // The list deduces one pointer type, so both functions must keep the same signature for this to
  // compile.
  for (auto draw : {&DrawTexturedWindow, &DrawNoticeWindow}) {
    draw(500, 400, 200, 100, 1);
    draw(-50, -20, 120, 60, 3);
    draw(10, 10, 0, 0, 0);  // a box without height has no rows to step over
    draw(10, 10, 30, -4, 0);
  }
  EXPECT_EQ(Gfx.BackBuffer.Width(), 600);
  // This pixel lies outside every box above: the first begins at x 500 and the second ends before
  // x 70.
  EXPECT_EQ(At(Gfx.BackBuffer, 300, 200), At(before, 300, 200));
}

}  // namespace
