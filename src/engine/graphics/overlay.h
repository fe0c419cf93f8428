#pragma once

#include "platform/bitmap.h"

// The view's top-left cell (ViewX, ViewY); the field owns it (CurrentView).
struct ViewCell {
  int x = 0;
  int y = 0;
};

// Unless the backdrop style is 1, combines OverlayLayer into BackBuffer over
// (x, y, width, height) with OverlayRop, reading the overlay at the view's
// parallax offset. Where the overlay has no pixels the picture is kept.
void ApplyOverlay(int x, int y, int width, int height);
// The same onto another bitmap.
void ApplyOverlayTo(plat::Bitmap& bitmap, int x, int y, int width, int height);
