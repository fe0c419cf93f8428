/*
 * Draws into a shared bitmap in a control's own coordinates: each operation adds the origin and is
 * held to a clip kept in bitmap coordinates. The constructor cuts that clip to the bitmap, which
 * is why Fill and Pixel can write to rows without further bounds checks. Lines and frames are
 * built from those two, while text and most image copies are handed to the platform's drawing
 * functions with the clip applied.
 */
#include "platform/controls/surface.h"

#include <cstdlib>

#include "platform/controls/control_text.h"
#include "platform/raster.h"

namespace plat::ctl {

Surface::Surface(Bitmap& target, int origin_x, int origin_y, const Rect& clip)
    : target_(target), ox_(origin_x), oy_(origin_y),
      clip_(clip.Intersect({0, 0, target.Width(), target.Height()})) {}

// The new clip is the part's box cut by the current clip, so a nested surface can never paint
// outside its parent.
Surface Surface::Sub(int x, int y, int w, int h) const {
  return Surface(target_, ox_ + x, oy_ + y, clip_.Intersect({ox_ + x, oy_ + y, w, h}));
}

void Surface::Fill(int x, int y, int w, int h, uint32_t color) {
  const Rect r = clip_.Intersect({ox_ + x, oy_ + y, w, h});
  if (r.Empty()) return;
  const uint32_t p = PixelOf(color);
  for (int row = r.top; row < r.bottom(); ++row) {
    uint32_t* line = target_.Row(row);
    for (int col = r.left; col < r.right(); ++col) line[col] = p;
  }
}

void Surface::Pixel(int x, int y, uint32_t color) {
  if (clip_.Contains(ox_ + x, oy_ + y)) target_.Row(oy_ + y)[ox_ + x] = PixelOf(color);
}

void Surface::Line(int x1, int y1, int x2, int y2, uint32_t color) {
  // Bresenham from the start, stopping one step short of the end point.
  const int dx = std::abs(x2 - x1);
  // Kept negative, so that err balances steps along both axes in one number.
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1;
  int y = y1;
  while (x != x2 || y != y2) {
    Pixel(x, y, color);
    // Taken once before either test, so both judge the same error; when both hold, the step is
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Surface::Frame(int x, int y, int w, int h, uint32_t color, int pen_width) {
  if (w <= 0 || h <= 0) return;
  // The pen is at most half the box, rounded up, so opposite edges stay inside it: a 5 by 5 box
  // with a pen of 9 uses 3 and is filled whole.
  const int p = std::min({pen_width, (w + 1) / 2, (h + 1) / 2});
  Fill(x, y, w, p, color);
  Fill(x, y + h - p, w, p, color);
  Fill(x, y + p, p, h - 2 * p, color);
  Fill(x + w - p, y + p, p, h - 2 * p, color);
}

void Surface::Text(int x, int y, std::string_view s, const Font& font) {
  DrawText(target_, ox_ + x, oy_ + y, s, font, clip_);
}

void Surface::Draw(const Bitmap& src, int x, int y, int sx, int sy, int w, int h, bool transparent,
                   uint32_t key_pixel) {
  // Clip the source to the bitmap first, then the destination to the clip.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  // A negative source start shifts the target by as much and shrinks the copy: with sy -3, y 10
  // and h 20 the copy starts at 13 with 17 rows.
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, src.Width() - sx);
  h = std::min(h, src.Height() - sy);
  const Rect r = clip_.Intersect({ox_ + x, oy_ + y, w, h});
  if (r.Empty()) return;
  // Added to a target column, this gives the source column. It is taken after the source was
  // clipped, so it stays right when the clip cuts the left or top edge.
  const int dx = sx - (ox_ + x);
  const int dy = sy - (oy_ + y);
  if (!transparent) {
    Blit(target_, r.left, r.top, r.width, r.height, src, r.left + dx, r.top + dy, SRCCOPY);
    return;
  }
  if (key_pixel == 0) {
    BlitTransparent(target_, r.left, r.top, r.width, r.height, src, r.left + dx, r.top + dy);
    return;
  }
  // Any other key colour: a plain select.
  for (int row = r.top; row < r.bottom(); ++row) {
    const uint32_t* from = src.Row(row + dy);
    uint32_t* to = target_.Row(row);
    for (int col = r.left; col < r.right(); ++col) {
      const uint32_t p = from[col + dx];
      if (!transparent || p != key_pixel) to[col] = p;
    }
  }
}

}  // namespace plat::ctl
