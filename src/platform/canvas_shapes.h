#pragma once
#include <cstdint>

#include "platform/bitmap.h"

namespace plat {

// Shapes drawn with a bitmap's canvas, by the old pixel rules. Box corners
// are (left, top) inclusive and (right, bottom) exclusive. Everything clips
// at the bitmap's edges.

// Outline in the pen, inside in the brush (none with a clear brush); the
// corners may come in either order. A pen wider than one pixel draws its
// outline inside the box.
void Rectangle(Bitmap& bitmap, int left, int top, int right, int bottom);

// A one-pixel outline in the brush colour; nothing for an empty box.
void FrameRect(Bitmap& bitmap, int left, int top, int right, int bottom);

// A line in the pen from (x1, y1) to (x2, y2); the end point is not drawn.
// A pen wider than one pixel draws a band of that width with round ends.
void Line(Bitmap& bitmap, int x1, int y1, int x2, int y2);

// The ellipse inscribed in the box: inside in the brush, its one-pixel rim in
// the pen.
void Ellipse(Bitmap& bitmap, int left, int top, int right, int bottom);

// One pixel in a colour reference.
void SetPixel(Bitmap& bitmap, int x, int y, uint32_t color);

}  // namespace plat
