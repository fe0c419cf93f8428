#pragma once
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace plat {

// Encoders for the pictures the generator builds into the program (and for
// tests that need picture data).

enum class BmpFormat {
  Rgb24,     // plain 24-bit rows
  Indexed8,  // 8-bit rows with a palette; needs at most 256 colours
  Rle8,      // 8-bit run-length encoded; needs at most 256 colours
  Smallest,  // the smallest of the above that can hold the picture
};

// A Windows bitmap of the picture; empty when the format cannot hold it.
std::vector<uint8_t> EncodeBmp(const Bitmap& picture, BmpFormat format = BmpFormat::Smallest);

// A baseline JPEG through libjpeg (quality 1..100); empty on failure.
std::vector<uint8_t> EncodeJpeg(const Bitmap& picture, int quality = 90);

}  // namespace plat
