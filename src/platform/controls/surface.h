#pragma once
#include <cstdint>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/controls/font.h"
#include "platform/controls/geometry.h"

namespace plat::ctl {

// Where a control paints: the form's composite picture, with the origin at
// the control's top-left corner and everything clipped to the part of the
// control its parents leave visible. Colours are colour references.
class Surface {
 public:
  Surface(Bitmap& target, int origin_x, int origin_y, const Rect& clip);

  Bitmap& Target() { return target_; }
  int OriginX() const { return ox_; }
  int OriginY() const { return oy_; }
  // The clip in the surface's own coordinates.
  Rect Clip() const { return clip_.Moved(-ox_, -oy_); }

  void Fill(int x, int y, int w, int h, uint32_t color);
  void Pixel(int x, int y, uint32_t color);
  // The old line rule: from (x1, y1) up to, not including, (x2, y2).
  void Line(int x1, int y1, int x2, int y2, uint32_t color);
  // A pen-wide outline of the box (x, y, w, h).
  void Frame(int x, int y, int w, int h, uint32_t color, int pen_width = 1);
  // Text with a transparent background; its top-left at (x, y).
  void Text(int x, int y, std::string_view cp932, const Font& font);
  // Copies the source region; with `transparent`, source pixels equal to
  // `key_pixel` (0x00RRGGBB) are left out.
  void Draw(const Bitmap& src, int x, int y, int sx, int sy, int w, int h, bool transparent = false,
            uint32_t key_pixel = 0);
  // A surface for a part of this one: origin moved to (x, y), clip narrowed.
  Surface Sub(int x, int y, int w, int h) const;

 private:
  Bitmap& target_;
  int ox_;
  int oy_;
  Rect clip_;  // in target coordinates
};

// A colour reference as a pixel.
constexpr uint32_t PixelOf(uint32_t color) { return PixelFromColor(color); }

}  // namespace plat::ctl
