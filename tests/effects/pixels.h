#pragma once
#include <cstdint>

#include "platform/bitmap.h"

// True when every pixel of the bitmap is `pixel`.
inline bool AllPixelsAre(const plat::Bitmap& b, uint32_t pixel) {
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.Row(y)[x] != pixel) return false;
    }
  }
  return true;
}

// True when the region (x, y, w, h) holds the same pixels in both bitmaps.
inline bool SameRegion(const plat::Bitmap& a, const plat::Bitmap& b, int x, int y, int w, int h) {
  if (a.Width() < x + w || b.Width() < x + w || a.Height() < y + h || b.Height() < y + h) return false;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (a.Row(j)[i] != b.Row(j)[i]) return false;
    }
  }
  return true;
}
