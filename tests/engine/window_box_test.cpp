/*
 * Draws gradient windows into Gfx.BackBuffer and checks single pixels against colours worked out
 * by hand. The usual path is to fill BackBuffer with grey, keep a copy, draw one window, then
 * compare the glow, the plain tint, the bevel and everything outside the rectangle. LayerSheet and
 * LayerA serve the drawing as shared scratch layers, so their state before and after a call
 * matters to the tests.
 */
#include "engine/text/window_box.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/graphics_state.h"
#include "pixel_fixtures.h"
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
      // Right and bottom edges are exclusive, so a box at y 40 with h 200 owns rows 40 to 239. The
      // first difference ends this helper but not the test that called it.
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
  // One probe line crosses each pair of opposite sides, so corners go unchecked. Left and top have
  // a grey shadow pixel that right and bottom lack, making them four pixels deep instead of three.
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
    // Without this reset a sheet left over from the previous size could hide a draw that does not
    // resize it.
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
    // A fresh grey for each scheme, since the window tints the pixels it finds and the next one
    // would tint them again.
    Gfx.BackBuffer = Filled(600, 440, 0x646464);
    const plat::Bitmap before = Gfx.BackBuffer;
    const int x = 30, y = 40, w = 400, h = 200;
    DrawGradientWindow(x, y, w, h, c.scheme);
    // The glow fades with distance along both axes together: 60 + 60 px from the corner adds 90, 4
    // + 4 px saturates the channel at 255, and 300 + 150 px adds nothing.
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
  // Set to white so the grey comes through as it was; the result for an unknown scheme depends on
  // this layer.
  Gfx.LayerA = Filled(600, 440, 0xFFFFFF);  // the darkening reads LayerA as it stands
  DrawGradientWindow(10, 10, 300, 150, 9);
  EXPECT_EQ(At(Gfx.BackBuffer, 10 + 60, 10 + 60), 0x646464u);
  EXPECT_EQ(At(Gfx.BackBuffer, 10 + 200, 10 + 100), 0x646464u);
  ExpectBevel(10, 10, 300, 150);
}

TEST_F(WindowBoxTest, BoxesThatCrossTheScreenEdgeOrHaveNoSizeAreSafe) {
  const plat::Bitmap before = Gfx.BackBuffer;
  DrawGradientWindow(500, 400, 200, 100, 0);
  DrawGradientWindow(-50, -20, 120, 60, 2);
  DrawGradientWindow(10, 10, 0, 0, 0);
  DrawGradientWindow(10, 10, -5, 30, 0);
  EXPECT_EQ(Gfx.BackBuffer.Width(), 600);
  // Chosen well away from the boxes above, two of which cross the screen edges while the other two
  // have a zero or negative size.
  EXPECT_EQ(At(Gfx.BackBuffer, 300, 200), At(before, 300, 200));
}

}  // namespace
