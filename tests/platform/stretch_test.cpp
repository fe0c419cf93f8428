#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kSentinel = 0x00ABCDEF;  // odd; the noise below is always even

plat::Bitmap EvenNoise(int w, int h, uint32_t seed) {
  plat::Bitmap b(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      b.Row(y)[x] = (s >> 8) & 0x00FFFFFE;
    }
  }
  return b;
}

uint32_t At(const plat::Bitmap& b, int x, int y) { return b.Row(y)[x]; }

bool SamePixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (At(a, x, y) != At(b, x, y)) return false;
    }
  }
  return true;
}

// Each pixel as a 2x2 block, built without any stretch code.
plat::Bitmap Doubled(const plat::Bitmap& src) {
  plat::Bitmap out(src.Width() * 2, src.Height() * 2);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) out.Row(y)[x] = At(src, x / 2, y / 2);
  }
  return out;
}

const uint32_t kRops[] = {plat::SRCCOPY, plat::SRCAND, plat::SRCPAINT, plat::SRCINVERT, plat::MERGEPAINT};

TEST(StretchBlit, ExactDoublingEqualsBlitOfTheDoubledPicture) {
  const plat::Bitmap src = EvenNoise(30, 22, 1);
  const plat::Bitmap doubled = Doubled(src);
  // Odd offsets put the clip edge in the middle of a doubled pixel.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{-7, -3}, std::pair{13, 9}, std::pair{41, 50}}) {
    for (uint32_t rop : kRops) {
      plat::Bitmap via_stretch = EvenNoise(70, 60, 2);
      plat::Bitmap via_blit = via_stretch;
      plat::StretchBlit(via_stretch, x, y, 60, 44, src, 0, 0, 30, 22, rop);
      plat::Blit(via_blit, x, y, 60, 44, doubled, 0, 0, rop);
      EXPECT_TRUE(SamePixels(via_stretch, via_blit)) << x << "," << y << " rop " << rop;
    }
  }
}

TEST(StretchBlit, SameSizeEqualsBlit) {
  const plat::Bitmap src = EvenNoise(40, 30, 3);
  for (uint32_t rop : kRops) {
    plat::Bitmap a = EvenNoise(50, 50, 4);
    plat::Bitmap b = a;
    plat::StretchBlit(a, -4, 7, 40, 30, src, 2, 1, 40, 30, rop);
    plat::Blit(b, -4, 7, 40, 30, src, 2, 1, rop);
    EXPECT_TRUE(SamePixels(a, b)) << rop;
  }
}

TEST(StretchBlit, HalvingDropsOrAndsByTheTargetsMode) {
  const plat::Bitmap src = EvenNoise(40, 20, 5);
  plat::Bitmap drop(20, 10);
  drop.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(drop, 0, 0, 20, 10, src, 0, 0, 40, 20, plat::SRCCOPY);
  plat::Bitmap anded(20, 10);
  EXPECT_EQ(anded.canvas.StretchMode, plat::BLACKONWHITE);  // a fresh canvas stretches black on white
  plat::StretchBlit(anded, 0, 0, 20, 10, src, 0, 0, 40, 20, plat::SRCCOPY);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const uint32_t block = At(src, 2 * x, 2 * y) & At(src, 2 * x + 1, 2 * y) & At(src, 2 * x, 2 * y + 1) &
                             At(src, 2 * x + 1, 2 * y + 1);
      EXPECT_EQ(At(drop, x, y), At(src, 2 * x, 2 * y)) << x << "," << y;
      EXPECT_EQ(At(anded, x, y), block) << x << "," << y;
    }
  }
}

TEST(StretchBlit, BlackOnWhiteAndsOnlyAlongTheShrunkAxis) {
  const plat::Bitmap src = EvenNoise(30, 5, 6);
  plat::Bitmap dst(10, 15);  // a third as wide, three times as tall
  plat::StretchBlit(dst, 0, 0, 10, 15, src, 0, 0, 30, 5, plat::SRCCOPY);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 10; ++x) {
      const int sy = y / 3;
      EXPECT_EQ(At(dst, x, y), At(src, 3 * x, sy) & At(src, 3 * x + 1, sy) & At(src, 3 * x + 2, sy));
    }
  }
}

TEST(StretchBlit, EnlargingIsTheSameInBothModes) {
  const plat::Bitmap src = EvenNoise(17, 13, 7);
  plat::Bitmap a(80, 60);
  plat::Bitmap b(80, 60);
  b.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(a, 1, 2, 71, 53, src, 0, 0, 17, 13, plat::SRCCOPY);
  plat::StretchBlit(b, 1, 2, 71, 53, src, 0, 0, 17, 13, plat::SRCCOPY);
  EXPECT_TRUE(SamePixels(a, b));
  EXPECT_EQ(At(a, 1, 2), At(src, 0, 0));
  EXPECT_EQ(At(a, 71, 54), At(src, 16, 12));  // the last target pixel shows the last source pixel
}

TEST(StretchBlit, ZeroOrNegativeSizesChangeNothing) {
  const plat::Bitmap src = EvenNoise(20, 20, 8);
  const plat::Bitmap before = EvenNoise(30, 30, 9);
  const int sizes[][4] = {{0, 10, 10, 10}, {10, 0, 10, 10}, {10, 10, 0, 10}, {10, 10, 10, 0}, {-10, 10, 10, 10},
                          {10, 10, 10, -4}};
  for (const auto& s : sizes) {
    plat::Bitmap dst = before;
    plat::StretchBlit(dst, 2, 2, s[0], s[1], src, 0, 0, s[2], s[3], plat::SRCCOPY);
    EXPECT_TRUE(SamePixels(dst, before)) << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
  }
}

struct StretchClipCase {
  const char* name;
  int mode;
  int x, y, w, h;      // on a 60x50 target
  int sx, sy, sw, sh;  // on a 40x30 source
};
void PrintTo(const StretchClipCase& c, std::ostream* os) { *os << c.name; }

class StretchClipTable : public ::testing::TestWithParam<StretchClipCase> {};

// The same stretch done onto a large target from a source that is larger than
// needed shows what every visible pixel must be; pixels whose source pixel
// does not exist must stay as they were.
TEST_P(StretchClipTable, ClippingNeverShiftsTheMapping) {
  const StretchClipCase& c = GetParam();
  const int margin = 200;
  const plat::Bitmap src = EvenNoise(40, 30, 10);
  plat::Bitmap wide_src(40 + 2 * margin, 30 + 2 * margin);
  plat::FillPixels(wide_src, 0, 0, wide_src.Width(), wide_src.Height(), kSentinel);
  plat::Blit(wide_src, margin, margin, 40, 30, src, 0, 0, plat::SRCCOPY);
  plat::Bitmap wide(60 + 2 * margin, 50 + 2 * margin);
  wide.canvas.StretchMode = c.mode;
  plat::StretchBlit(wide, c.x + margin, c.y + margin, c.w, c.h, wide_src, c.sx + margin, c.sy + margin, c.sw, c.sh,
                    plat::SRCCOPY);

  const plat::Bitmap before = EvenNoise(60, 50, 11);
  plat::Bitmap dst = before;
  dst.canvas.StretchMode = c.mode;
  plat::StretchBlit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, plat::SRCCOPY);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool in_rect = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
      const uint32_t full = At(wide, x + margin, y + margin);
      // With BLACKONWHITE a block straddling the source edge is ANDed with the
      // sentinel in the wide run; only the nearest pixel decides visibility.
      if (!in_rect || full == kSentinel) {
        ASSERT_EQ(At(dst, x, y), At(before, x, y)) << "unchanged at " << x << "," << y;
      } else if (c.mode == plat::COLORONCOLOR) {
        ASSERT_EQ(At(dst, x, y), full) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clipping, StretchClipTable,
    ::testing::Values(StretchClipCase{"enlarge_negative_x", plat::COLORONCOLOR, -13, 4, 75, 40, 0, 0, 30, 16},
                      StretchClipCase{"enlarge_past_right", plat::COLORONCOLOR, 40, -6, 45, 70, 3, 2, 18, 28},
                      StretchClipCase{"shrink_negative", plat::COLORONCOLOR, -9, -9, 25, 20, 0, 0, 40, 30},
                      StretchClipCase{"source_past_right", plat::COLORONCOLOR, 5, 5, 50, 40, 25, 10, 30, 30},
                      StretchClipCase{"source_negative", plat::COLORONCOLOR, 0, 0, 60, 50, -15, -10, 30, 25},
                      StretchClipCase{"source_past_both", plat::BLACKONWHITE, 3, 3, 20, 15, -20, 10, 80, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StretchBlit, BlackOnWhiteAtTheSourceEdgeAndsOnlyExistingPixels) {
  plat::Bitmap src(4, 1);
  for (int x = 0; x < 4; ++x) src.Row(0)[x] = 0x00F0F0F0 | uint32_t(1 << x);
  plat::Bitmap dst(2, 1);
  plat::StretchBlit(dst, 0, 0, 2, 1, src, 2, 0, 4, 1, plat::SRCCOPY);  // blocks {2,3} and {4,5}
  EXPECT_EQ(At(dst, 0, 0), src.Row(0)[2] & src.Row(0)[3]);
  EXPECT_EQ(At(dst, 1, 0), 0u);  // no source there: unchanged
}

TEST(StretchBlit, OntoItselfReadsThePictureAsItWas) {
  plat::Bitmap b = EvenNoise(40, 40, 12);
  plat::Bitmap expected = b;
  const plat::Bitmap copy = b;
  plat::StretchBlit(expected, 5, 5, 30, 30, copy, 0, 0, 15, 15, plat::SRCCOPY);
  plat::StretchBlit(b, 5, 5, 30, 30, b, 0, 0, 15, 15, plat::SRCCOPY);
  EXPECT_TRUE(SamePixels(b, expected));
}

}  // namespace

namespace {

// Nearest enlargement by any factor, against the mapping written out: column
// i of the target reads source column sx + i * sw / w, and likewise for rows.
// The sizes cover targets narrower than a block of four, regions that end at
// the source's right edge, and rows repeated two and three times.
TEST(StretchBlit, EnlargingByAnyFactorReadsTheNearestSourcePixel) {
  struct Case {
    int w, h, sx, sy, sw, sh;
  };
  const plat::Bitmap src = EvenNoise(37, 23, 21);
  for (const Case& c : {Case{599, 437, 0, 0, 37, 23}, Case{3, 5, 36, 0, 1, 2}, Case{7, 9, 31, 20, 6, 3},
                        Case{101, 70, 1, 1, 36, 22}, Case{40, 23, 0, 0, 37, 23}, Case{111, 69, 0, 0, 37, 23},
                        Case{74, 46, 10, 2, 27, 21}}) {
    for (uint32_t rop : {plat::SRCCOPY, plat::SRCPAINT}) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " from " + std::to_string(c.sx) + "," +
                   std::to_string(c.sy) + " " + std::to_string(c.sw) + "x" + std::to_string(c.sh) +
                   (rop == plat::SRCCOPY ? " copy" : " or"));
      const plat::Bitmap before = EvenNoise(620, 450, 22);
      plat::Bitmap dst = before;
      dst.canvas.StretchMode = plat::COLORONCOLOR;
      plat::StretchBlit(dst, 5, 3, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
      for (int y = 0; y < dst.Height(); ++y) {
        for (int x = 0; x < dst.Width(); ++x) {
          uint32_t want = At(before, x, y);
          const int i = x - 5, j = y - 3;
          if (i >= 0 && i < c.w && j >= 0 && j < c.h) {
            const uint32_t s = At(src, c.sx + i * c.sw / c.w, c.sy + j * c.sh / c.h);
            want = rop == plat::SRCCOPY ? s : (want | s);
          }
          ASSERT_EQ(At(dst, x, y), want) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
