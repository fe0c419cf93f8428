#pragma once
#include <functional>

#include "platform/bitmap.h"

// The view's top-left cell (ViewX, ViewY). The field owns it and installs the
// hook at start-up; without it the overlay does not scroll.
struct ViewCell {
  int x = 0;
  int y = 0;
};
extern std::function<ViewCell()> CurrentViewHook;

// Unless the backdrop style is 1, combines OverlayLayer into BackBuffer over
// (x, y, width, height) with OverlayRop, reading the overlay at the view's
// parallax offset. Where the overlay has no pixels the picture is kept.
void ApplyOverlay(int x, int y, int width, int height);
// The same onto another bitmap.
void ApplyOverlayTo(plat::Bitmap& bitmap, int x, int y, int width, int height);
