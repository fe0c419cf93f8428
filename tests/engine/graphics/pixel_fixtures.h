/*
 * Supplies repeatable noise, one-colour bitmaps and a comparison that names the first differing
 * pixel. Noise makes a shift of a single pixel visible, and its black pixels exercise
 * transparency.
 */
#pragma once
// Small pictures made in code for the drawing tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/bitmap.h"

namespace k3pix {

// Takes x before y, the reverse of the Row(y)[x] it wraps.
inline uint32_t At(const plat::Bitmap& b, int x, int y) { return b.Row(y)[x]; }

// Deterministic noise with about one black pixel in five; X byte 0.
inline plat::Bitmap Noise(int w, int h, uint32_t seed) {
  plat::Bitmap b(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic wraps modulo 2^32 by definition, so a seed gives the same picture on
      // any platform.
      s = s * 1664525u + 1013904223u;
      b.Row(y)[x] = (s >> 8) % 5 == 0 ? 0 : (s >> 8) & 0x00FFFFFF;
    }
  }
  return b;
}

inline plat::Bitmap Filled(int w, int h, uint32_t pixel) {
  plat::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.Row(y)[x] = pixel;
  }
  return b;
}

// Sizes are compared first, which keeps the loops inside both bitmaps. All 32 bits of a pixel
// count, the X byte included.
inline ::testing::AssertionResult SamePixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    return ::testing::AssertionFailure() << "sizes differ";
  }
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (At(a, x, y) != At(b, x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") " << std::hex << At(a, x, y)
                                             << " != " << At(b, x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace k3pix
