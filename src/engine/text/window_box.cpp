/*
 * Draws a gradient window by working on a copy of the screen area in LayerSheet and writing it
 * back to BackBuffer when finished. LayerA supplies first the tint and then the glow for the two
 * blends.
 */
#include "engine/text/window_box.h"

#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/window_box_frame.h"
#include "platform/raster.h"

namespace {

// The glow of the gradient box: 211 diagonals from the top-left corner,
// fading out from intensity 210.
void DrawCornerGlow(plat::Bitmap& layer, const SchemeChannels& lit) {
  // Diagonal i gets intensity 210 - i: 210 in the corner itself, 110 at i = 100 and 0 at the last.
  for (int i = 0; i <= 210; ++i) DrawLine(layer, i, 0, 0, i, lit.Color(210 - i, 0));
}

}  // namespace

void DrawGradientWindow(int x, int y, int w, int h, int scheme) {
  const SchemeChannels lit = SchemeFor(scheme, /*others_as_blue=*/false);
  plat::Bitmap& sheet = Gfx.LayerSheet;
  plat::Bitmap& layer = Gfx.LayerA;
  sheet.Resize(w, h);
  if (lit.any) FillBox(layer, 0, 0, w, h, lit.Color(255, 0));
  plat::Blit(sheet, 0, 0, w, h, Gfx.BackBuffer, x, y, plat::SRCCOPY);
  BlendBitmapRect(sheet, 0, 0, w, h, layer, 0, 0, kBlendDarken);
  // Black adds nothing in the second blend, so the sheet changes only where the glow is drawn.
  FillBox(layer, 0, 0, w, h, plat::kBlackColor);
  if (lit.any) DrawCornerGlow(layer, lit);
  BlendBitmapRect(sheet, 0, 0, w, h, layer, 0, 0, kBlendAdd);
  DrawBevel(sheet, w, h);
  plat::Blit(Gfx.BackBuffer, x, y, w, h, sheet, 0, 0, plat::SRCCOPY);
}
