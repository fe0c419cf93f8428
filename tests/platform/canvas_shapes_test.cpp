/*
 * Draws lines, rectangles, ellipses and single pixels on small bitmaps and checks them by counting
 * pixels of a colour and probing chosen points. The shapes take their colours, pen width and brush
 * style from the bitmap's canvas, so these are set before the call. A new bitmap is all zero,
 * which makes 0 the mark of an untouched pixel. The counts catch stray or missing pixels that the
 * probes would not.
 */
#include "platform/canvas_shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

// These are colour references for the canvas. The checks compare raw pixels, 0xFF0000 for the pen
// and 0x0000FF for the brush, and so cover the conversion too.
constexpr uint32_t kPen = plat::ColorRef(255, 0, 0);
constexpr uint32_t kBrush = plat::ColorRef(0, 0, 255);

// Reads the row without a bounds check, so x and y must lie inside the bitmap.
uint32_t At(const plat::Bitmap& b, int x, int y) { return b.Row(y)[x]; }

int Count(const plat::Bitmap& b, uint32_t pixel) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) n += At(b, x, y) == pixel;
  }
  return n;
}

TEST(Line, EveryDirectionDrawsOnePixelPerStepAndLeavesOutTheEnd) {
  const int ends[][2] = {{30, 25}, {22, 40}, {15, 35}, {5, 28}, {5, 15}, {12, 2}, {26, 5}, {38, 12}, {35, 20}};
  for (const auto& e : ends) {
    plat::Bitmap b(50, 50);
    b.canvas.PenColor = kPen;
    plat::Line(b, 20, 20, e[0], e[1]);
    // The longer axis sets the number of steps: from (20,20) to (12,2) it is max(8, 18) = 18
    // pixels, including the start but not the end.
    const int steps = std::max(std::abs(e[0] - 20), std::abs(e[1] - 20));
    EXPECT_EQ(Count(b, 0xFF0000), steps) << e[0] << "," << e[1];
    EXPECT_EQ(At(b, 20, 20), 0xFF0000u);
    EXPECT_EQ(At(b, e[0], e[1]), 0u);
  }
}

TEST(Line, ClipsAtTheEdges) {
  plat::Bitmap b(10, 10);
  b.canvas.PenColor = kPen;
  plat::Line(b, -20, 5, 30, 5);
  plat::Line(b, 3, -40, 3, 40);
  plat::Line(b, -5, -5, 15, 15);
  EXPECT_EQ(At(b, 0, 5), 0xFF0000u);
  EXPECT_EQ(At(b, 9, 5), 0xFF0000u);
  EXPECT_EQ(At(b, 3, 0), 0xFF0000u);
  EXPECT_EQ(At(b, 9, 9), 0xFF0000u);
}

TEST(Line, FarOffTheBitmapCostsOnlyTheVisiblePart) {
  plat::Bitmap b(10, 10);
  b.canvas.PenColor = kPen;
  // The distance of 4,000,000,000 does not fit in a signed 32-bit integer, and walking it step by
  // step would take far too long.
  plat::Line(b, -2000000000, 5, 2000000000, 5);
  plat::Line(b, 4, -2000000000, 4, 2000000000);
  plat::Line(b, -1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(At(b, 0, 5), 0xFF0000u);
  EXPECT_EQ(At(b, 4, 9), 0xFF0000u);
  EXPECT_EQ(At(b, 7, 7), 0xFF0000u);
  // The row gives 10 pixels. The column adds 9, as (4,5) is already painted, and the diagonal adds
  // 8, as (4,4) and (5,5) are.
  EXPECT_EQ(Count(b, 0xFF0000), 10 + 9 + 8);
}

TEST(Line, WidePenFromAPointIsARoundDot) {
  plat::Bitmap b(20, 20);
  b.canvas.PenColor = kPen;
  b.canvas.PenWidth = 4;  // radius 2
  // Start and end coincide, so a thin pen would draw nothing; a wide one still leaves its round
  // tip. (12,11) stays empty because 2² + 1² = 5 exceeds the squared radius 4.
  plat::Line(b, 10, 10, 10, 10);
  EXPECT_EQ(Count(b, 0xFF0000), 13);  // the pixel centres within 2 of (10,10)
  EXPECT_EQ(At(b, 12, 10), 0xFF0000u);
  EXPECT_EQ(At(b, 11, 11), 0xFF0000u);
  EXPECT_EQ(At(b, 12, 11), 0u);
}

TEST(Rectangle, PenOutlineBrushInsideAndClearBrush) {
  plat::Bitmap b(20, 20);
  b.canvas.PenColor = kPen;
  b.canvas.BrushColor = kBrush;
  plat::Rectangle(b, 12, 14, 2, 4);  // corners in either order; right and bottom exclusive
  EXPECT_EQ(At(b, 2, 4), 0xFF0000u);
  EXPECT_EQ(At(b, 11, 13), 0xFF0000u);
  EXPECT_EQ(At(b, 12, 13), 0u);
  EXPECT_EQ(At(b, 3, 5), 0x0000FFu);
  // The box covers columns 2 to 11 and rows 4 to 13, 10x10 pixels: the outline has 4 x 10 - 4 = 36
  // and the inside 8 x 8 = 64.
  EXPECT_EQ(Count(b, 0xFF0000), 36);
  EXPECT_EQ(Count(b, 0x0000FF), 64);

  plat::Bitmap clear(20, 20);
  clear.canvas.PenColor = kPen;
  clear.canvas.BrushStyle = plat::BrushStyle::Clear;
  plat::Rectangle(clear, 2, 4, 12, 14);
  EXPECT_EQ(Count(clear, 0xFF0000), 36);
  EXPECT_EQ(Count(clear, 0), 400 - 36);
}

TEST(FrameRect, BrushOutlineOnlyAndNothingWhenEmpty) {
  plat::Bitmap b(20, 20);
  b.canvas.BrushColor = kBrush;
  b.canvas.PenColor = kPen;
  plat::FrameRect(b, 2, 3, 6, 8);
  // 4 columns by 5 rows give 2 x 4 + 2 x 5 - 4 = 14, painted in the brush colour although a pen is
  // set.
  EXPECT_EQ(Count(b, 0x0000FF), 14);
  EXPECT_EQ(At(b, 5, 7), 0x0000FFu);
  EXPECT_EQ(At(b, 3, 4), 0u);
  plat::FrameRect(b, 10, 10, 10, 15);
  // Unlike Rectangle, reversed corners are not swapped here; they count as empty.
  plat::FrameRect(b, 10, 10, 5, 15);
  EXPECT_EQ(Count(b, 0x0000FF), 14);
}

TEST(Ellipse, RimInThePenAroundTheBrush) {
  plat::Bitmap b(40, 40);
  b.canvas.PenColor = kPen;
  b.canvas.BrushColor = kBrush;
  plat::Ellipse(b, 5, 5, 25, 25);
  EXPECT_EQ(At(b, 15, 15), 0x0000FFu);
  EXPECT_EQ(At(b, 5, 15), 0xFF0000u);
  EXPECT_EQ(At(b, 24, 15), 0xFF0000u);
  EXPECT_EQ(At(b, 15, 5), 0xFF0000u);
  EXPECT_EQ(At(b, 15, 24), 0xFF0000u);
  EXPECT_EQ(At(b, 25, 15), 0u);
  // Every brush pixel has all four neighbours inside the ellipse.
  for (int y = 1; y < 39; ++y) {
    // Starting at 1 and ending at 38 keeps all four neighbours on the 40x40 bitmap.
    for (int x = 1; x < 39; ++x) {
      if (At(b, x, y) != 0x0000FF) continue;
      EXPECT_NE(At(b, x - 1, y), 0u);
      EXPECT_NE(At(b, x + 1, y), 0u);
      EXPECT_NE(At(b, x, y - 1), 0u);
      EXPECT_NE(At(b, x, y + 1), 0u);
    }
  }
}

TEST(SetPixel, ColourReferenceAndClipping) {
  plat::Bitmap b(4, 4);
  plat::SetPixel(b, 1, 2, plat::ColorRef(0x12, 0x34, 0x56));
  plat::SetPixel(b, -1, 2, kPen);
  plat::SetPixel(b, 4, 0, kPen);
  EXPECT_EQ(At(b, 1, 2), 0x123456u);
  // One of 16 pixels is set, so the two calls just beyond the left and right edges wrote nothing
  // into a neighbouring row.
  EXPECT_EQ(Count(b, 0), 15);
}

}  // namespace
