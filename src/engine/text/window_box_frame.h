#pragma once
#include <cstdint>

#include "platform/bitmap.h"

// Which channels of a window box's colour scheme carry the colour.
struct SchemeChannels {
  bool red = false;
  bool green = false;
  bool blue = false;
  bool any = false;
  // A colour reference: `on` in the scheme's channels, `off` in the others.
  uint32_t Color(int on, int off) const;
};
// Schemes 0 blue, 1 green, 2 red, 3 magenta, 4 yellow; any other is blue
// when `others_as_blue`, else no channel at all.
SchemeChannels SchemeFor(int scheme, bool others_as_blue);

// The bevel inside a box of w x h at (0,0): a black inner frame, grey and
// white highlights, a black outer edge (corners inclusive, in this order).
void DrawBevel(plat::Bitmap& bitmap, int w, int h);
