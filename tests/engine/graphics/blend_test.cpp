/*
 * Checks the pixel arithmetic and the clipping of the three blend routines: one colour over a
 * rectangle, one bitmap over another, and the screen tint. Tables give the expected result per
 * blend code, and further tests compare each pixel of a bitmap with a plainly computed
 * expectation. The tint takes its switch, mode and colour from the global Gfx, so tests that use
 * it reset the game state first. Codes the routines don't know must leave the target as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/canvas.h"
#include "shell/reset.h"

namespace {

using k3pix::At;
using k3pix::Filled;
using k3pix::Noise;
using k3pix::SamePixels;

struct Rgb {
  int r, g, b;
};

// Bitmaps hold colours as PixelRGB builds them, while the blend and tint colours go in as
// ColorRef, so one triple needs two conversions.
uint32_t Pixel(Rgb c) { return plat::PixelRGB(c.r, c.g, c.b); }
uint32_t Color(Rgb c) { return plat::ColorRef(c.r, c.g, c.b); }

// The two expected columns differ where the tint has rules of its own: it leaves black pixels
// black, and when darkening it lets no channel of another pixel fall below 16.
struct BlendCase {
  const char* name;
  int code;
  Rgb pixel;
  Rgb color;
  Rgb plain;   // BlendColorRect
  Rgb tinted;  // ApplyScreenTint
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTable : public ::testing::TestWithParam<BlendCase> {
 protected:
  void SetUp() override { ResetGameState(); }
};

// The plain blend and the tint each start from a fresh bitmap with the same pixel, so neither
// result feeds the other.
TEST_P(BlendTable, ColourRectAndTint) {
  const BlendCase& c = GetParam();
  plat::Bitmap plain = Filled(3, 2, Pixel(c.pixel));
  BlendColorRect(plain, 0, 0, 3, 2, Color(c.color), c.code);
  EXPECT_EQ(At(plain, 2, 1), Pixel(c.plain));
  EXPECT_EQ(At(plain, 0, 0) >> 24, 0u);  // the X byte stays 0

  plat::Bitmap tinted = Filled(3, 2, Pixel(c.pixel));
  Gfx.TintOn = 1;
  Gfx.TintMode = c.code;
  Gfx.TintColor = Color(c.color);
  ApplyScreenTint(tinted, 0, 0, 3, 2);
  EXPECT_EQ(At(tinted, 1, 1), Pixel(c.tinted));

  // Mode and colour stay set, so only the switch can account for the unchanged pixel.
  Gfx.TintOn = 0;
  plat::Bitmap untouched = Filled(3, 2, Pixel(c.pixel));
  ApplyScreenTint(untouched, 0, 0, 3, 2);
  EXPECT_EQ(At(untouched, 1, 1), Pixel(c.pixel));
}

// Darken subtracts 255 minus the colour: 200 with colour 127 gives 200 - 128 = 72, and 100 stops
// at 0, or at 16 in the tint. Even white lifts a tinted 10 to 16. Shift adds twice the colour
// minus 255: 128 adds 1, 200 adds 145 and turns 100 into 245, 130 adds 5, and 0 subtracts 255.
// Sums are held within 0 to 255.
INSTANTIATE_TEST_SUITE_P(
    Codes, BlendTable,
    ::testing::Values(
        BlendCase{"max", kBlendMaximum, {10, 200, 30}, {100, 100, 100}, {100, 200, 100}, {100, 200, 100}},
        BlendCase{"max_black_keeps", kBlendMaximum, {10, 200, 30}, {0, 0, 0}, {10, 200, 30}, {10, 200, 30}},
        BlendCase{"max_on_black", kBlendMaximum, {0, 0, 0}, {9, 8, 7}, {9, 8, 7}, {0, 0, 0}},
        BlendCase{"darken_white_keeps", kBlendDarken, {10, 200, 30}, {255, 255, 255}, {10, 200, 30}, {16, 200, 30}},
        BlendCase{"darken_black", kBlendDarken, {255, 128, 1}, {0, 0, 0}, {0, 0, 0}, {16, 16, 16}},
        BlendCase{"darken_grey", kBlendDarken, {200, 100, 128}, {127, 127, 127}, {72, 0, 0}, {72, 16, 16}},
        BlendCase{"darken_floor_near_zero", kBlendDarken, {20, 10, 255}, {245, 250, 5}, {10, 5, 5}, {16, 16, 16}},
        BlendCase{"darken_black_pixel_kept", kBlendDarken, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}},
        BlendCase{"add_white", kBlendAdd, {10, 200, 30}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        BlendCase{"add_saturates", kBlendAdd, {250, 10, 0}, {35, 20, 0}, {255, 30, 0}, {255, 30, 0}},
        BlendCase{"add_on_black", kBlendAdd, {0, 0, 0}, {35, 20, 0}, {35, 20, 0}, {0, 0, 0}},
        BlendCase{"shift_128_adds_one", kBlendShift, {0, 254, 255}, {128, 128, 128}, {1, 255, 255}, {1, 255, 255}},
        BlendCase{"shift_128_non_black", kBlendShift, {1, 254, 100}, {128, 128, 128}, {2, 255, 101}, {2, 255, 101}},
        BlendCase{"shift_0_blackens", kBlendShift, {255, 100, 7}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        BlendCase{"shift_255_whitens", kBlendShift, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}},
        BlendCase{"shift_per_channel_clamp", kBlendShift, {100, 100, 100}, {200, 0, 130}, {245, 0, 105},
                  {245, 0, 105}},
        BlendCase{"unknown_code", 12345, {10, 200, 30}, {255, 255, 255}, {10, 200, 30}, {10, 200, 30}},
        BlendCase{"rop_copy_is_no_blend", 0x00CC0020, {10, 200, 30}, {1, 2, 3}, {10, 200, 30}, {10, 200, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// As above, but the second operand is a source pixel in place of a single colour.
struct BitmapBlendCase {
  const char* name;
  int code;
  Rgb target, source, expected;
};
void PrintTo(const BitmapBlendCase& c, std::ostream* os) { *os << c.name; }

class BitmapBlendTable : public ::testing::TestWithParam<BitmapBlendCase> {};

TEST_P(BitmapBlendTable, ChannelByChannelWithTheSourcePixel) {
  const BitmapBlendCase& c = GetParam();
  plat::Bitmap target = Filled(4, 4, Pixel(c.target));
  const plat::Bitmap source = Filled(4, 4, Pixel(c.source));
  BlendBitmapRect(target, 0, 0, 4, 4, source, 0, 0, c.code);
  EXPECT_EQ(At(target, 3, 3), Pixel(c.expected));
}

// Darken works with the source channel as it does with a colour: 200 under 127 gives 72, and 255
// under 0 gives 0. Shift has no bitmap form, so it leaves the target alone just as an unknown code
// does.
INSTANTIATE_TEST_SUITE_P(
    Codes, BitmapBlendTable,
    ::testing::Values(BitmapBlendCase{"max", kBlendMaximum, {10, 200, 30}, {100, 5, 30}, {100, 200, 30}},
                      BitmapBlendCase{"darken", kBlendDarken, {200, 100, 255}, {127, 127, 0}, {72, 0, 0}},
                      BitmapBlendCase{"darken_by_white_keeps", kBlendDarken, {1, 2, 3}, {255, 255, 255}, {1, 2, 3}},
                      BitmapBlendCase{"add", kBlendAdd, {250, 10, 0}, {35, 20, 0}, {255, 30, 0}},
                      BitmapBlendCase{"shift_is_for_one_colour_only", kBlendShift, {1, 2, 3}, {255, 255, 255},
                                      {1, 2, 3}},
                      BitmapBlendCase{"unknown", 77, {1, 2, 3}, {255, 255, 255}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a rectangle may reach: the pixels changed are exactly those that exist.
struct RectCase {
  // The last coordinates are inclusive. The empty cases use 1 to 0, a range no pixel satisfies.
  const char* name;
  int x, y, w, h;
  int first_x, last_x, first_y, last_y;  // the changed pixels; first > last: none
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class BlendColorClip : public ::testing::TestWithParam<RectCase> {};

// Adding 1 to each channel turns 0x101010 into 0x111111, so a pixel blended twice would show up
// just as a missed one would.
TEST_P(BlendColorClip, ChangesOnlyPixelsThatExist) {
  const RectCase& c = GetParam();
  plat::Bitmap b = Filled(600, 440, 0x101010);
  BlendColorRect(b, c.x, c.y, c.w, c.h, plat::ColorRef(1, 1, 1), kBlendAdd);
  for (int y = 0; y < 440; ++y) {
    for (int x = 0; x < 600; ++x) {
      const bool changed = x >= c.first_x && x <= c.last_x && y >= c.first_y && y <= c.last_y;
      ASSERT_EQ(At(b, x, y), changed ? 0x111111u : 0x101010u) << x << "," << y;
    }
  }
}

// The part outside is cut off and the rest stays in place: x 590 with width 40 reaches only 599, x
// -10 with width 40 covers 0 to 29, and y -20 with height 25 covers 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Clipping, BlendColorClip,
    ::testing::Values(RectCase{"inside", 10, 20, 30, 40, 10, 39, 20, 59},
                      RectCase{"x590_width40", 590, 0, 40, 10, 590, 599, 0, 9},
                      RectCase{"x600", 600, 0, 40, 10, 1, 0, 1, 0},
                      RectCase{"past_bottom", 0, 430, 5, 40, 0, 4, 430, 439},
                      RectCase{"negative_x", -10, 5, 40, 10, 0, 29, 5, 14},
                      RectCase{"negative_y", 5, -20, 10, 25, 5, 14, 0, 4},
                      RectCase{"all_left", -50, 0, 40, 10, 1, 0, 1, 0},
                      RectCase{"zero_height", 5, 5, 10, 0, 1, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Cutting ten columns off the left must advance the source by ten as well: target column 0 reads
// source column 30, not 20. Without that the picture would slide sideways at the edge.
TEST(BlendBitmapRect, NegativeXMovesTheSourcePointAlong) {
  plat::Bitmap target = Filled(600, 440, 0x010101);
  const plat::Bitmap source = Noise(100, 50, 3);
  const plat::Bitmap before = target;
  BlendBitmapRect(target, -10, 5, 40, 20, source, 20, 7, kBlendAdd);
  for (int y = 0; y < 440; ++y) {
    for (int x = 0; x < 600; ++x) {
      // There is no lower bound on x because the loop starts at 0.
      const bool inside = x <= 29 && y >= 5 && y < 25;
      if (!inside) {
        ASSERT_EQ(At(target, x, y), At(before, x, y)) << x << "," << y;
        continue;
      }
      const uint32_t s = At(source, 20 + 10 + x, 7 + y - 5);
      const uint32_t expected = plat::PixelRGB(std::min(255, plat::PixelRed(s) + 1), std::min(255, plat::PixelGreen(s) + 1),
                                               std::min(255, plat::PixelBlue(s) + 1));
      ASSERT_EQ(At(target, x, y), expected) << x << "," << y;
    }
  }
}

// The source is 50 by 30. From x 30 only 20 of the 40 columns exist, so the target changes in
// columns 10 to 29. From -15, -5 the first source pixel lands at 25, 15, leaving 25 columns and 15
// rows.
TEST(BlendBitmapRect, SourceRectangleRunningPastTheSourceLeavesTheRest) {
  const plat::Bitmap source = Filled(50, 30, 0x202020);
  for (auto [sx, sy] : {std::pair{30, 0}, std::pair{0, 20}, std::pair{-15, -5}}) {
    plat::Bitmap target = Filled(100, 60, 0x050505);
    BlendBitmapRect(target, 10, 10, 40, 20, source, sx, sy, kBlendMaximum);
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 100; ++x) {
        const int px = sx + x - 10;
        const int py = sy + y - 10;
        const bool blended = x >= 10 && x < 50 && y >= 10 && y < 30 && px >= 0 && px < 50 && py >= 0 && py < 30;
        ASSERT_EQ(At(target, x, y), blended ? 0x202020u : 0x050505u) << sx << "," << sy << " at " << x << "," << y;
      }
    }
  }
}

// Source and target overlap three pixels apart, so a plain left-to-right pass would read pixels it
// had already blended. The expectation comes from a separate copy, which cannot be overwritten.
TEST(BlendBitmapRect, WithItselfReadsTheUnblendedSource) {
  plat::Bitmap b = Noise(60, 20, 4);
  const plat::Bitmap copy = b;
  plat::Bitmap expected = b;
  BlendBitmapRect(expected, 3, 0, 40, 20, copy, 0, 0, kBlendAdd);
  BlendBitmapRect(b, 3, 0, 40, 20, b, 0, 0, kBlendAdd);
  EXPECT_TRUE(SamePixels(b, expected));
}

// The rectangle from -5 to 4 leaves only the five by five corner. The black pixel at 2, 3 lies
// inside it, and adding would make it 0x010101 if black were not skipped.
TEST(ApplyScreenTint, ClipsLikeTheColourBlendAndKeepsBlackPixels) {
  ResetGameState();
  Gfx.TintOn = 1;
  Gfx.TintMode = kBlendAdd;
  Gfx.TintColor = plat::ColorRef(1, 1, 1);
  plat::Bitmap b = Filled(50, 20, 0x101010);
  b.Row(3)[2] = 0;
  ApplyScreenTint(b, -5, -5, 10, 10);
  EXPECT_EQ(At(b, 4, 4), 0x111111u);
  EXPECT_EQ(At(b, 5, 4), 0x101010u);
  EXPECT_EQ(At(b, 4, 5), 0x101010u);
  EXPECT_EQ(At(b, 2, 3), 0u);
}

}  // namespace

namespace {

// Every row length (a pixel, a few, many blocks of sixteen and the rest) and
// every offset gives each channel its own maximum or saturated sum, the zero
// byte above the colours staying zero.
TEST(BlendBitmapRect, MaximumAndAddOverAnyRowLengthChannelByChannel) {
  // A fixed seed gives the same pixels on every run, and the mask keeps the top byte zero, as the
  // final comparison expects.
  auto noise = [](int w, int h, uint32_t seed) {
    plat::Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        b.Row(y)[x] = (seed >> 8) & 0x00FFFFFF;
      }
    }
    return b;
  };
  const plat::Bitmap source = noise(90, 3, 5);
  for (int code : {kBlendMaximum, kBlendAdd}) {
    // The widths lie below, on and just past multiples of 4 and 16, so both whole blocks and
    // leftover pixels get tested.
    for (int w : {1, 3, 4, 5, 16, 17, 21, 33, 63, 80}) {
      SCOPED_TRACE(std::to_string(code) + " width " + std::to_string(w));
      const plat::Bitmap start = noise(90, 3, 6);
      plat::Bitmap target = start;
      // Target column 2 and source column 3 put the two rows at different offsets, which is why
      // the expectation reads the source at x + 1. The rows differ too, 1 against 2.
      BlendBitmapRect(target, 2, 1, w, 1, source, 3, 2, code);
      for (int x = 0; x < 90; ++x) {
        // Pixels outside the span keep this starting value, so a write past either end of the row
        // is caught.
        uint32_t want = At(start, x, 1);
        if (x >= 2 && x < 2 + w) {
          const uint32_t p = want, s = At(source, x + 1, 2);
          auto ch = [&](int shift) {
            const int a = int((p >> shift) & 0xFF), b = int((s >> shift) & 0xFF);
            return uint32_t(code == kBlendAdd ? std::min(255, a + b) : std::max(a, b)) << shift;
          };
          // Only the three colour channels are put together, so a carry into the top byte would
          // make the comparison fail.
          want = ch(0) | ch(8) | ch(16);
        }
        ASSERT_EQ(At(target, x, 1), want) << x;
      }
      // A sample from the row above, which the one-row blend must not touch.
      EXPECT_EQ(At(target, 5, 0), At(start, 5, 0));
    }
  }
}

}  // namespace
