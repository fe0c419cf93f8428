/*
 * Draws into in-memory bitmaps and reads single pixels back, to pin down which pixels each drawing
 * function touches and in what colour. One parameterised test runs a table of boxes, lines and
 * ellipses to settle corners and end points; the plain tests after it take extreme coordinates,
 * thick lines, gradients and the layered ball, frame and dome pictures. The checks count on a new
 * bitmap being all zero, since CountSet takes any nonzero pixel as drawn.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

constexpr uint32_t kRed = plat::ColorRef(255, 0, 0);
// The same red as a bitmap stores it. Red is the high byte of a pixel but the low byte of a colour
// argument, so comparing At() with kRed would fail.
constexpr uint32_t kRedPixel = 0xFF0000;

// Adds no bounds check of its own, so callers keep x and y inside the bitmap.
uint32_t At(const plat::Bitmap& b, int x, int y) { return b.Row(y)[x]; }

// Counts pixels that differ from black. A pixel painted twice counts once, and painting in black
// lowers the count.
int CountSet(const plat::Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) n += At(b, x, y) != 0;
  }
  return n;
}

struct Pt {
  int x, y;
};

// One drawing call and its expected result. Pixels in `on` must be pure red and those in `off`
// untouched; `count` is the total of set pixels, which catches strays that neither list names.
struct InclusionCase {
  const char* name;
  std::function<void(plat::Bitmap&)> draw;
  std::vector<Pt> on;
  std::vector<Pt> off;
  int count;
};
// googletest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const InclusionCase& c, std::ostream* os) { *os << c.name; }

class CornerInclusion : public ::testing::TestWithParam<InclusionCase> {};

// Each case draws on its own 40 by 40 bitmap, so the listed points must stay below 40 in both
// directions.
TEST_P(CornerInclusion, WhichCornersAndEndPointsAreDrawn) {
  const InclusionCase& c = GetParam();
  plat::Bitmap b(40, 40);
  c.draw(b);
  for (Pt p : c.on) EXPECT_EQ(At(b, p.x, p.y), kRedPixel) << "expected set: " << p.x << "," << p.y;
  for (Pt p : c.off) EXPECT_EQ(At(b, p.x, p.y), 0u) << "expected clear: " << p.x << "," << p.y;
  if (c.count >= 0) {  // -1: the ellipse's area is left to its rows
    EXPECT_EQ(CountSet(b), c.count);
  }
}

// Boxes include both corners while lines leave out their end point. Columns 5 to 8 and rows 6 to 9
// make a filled box of 4 * 4 = 16 pixels; its frame drops the inner 2 * 2 and leaves 12. A line
// from x = 2 to 12 sets 2 to 11, which is 10 pixels. Case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Primitives, CornerInclusion,
    ::testing::Values(
        InclusionCase{"FillBox_one_pixel", [](auto& b) { FillBox(b, 10, 10, 10, 10, kRed); }, {{10, 10}}, {{11, 10}, {10, 11}}, 1},
        InclusionCase{"FillBox_both_corners", [](auto& b) { FillBox(b, 5, 6, 8, 9, kRed); },
                      {{5, 6}, {8, 6}, {5, 9}, {8, 9}}, {{9, 9}, {8, 10}, {4, 6}, {5, 5}}, 16},
        InclusionCase{"FillBox_reversed_corners", [](auto& b) { FillBox(b, 8, 9, 5, 6, kRed); },
                      {{5, 6}, {8, 9}}, {{9, 9}, {4, 5}}, 16},
        InclusionCase{"FrameBox_both_corners", [](auto& b) { FrameBox(b, 5, 6, 8, 9, kRed); },
                      {{5, 6}, {8, 6}, {5, 9}, {8, 9}, {6, 6}, {8, 7}}, {{6, 7}, {7, 8}, {9, 9}, {8, 10}}, 12},
        InclusionCase{"FrameBox_single_row", [](auto& b) { FrameBox(b, 2, 4, 6, 4, kRed); },
                      {{2, 4}, {6, 4}}, {{7, 4}, {2, 5}}, 5},
        InclusionCase{"DrawLine_row_without_end", [](auto& b) { DrawLine(b, 2, 3, 12, 3, kRed); },
                      {{2, 3}, {11, 3}}, {{12, 3}, {1, 3}}, 10},
        InclusionCase{"DrawLine_row_backwards", [](auto& b) { DrawLine(b, 12, 3, 2, 3, kRed); },
                      {{12, 3}, {3, 3}}, {{2, 3}}, 10},
        InclusionCase{"DrawLine_column_upwards", [](auto& b) { DrawLine(b, 3, 10, 3, 4, kRed); },
                      {{3, 10}, {3, 5}}, {{3, 4}}, 6},
        InclusionCase{"DrawLine_diagonal", [](auto& b) { DrawLine(b, 2, 2, 7, 7, kRed); },
                      {{2, 2}, {4, 4}, {6, 6}}, {{7, 7}}, 5},
        InclusionCase{"DrawLine_steep", [](auto& b) { DrawLine(b, 0, 0, 3, 10, kRed); },
                      {{0, 0}}, {{3, 10}}, 10},
        InclusionCase{"DrawLine_zero_length", [](auto& b) { DrawLine(b, 5, 5, 5, 5, kRed); }, {}, {{5, 5}}, 0},
        InclusionCase{"FillEllipse_circle_right_bottom_exclusive",
                      [](auto& b) { FillEllipse(b, 20, 20, 5, kRed, 1.0); },
                      {{15, 20}, {24, 20}, {20, 15}, {20, 24}}, {{25, 20}, {20, 25}, {14, 20}, {15, 15}, {24, 24}}, -1},
        InclusionCase{"FillEllipse_narrow_rounds_edges",  // d = 2.5: 17.5 -> 18, 22.5 -> 22
                      [](auto& b) { FillEllipse(b, 20, 20, 5, kRed, 2.0); },
                      {{18, 20}, {21, 20}, {20, 15}, {20, 24}}, {{17, 20}, {22, 20}, {20, 25}}, -1},
        InclusionCase{"FillEllipse_flat", [](auto& b) { FillEllipse(b, 20, 20, 5, kRed, 0.5); },
                      {{15, 20}, {24, 20}, {20, 18}, {20, 21}}, {{25, 20}, {20, 17}, {20, 22}}, -1},
        InclusionCase{"FillEllipse_radius_zero", [](auto& b) { FillEllipse(b, 20, 20, 0, kRed, 1.0); }, {}, {{20, 20}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillBox, WholeScreenFillsExactlyTheBitmap) {
  plat::Bitmap b(600, 440);
  FillBox(b, 0, 0, 599, 439, kRed);
  EXPECT_EQ(CountSet(b), 600 * 440);
  // On a bitmap of exactly 600 by 440 an overshoot would be clipped and go unnoticed; two spare
  // columns and rows make it show in the count.
  plat::Bitmap bigger(602, 442);
  FillBox(bigger, 0, 0, 599, 439, kRed);
  EXPECT_EQ(CountSet(bigger), 600 * 440);
  EXPECT_EQ(bigger.canvas.PenColor, kRed);  // pen and brush keep the colour
  EXPECT_EQ(bigger.canvas.BrushColor, kRed);
}

// Corners are inclusive, so an exclusive edge of INT_MAX + 1 or a width of INT_MAX - INT_MIN + 1
// does not fit an int. Clipping has to cope with that before any pixel is written.
TEST(FillBox, CoordinatesAtTheEndsOfTheIntRangeStillClip) {
  plat::Bitmap b(30, 20);
  FillBox(b, INT_MIN, 2, INT_MAX, 3, kRed);
  FrameBox(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed);
  FillEllipse(b, 15, 10, INT_MAX, kRed, 3.0);
  DrawThickLine(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed, 3);
  EXPECT_EQ(CountSet(b), 30 * 20);  // the ellipse is far larger than the bitmap
  // The ellipse hides what the box did on the first bitmap, so the box is repeated alone: rows 2
  // and 3 of 30 columns give 60 pixels.
  plat::Bitmap rows(30, 20);
  FillBox(rows, INT_MIN, 2, INT_MAX, 3, kRed);
  EXPECT_EQ(CountSet(rows), 60);
}

TEST(FillEllipse, IsSymmetricInsideItsBox) {
  plat::Bitmap b(40, 40);
  FillEllipse(b, 20, 20, 9, kRed, 1.0);
  for (int y = 11; y < 29; ++y) {
    for (int x = 11; x < 29; ++x) {
      // The right and bottom edges are exclusive, so the circle covers 11 to 28 and its axis lies
      // between pixels 19 and 20. The mirror of x is therefore 39 - x, for example 11 and 28, not
      // 40 - x.
      EXPECT_EQ(At(b, x, y), At(b, 2 * 20 - 1 - x, y));
      EXPECT_EQ(At(b, x, y), At(b, x, 2 * 20 - 1 - y));
    }
  }
}

TEST(DrawThickLine, BandOfTheWidthWithRoundEndsThenPenBackToOne) {
  plat::Bitmap b(60, 40);
  DrawThickLine(b, 10, 20, 30, 20, kRed, 5);
  // A width left at 5 would thicken whatever is drawn next on this canvas.
  EXPECT_EQ(b.canvas.PenWidth, 1);
  for (int y = 18; y <= 22; ++y) EXPECT_EQ(At(b, 20, y), kRedPixel) << y;
  EXPECT_EQ(At(b, 20, 17), 0u);
  EXPECT_EQ(At(b, 20, 23), 0u);
  EXPECT_EQ(At(b, 8, 20), kRedPixel);   // the round cap reaches 2.5 beyond each end
  EXPECT_EQ(At(b, 32, 20), kRedPixel);
  EXPECT_EQ(At(b, 7, 20), 0u);
  // The offset from the end (10,20) is (-2,-2), a distance of 2.83, which is more than the cap's
  // radius of 2.5.
  EXPECT_EQ(At(b, 8, 18), 0u);          // but not into the corner
  EXPECT_EQ(At(b, 30, 18), kRedPixel);  // the band still covers the end itself
}

// A width measured along rows would pass the horizontal test yet fail here: 9 pixels along a row
// are only 6.4 across a diagonal, so k = 3 would already be clear.
TEST(DrawThickLine, DiagonalBandKeepsItsWidthAcrossTheLine) {
  plat::Bitmap b(80, 80);
  DrawThickLine(b, 10, 10, 60, 60, kRed, 9);
  // Perpendicular to the line through (35,35): points (35+k, 35-k), distance k*sqrt(2).
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(At(b, 35 + k, 35 - k), kRedPixel) << k;  // up to 4.24 <= 4.5
  EXPECT_EQ(At(b, 35 + 4, 35 - 4), 0u);                                          // 5.66 > 4.5
}

TEST(FillGradientBand, EmptyWhenUpsideDownAndFullColourOnOneRow) {
  plat::Bitmap b(20, 20);
  FillGradientBand(b, 0, 10, 20, 9, kRed);
  EXPECT_EQ(CountSet(b), 0);
  // Top and bottom are the same row, which leaves no height to spread the fade over; the row takes
  // the full colour.
  FillGradientBand(b, 2, 7, 12, 7, kRed);
  EXPECT_EQ(CountSet(b), 10);  // a line from x1 to x2 leaves out x2
  EXPECT_EQ(At(b, 2, 7), kRedPixel);
  EXPECT_EQ(At(b, 11, 7), kRedPixel);
  EXPECT_EQ(At(b, 12, 7), 0u);
}

TEST(FillGradientBand, FallsFromTheColourToBlackOnTheLastRow) {
  plat::Bitmap b(600, 441);
  FillGradientBand(b, 0, 0, 600, 440, 0xFF0000);  // FF0000 is blue
  EXPECT_EQ(At(b, 0, 0), 0x0000FFu);
  EXPECT_EQ(At(b, 599, 0), 0x0000FFu);
  EXPECT_EQ(At(b, 300, 1), 0x0000FEu);  // 255 - 0.58 to the nearest integer
  EXPECT_EQ(At(b, 300, 440), 0u);
  int previous = 256;
  for (int y = 0; y <= 440; ++y) {
    const int blue = plat::PixelBlue(At(b, 300, y));
    // 440 steps share 255 levels, so neighbouring rows may be equal and only a rise is an error.
    EXPECT_LE(blue, previous);
    // Rounding to the nearest integer is off by at most 0.5; the extra 0.01 absorbs floating-point
    // noise.
    EXPECT_NEAR(blue, 255.0 - y * 255.0 / 440.0, 0.51) << y;
    EXPECT_EQ(At(b, 300, y) & 0xFFFF00u, 0u);
    previous = blue;
  }
}

TEST(DrawGlowBall, AllFactorsZeroLeavesBlack) {
  plat::Bitmap b(600, 440);
  // A dark grey ground shows that the call itself paints black; on a new bitmap the test would
  // pass even if nothing were drawn.
  FillBox(b, 0, 0, 599, 439, plat::ColorRef(9, 9, 9));
  DrawGlowBall(b, 0, 0, 0, 1.0);
  EXPECT_EQ(CountSet(b), 0);
}

TEST(DrawGlowBall, RedReachesExactly255AtEllipse86AndStays) {
  plat::Bitmap b(600, 440);
  DrawGlowBall(b, 3, 0, 0, 1.0);
  // Along the middle row, pixel x is last covered by ellipse x, which has the colour of x - 1.
  EXPECT_EQ(At(b, 0, 100), 0u);
  EXPECT_EQ(At(b, 1, 100), 0u);
  EXPECT_EQ(At(b, 2, 100), plat::PixelRGB(3, 0, 0));
  EXPECT_EQ(At(b, 85, 100), plat::PixelRGB(252, 0, 0));
  // Ellipse 86 has red 3 * 85 = 255 and ellipse 85 has 3 * 84 = 252. Later ellipses would go past
  // 255 and must be held there instead of wrapping round to dark values.
  for (int x = 86; x <= 100; ++x) EXPECT_EQ(At(b, x, 100), plat::PixelRGB(255, 0, 0)) << x;
  EXPECT_EQ(At(b, 199, 100), 0u);
  EXPECT_EQ(At(b, 200, 100), 0u);
  EXPECT_EQ(At(b, 0, 0), 0u);
}

TEST(DrawGlowBallEx, FallingBallOnWhiteAndOtherModesDrawNothing) {
  plat::Bitmap b(600, 440);
  DrawGlowBallEx(b, 2, 5, 5, 5, 1.0);
  EXPECT_EQ(At(b, 0, 0), 0xFFFFFFu);     // white ground
  EXPECT_EQ(At(b, 599, 439), 0xFFFFFFu);
  EXPECT_EQ(At(b, 1, 100), 0xFFFFFFu);   // ellipse 1: 255 - 0
  EXPECT_EQ(At(b, 2, 100), 0xFAFAFAu);   // 255 - 5
  EXPECT_EQ(At(b, 100, 100), 0u);        // 255 - 490 floors at 0

  // Drawn over the falling ball, which left pixel 90 black, so the red found there comes from this
  // call.
  DrawGlowBallEx(b, 1, 3, 0, 0, 1.0);
  EXPECT_EQ(At(b, 0, 0), 0xFFFFFFu);  // the rising ball stands on white
  EXPECT_EQ(At(b, 90, 100), plat::PixelRGB(255, 0, 0));

  plat::Bitmap untouched(600, 440);
  // No channel is zero, so a cleared pixel would lower the count, and the sampled pixel shows that
  // the colour was kept as well.
  FillBox(untouched, 0, 0, 599, 439, plat::ColorRef(1, 2, 3));
  DrawGlowBallEx(untouched, 3, 5, 5, 5, 1.0);
  EXPECT_EQ(CountSet(untouched), 600 * 440);
  EXPECT_EQ(At(untouched, 100, 100), plat::PixelRGB(1, 2, 3));
}

TEST(DrawGradientFrames, NestedFramesRiseTowardsTheMiddle) {
  plat::Bitmap b(600, 440);
  DrawGradientFrames(b, 300, 0, 3, 1, 0);
  // Row i is the top edge of frame i, which has the colour of i - 1.
  EXPECT_EQ(At(b, 150, 0), 0u);
  EXPECT_EQ(At(b, 150, 2), plat::PixelRGB(3, 1, 0));
  EXPECT_EQ(At(b, 150, 100), plat::PixelRGB(255, 99, 0));
  EXPECT_EQ(At(b, 150, 198), plat::PixelRGB(3, 1, 0));  // bottom edge of frame 2
  // Frame i spans rows i to 200 - i, so row 150 is the bottom of frame 50, whose colour is 49
  // steps: 3 * 49 = 147 red and 49 green.
  EXPECT_EQ(At(b, 300, 150), plat::PixelRGB(147, 49, 0));  // right side: last frame reaching row 150 is 50
  EXPECT_EQ(At(b, 301, 100), 0u);
  EXPECT_EQ(At(b, 150, 201), 0u);

  DrawGradientFrames(b, 300, 1, 3, 1, 0);  // columns instead of rows
  EXPECT_EQ(At(b, 100, 150), plat::PixelRGB(255, 99, 0));
  // Frame 100 of the first call lit this pixel, so it is black only if the second call cleared the
  // bitmap.
  EXPECT_EQ(At(b, 250, 100), 0u);  // the black fill came first

  // An orientation other than 0 or 1 draws no frames, but the black fill still happens.
  DrawGradientFrames(b, 300, 7, 3, 1, 0);
  EXPECT_EQ(CountSet(b), 0);
}

TEST(DrawDomeEllipse, UpperHalfCircleOverFlatLowerHalfOred) {
  plat::Bitmap b(600, 440);
  FillBox(b, 0, 0, 599, 439, plat::ColorRef(0, 0, 1));
  DrawDomeEllipse(b, 200, 200, 50, kRed);
  // The ground's blue bit survives under the red, which tells an OR from a plain overwrite.
  const uint32_t lit = kRedPixel | 0x000001;
  EXPECT_EQ(At(b, 200, 150), lit);      // top of the circle
  EXPECT_EQ(At(b, 200, 199), lit);
  EXPECT_EQ(At(b, 200, 214), lit);      // the flat half reaches 15 below the centre
  EXPECT_EQ(At(b, 200, 216), 0x000001u);
  EXPECT_EQ(At(b, 160, 180), lit);      // inside the circle's upper half
  EXPECT_EQ(At(b, 160, 220), 0x000001u);  // the circle's lower half is gone
  EXPECT_EQ(At(b, 149, 200), 0x000001u);
}

}  // namespace
