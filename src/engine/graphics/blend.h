#pragma once
#include <cstdint>

#include "platform/bitmap.h"

// Blend codes; four of them share the numbers of raster operations, which is
// how callers name them.
inline constexpr int kBlendMaximum = 15597702;  // p := max(p, c)
inline constexpr int kBlendDarken = 8913094;    // p := p + c - 255, at least 0
inline constexpr int kBlendAdd = 12255782;      // p := min(255, p + c)
inline constexpr int kBlendShift = 10000001;    // p := p + 2c - 255, within 0..255; one colour only

// Applies a blend code with one colour (a colour reference) to every channel
// of a rectangle. The rectangle is cut to the bitmap on all four sides. Other
// codes change nothing.
void BlendColorRect(plat::Bitmap& bitmap, int x, int y, int width, int height, uint32_t color, int code);

// Combines each target pixel (x + i, y + j) with the source pixel (sx + i,
// sy + j), channel by channel; only maximum, darken and add act. Cut to both
// bitmaps: target pixels whose source pixel does not exist stay as they are.
void BlendBitmapRect(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                     int sy, int code);

// With TintOn 1: TintMode with TintColor over the rectangle, except that pure
// black pixels stay black and darken keeps every channel at 16 or more, so a
// tinted sprite gains no transparent pixels.
void ApplyScreenTint(plat::Bitmap& bitmap, int x, int y, int width, int height);
