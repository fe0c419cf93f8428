/*
 * Checks the pixel operations on bitmaps: colour conversion, resizing, raster-operation blits,
 * transparent blits, mirroring and flipping. Blits are compared with a slow model that works out
 * each pixel on its own, which makes clipping easy to get right. The pictures are seeded noise, so
 * a failure repeats exactly and a shifted pixel is likely to show. Pixels are held as 0x00RRGGBB,
 * and several tests check that the top byte stays zero.
 */
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

// Deterministic noise with some black pixels, X byte 0.
void FillNoise(plat::Bitmap& b, uint32_t seed, int black_every = 5) {
  uint32_t s = seed;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      s = s * 1664525u + 1013904223u;
      // The weak low byte of the generator is dropped. With the default of 5 about one pixel in
      // five is black, which the transparency test needs in its sprite.
      b.Row(y)[x] = (s >> 8) % uint32_t(black_every) == 0 ? 0 : (s >> 8) & 0x00FFFFFF;
    }
  }
}

plat::Bitmap Noise(int w, int h, uint32_t seed) {
  plat::Bitmap b(w, h);
  FillNoise(b, seed);
  return b;
}

// Does no bounds check of its own; callers test Contains first or stay within the size.
uint32_t At(const plat::Bitmap& b, int x, int y) { return b.Row(y)[x]; }

uint32_t ApplyRop(uint32_t rop, uint32_t d, uint32_t s) {
  switch (rop) {
    case plat::SRCCOPY: return s;
    case plat::SRCAND: return d & s;
    case plat::SRCPAINT: return d | s;
    case plat::SRCINVERT: return d ^ s;
    // Inverting the source sets its top byte, so the result is masked to keep that byte zero.
    case plat::MERGEPAINT: return (d | ~s) & 0x00FFFFFF;
  }
  // An unknown operation leaves the target pixel as it was.
  return d;
}

// What a clipped blit must do, pixel by pixel.
plat::Bitmap ReferenceBlit(const plat::Bitmap& dst, int x, int y, int w, int h, const plat::Bitmap& src, int sx,
                           int sy, uint32_t rop) {
  // Results go to a copy while both inputs are read unchanged, so the model stays right when dst
  // and src are the same bitmap.
  plat::Bitmap out = dst;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // A pixel counts only if both its target and its source exist. A zero or negative width or
      // height never enters the loops.
      if (!out.Contains(x + i, y + j) || !src.Contains(sx + i, sy + j)) continue;
      out.Row(y + j)[x + i] = ApplyRop(rop, At(dst, x + i, y + j), At(src, sx + i, sy + j));
    }
  }
  return out;
}

// Stops at the first difference, to avoid thousands of messages. The failure leaves only this
// helper, so callers that loop add a trace beforehand to name the case.
void ExpectSamePixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (At(a, x, y) != At(b, x, y)) {
        FAIL() << "pixel (" << x << "," << y << ") " << std::hex << At(a, x, y) << " != " << At(b, x, y);
      }
    }
  }
}

TEST(Color, ReferencesAndPixelsSwapRedAndBlue) {
  // A colour reference has red in the low byte, a pixel has blue there.
  EXPECT_EQ(plat::ColorRef(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(plat::PixelFromColor(0xFF0000), 0x0000FFu);  // FF0000 as a colour reference is blue
  EXPECT_EQ(plat::PixelFromColor(0x563412), 0x123456u);
  EXPECT_EQ(plat::ColorFromPixel(0x123456), 0x563412u);
  EXPECT_EQ(plat::PixelFromColor(0xAB563412), 0x123456u);  // the top byte never reaches a pixel
}

TEST(Bitmap, ResizeKeepsOverlapAndBlackensNewArea) {
  plat::Bitmap b = Noise(30, 20, 7);
  const plat::Bitmap before = b;
  b.Resize(50, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 50; ++x) EXPECT_EQ(At(b, x, y), x < 30 ? At(before, x, y) : 0u) << x << "," << y;
  }
  // The second resize grows from 10 rows to 40, so row 25 is new and must be black.
  b.Resize(50, 40);
  for (int x = 0; x < 50; ++x) EXPECT_EQ(At(b, x, 25), 0u);
}

struct ClipCase {
  const char* name;
  int dst_w, dst_h, x, y, w, h;
  int src_w, src_h, sx, sy;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class BlitClipTable : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BlitClipTable, EveryOperationMatchesThePixelRuleAndLeavesTheRestAlone) {
  const ClipCase& c = GetParam();
  const plat::Bitmap src = Noise(c.src_w, c.src_h, 11);
  for (uint32_t rop : {plat::SRCCOPY, plat::SRCAND, plat::SRCPAINT, plat::SRCINVERT, plat::MERGEPAINT}) {
    // Made afresh from the same seed for each operation, so no result builds on the one before.
    plat::Bitmap dst = Noise(c.dst_w, c.dst_h, 23);
    const plat::Bitmap expected = ReferenceBlit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, rop);
    plat::Blit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, rop);
    SCOPED_TRACE(std::to_string(rop));
    ExpectSamePixels(dst, expected);
  }
}

// Cases cross the edges of target and source, alone and together. In both_sides the source starts
// at -10, so offsets 10 to 49 survive and land on target columns 5 to 44; in height the target's
// 40 rows leave offsets 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Clipping, BlitClipTable,
    ::testing::Values(ClipCase{"inside", 100, 60, 10, 5, 40, 30, 80, 80, 3, 4},
                      ClipCase{"past_right_edge", 600, 20, 590, 2, 40, 10, 64, 32, 0, 0},
                      ClipCase{"at_right_edge", 600, 20, 600, 2, 40, 10, 64, 32, 0, 0},
                      ClipCase{"negative_x", 100, 40, -10, 3, 40, 20, 64, 32, 0, 0},
                      ClipCase{"negative_y", 100, 40, 5, -7, 40, 20, 64, 32, 2, 2},
                      ClipCase{"source_past_right", 100, 40, 5, 5, 40, 20, 50, 50, 30, 0},
                      ClipCase{"source_past_bottom", 100, 40, 5, 5, 40, 30, 50, 40, 0, 25},
                      ClipCase{"source_negative", 100, 40, 5, 5, 40, 30, 50, 50, -12, -6},
                      ClipCase{"both_sides", 60, 40, -5, 30, 80, 30, 40, 20, -10, 5},
                      ClipCase{"zero_width", 60, 40, 5, 5, 0, 30, 40, 40, 0, 0},
                      ClipCase{"negative_height", 60, 40, 5, 5, 10, -3, 40, 40, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blit, PixelsKeepTheirXByteUnderEveryOperation) {
  plat::Bitmap dst(4, 1);
  plat::Bitmap src(4, 1);
  const uint32_t d[4] = {0, 0x123456, 0xFFFFFF, 0x00FF00};
  const uint32_t s[4] = {0, 0xFFFFFF, 0x0F0F0F, 0x808080};
  for (uint32_t rop : {plat::SRCCOPY, plat::SRCAND, plat::SRCPAINT, plat::SRCINVERT, plat::MERGEPAINT}) {
    for (int i = 0; i < 4; ++i) {
      dst.Row(0)[i] = d[i];
      src.Row(0)[i] = s[i];
    }
    plat::Blit(dst, 0, 0, 4, 1, src, 0, 0, rop);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dst.Row(0)[i] >> 24, 0u) << rop;
  }
  // MERGEPAINT: white ground changes nothing, black ground turns white.
  dst.Row(0)[0] = 0x336699;
  src.Row(0)[0] = 0xFFFFFF;
  dst.Row(0)[1] = 0x336699;
  src.Row(0)[1] = 0;
  dst.Row(0)[2] = 0;
  src.Row(0)[2] = 0xFFFF00;  // yellow shows as blue
  plat::Blit(dst, 0, 0, 3, 1, src, 0, 0, plat::MERGEPAINT);
  EXPECT_EQ(dst.Row(0)[0], 0x336699u);
  EXPECT_EQ(dst.Row(0)[1], 0xFFFFFFu);
  EXPECT_EQ(dst.Row(0)[2], 0x0000FFu);
}

TEST(Blit, UnknownOperationDoesNothing) {
  plat::Bitmap dst = Noise(20, 20, 1);
  const plat::Bitmap before = dst;
  plat::Blit(dst, 0, 0, 20, 20, Noise(20, 20, 2), 0, 0, 0x00AA0029);
  ExpectSamePixels(dst, before);
}

TEST(Blit, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
  for (auto [dx, dy] : {std::pair{3, 0}, std::pair{-3, 0}, std::pair{0, 2}, std::pair{2, -2}, std::pair{1, 1}}) {
    plat::Bitmap b = Noise(40, 30, 5);
    // Computed before the blit, which overwrites its own source. With dx = 3, a plain
    // left-to-right copy would write column 8 from column 5 and then read the changed column 8 for
    // column 11.
    const plat::Bitmap expected = ReferenceBlit(b, 5 + dx, 5 + dy, 20, 15, b, 5, 5, plat::SRCCOPY);
    plat::Blit(b, 5 + dx, 5 + dy, 20, 15, b, 5, 5, plat::SRCCOPY);
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    ExpectSamePixels(b, expected);
  }
}

TEST(Blit, TransparentKeepsTargetUnderBlackAndEqualsMaskAndThenOr) {
  const plat::Bitmap sprite = Noise(40, 40, 9);
  const plat::Bitmap ground = Noise(100, 100, 10);
  plat::Bitmap fused = ground;
  // The target row of -5 also clips away the sprite's top five rows, so both methods are compared
  // with clipping involved.
  plat::BlitTransparent(fused, 30, -5, 40, 40, sprite, 0, 0);

  plat::Bitmap mask(40, 40);
  plat::MaskFromBlack(mask, 0, 0, 40, 40, sprite, 0, 0);
  plat::Bitmap two_pass = ground;
  // The mask is white where the sprite is black, so AND keeps the ground there and clears the rest
  // to black; OR then fills the cleared pixels with the sprite. AND must come first, or the sprite
  // would mix with the ground.
  plat::Blit(two_pass, 30, -5, 40, 40, mask, 0, 0, plat::SRCAND);
  plat::Blit(two_pass, 30, -5, 40, 40, sprite, 0, 0, plat::SRCPAINT);
  ExpectSamePixels(fused, two_pass);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) EXPECT_EQ(At(mask, x, y), At(sprite, x, y) == 0 ? 0xFFFFFFu : 0u);
  }
}

TEST(MirrorAndFlip, TwiceRestoresAndOnceTurnsTheRegionOver) {
  plat::Bitmap b = Noise(50, 40, 3);
  const plat::Bitmap original = b;
  plat::MirrorRect(b, 5, 6, 21, 10);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      const bool inside = x >= 5 && x < 26 && y >= 6 && y < 16;
      // The region covers columns 5 to 25, so column x takes from 30 - x: 5 from 25, while the
      // middle column 15 keeps its own pixels.
      EXPECT_EQ(At(b, x, y), inside ? At(original, 5 + 25 - x, y) : At(original, x, y)) << x << "," << y;
    }
  }
  plat::MirrorRect(b, 5, 6, 21, 10);
  ExpectSamePixels(b, original);

  plat::FlipRect(b, 2, 3, 10, 7);
  // Rows 3 to 9 swap ends, so row 3 takes from row 9. Column 12 is the first one outside the
  // region and must not change.
  for (int y = 3; y < 10; ++y) EXPECT_EQ(At(b, 4, y), At(original, 4, 3 + 9 - y));
  EXPECT_EQ(At(b, 12, 5), At(original, 12, 5));
  plat::FlipRect(b, 2, 3, 10, 7);
  ExpectSamePixels(b, original);

  // An empty region must change nothing.
  plat::MirrorRect(b, 5, 5, 0, 10);
  plat::FlipRect(b, 5, 5, 10, 0);
  ExpectSamePixels(b, original);
}

TEST(MirrorAndFlip, PartnersOffTheBitmapBringBlack) {
  plat::Bitmap b = Noise(20, 10, 4);
  const plat::Bitmap original = b;
  // Column 15 takes from 24 and column 19 from 20, none of which exist, so all five visible
  // columns turn black.
  plat::MirrorRect(b, 15, 0, 10, 10);  // columns 15..24; 20..24 do not exist
  for (int x = 15; x < 20; ++x) EXPECT_EQ(At(b, x, 3), 0u) << x;
  plat::MirrorRect(b, -5, 0, 10, 10);  // columns -5..4: 0..4 take -1..-5
  for (int x = 0; x < 5; ++x) EXPECT_EQ(At(b, x, 3), 0u) << x;
  EXPECT_EQ(At(b, 10, 3), At(original, 10, 3));
}

}  // namespace
