#pragma once
#include <cstdint>

#include "platform/bitmap.h"

namespace plat {

// Raster operations, with the old numeric values so that a code kept in an
// integer (the overlay's, for one) selects the same operation.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;    // dst = src
inline constexpr uint32_t SRCAND = 0x008800C6;     // dst = dst AND src
inline constexpr uint32_t SRCPAINT = 0x00EE0086;   // dst = dst OR src
inline constexpr uint32_t SRCINVERT = 0x00660046;  // dst = dst XOR src
inline constexpr uint32_t MERGEPAINT = 0x00BB0226; // dst = dst OR NOT src

bool IsKnownRop(uint32_t rop);

// A blit rectangle after clipping against both bitmaps.
struct ClippedRect {
  int dx = 0, dy = 0, sx = 0, sy = 0, w = 0, h = 0;
};
// Clips (x, y, w, h) on a dst_w x dst_h target read from (sx, sy) of a
// src_w x src_h source; false when nothing is left.
bool ClipBlit(int dst_w, int dst_h, int src_w, int src_h, long long x, long long y, long long w, long long h,
              long long sx, long long sy, ClippedRect& out);

// A blit clipped on both sides: destination pixels off the target are skipped,
// and a destination pixel whose source lies outside the source bitmap stays as
// it was. A source and target that are the same bitmap may overlap. Unknown
// operations and empty sizes do nothing.
void Blit(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, uint32_t rop);

// Stretches the source rectangle onto the destination rectangle in the
// destination canvas's stretch mode, nearest neighbour, with the same clipping
// rule as Blit. Any size of 0 or less does nothing.
void StretchBlit(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                 uint32_t rop);

// Black is transparent: dst = src where src is not black. The same picture as
// ANDing the source's black mask and then ORing the source, in one pass.
void BlitTransparent(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);

// The mask of a source region: white where the source is black, black
// everywhere else. Clipped like Blit.
void MaskFromBlack(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy);

// Fills a rectangle (x, y, w, h) with one pixel value, clipped to the bitmap.
void FillPixels(Bitmap& dst, int x, int y, int w, int h, uint32_t pixel);

// Mirrors (left to right) or flips (upside down) the region in place. A pixel
// whose partner lies off the bitmap becomes black.
void MirrorRect(Bitmap& bitmap, int x, int y, int w, int h);
void FlipRect(Bitmap& bitmap, int x, int y, int w, int h);

}  // namespace plat
