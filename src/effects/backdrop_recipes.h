#pragma once
#include <cstdint>
#include <string>

#include "engine/graphics/draw.h"
#include "platform/bitmap.h"

// The drawing recipes the backdrop styles are built from. Every layer here is
// the screen's size (600x440) unless said; colours are colour references.

// A scratch layer of the screen's size, kept between builds.
plat::Bitmap& Scratch();

// The whole layer, or one row of it, in one colour.
void FillOverlay(plat::Bitmap& layer, uint32_t color);
void FillOverlayRow(plat::Bitmap& layer, int y, uint32_t color);
// Every pixel ORed with the colour.
void OrColor(plat::Bitmap& layer, uint32_t color);

// A picture from the resources copied over the layer from its top left. A
// picture the program lacks leaves WorkBitmap as it was, and the layer then
// takes whatever WorkBitmap holds.
void LoadPictureInto(plat::Bitmap& layer, const std::string& file_name);
// `top` drawn over `layer` with black transparent.
void DrawOverWithBlackClear(plat::Bitmap& layer, const plat::Bitmap& top);

// A soft diagonal light shaft: for n = 32 down to `last`, a line of width(n)
// in colour(n) from (x1 - n, -50) to (x2 - n, 500); the widest and darkest
// first, so the shaft is brightest in its middle.
template <typename Width, typename Colour>
void DrawBeam(plat::Bitmap& layer, int x1, int x2, int last, Width&& width, Colour&& colour) {
  for (int n = 32; n >= last; --n) DrawThickLine(layer, x1 - n, -50, x2 - n, 500, colour(n), width(n));
}

// A red sky: dark red over the view, lighter towards the bottom rows and the
// top edge.
void DrawRedSky(plat::Bitmap& layer, int base, int offset);
// The four one-pixel corner diagonals at distance i in one colour.
void DrawCornerVignetteStep(plat::Bitmap& layer, int i, uint32_t color);

// The nine 20x20 dither tiles of TXT001: tile k has 50 k white pixels of 400.
const plat::Bitmap& DitherTiles();
// Every 20x20 cell of the layer ANDed with dither tile k.
void AndWithDitherTile(plat::Bitmap& layer, int k);
// Combined by AND: the fill, with the top and bottom 160 rows dithered
// towards the second colour in eight steps.
void DrawDitherEdgeBands(plat::Bitmap& layer, uint32_t fill, uint32_t second);
// The picture on the layer dissolving into black downwards: from row `top`,
// nine bands of `band` rows ANDed with tiles 8 down to 0, black below.
void DitherFade(plat::Bitmap& layer, int top, int band);

// Combined by AND: black outside a circle round (300, centre_y), lighter
// towards its middle.
void DrawSpotlight(plat::Bitmap& layer, int radius, int step, int centre_y);
// Every row copied back shifted by a random -60..59 pixels.
void JitterRows(plat::Bitmap& layer);
// White with random black speckles over rows 0..100, dense at the top.
void DrawFrostBand(plat::Bitmap& layer);
// The 600x600 band of light streaks repeated down the layer.
void DrawLightStreaks(plat::Bitmap& layer);
// The green-and-blue circuit display with its random digits, strips and bars.
void DrawCircuitDisplay(plat::Bitmap& layer);
// The cyan perspective grid fading towards its horizon, with seven glows.
void DrawPerspectiveGrid(plat::Bitmap& layer);
