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
