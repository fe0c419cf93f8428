#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/bitmap.h"

namespace plat {

// Decoders for the picture resources. Each fills `out` only when the whole
// picture decoded; on failure `out` is left as it was and `error` says why.
// `out` takes the picture's size and pixels; its canvas (pen, brush, font)
// stays, as a shared bitmap's canvas outlives the pictures loaded into it.

// Larger pictures than any the game carries are taken for corrupt data.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

// Windows bitmaps: 1, 4, 8 (also run-length encoded), 24 and 32 bits per
// pixel, bottom-up or top-down.
bool DecodeBmp(std::span<const uint8_t> data, Bitmap& out, std::string& error);

// JPEG through libjpeg; grey pictures come out grey in all three channels.
// A header that claims more 8x8 blocks than the data has bits is refused
// before any pixel is allocated.
bool DecodeJpeg(std::span<const uint8_t> data, Bitmap& out, std::string& error);

// Gives `target` the size and pixels of `picture`, keeping target's canvas.
void TakePixels(Bitmap& target, Bitmap&& picture);

}  // namespace plat
