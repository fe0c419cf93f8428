/*
 * Combines the overlay layer with a picture, shifting the overlay as the view moves.
 */
#include "engine/graphics/overlay.h"

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/ports.h"
#include "platform/raster.h"


void ApplyOverlayTo(plat::Bitmap& bitmap, int x, int y, int width, int height) {
  if (Game.ScenarioVars[sv::BackdropStyle] == 1) return;
  const ViewCell view = CurrentView();
  // With x = 40, view.x = 3 and a scroll of 8, reading starts at column 64.
  const int sx = x + view.x * Gfx.OverlayScrollX;
  const int sy = y + view.y * Gfx.OverlayScrollY;
  plat::Blit(bitmap, x, y, width, height, Gfx.OverlayLayer, sx, sy, Gfx.OverlayRop);
}

void ApplyOverlay(int x, int y, int width, int height) { ApplyOverlayTo(Gfx.BackBuffer, x, y, width, height); }
