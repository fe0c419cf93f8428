/*
 * Paints the gradients, dither patterns, random textures and whole scenes that backdrops are
 * composed of, into a layer the caller passes. Some recipes also switch the overlay to AND,
 * because their dark areas are meant to darken the view. They share static bitmaps and use
 * Gfx.WorkBitmap as the landing place of every loaded picture, so its earlier content is lost. The
 * dither edges, light streaks and perspective grid use the scratch layer internally, so it must
 * not be passed to them as the target.
 */
#include "effects/backdrop_recipes.h"

#include <algorithm>

#include "data/random.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"

using plat::ColorRef;

namespace {

constexpr int kTile = 20;
constexpr int kTileCount = 9;
constexpr uint32_t kWhite = ColorRef(255, 255, 255);

uint32_t Grey(int level) { return ColorRef(level, level, level); }

// One 20x20 tile of TXT001 over a whole 20-px cell row, or over one pixel row
// of it (tile row `tile_row`).
void AndTileAcross(plat::Bitmap& layer, const plat::Bitmap& tiles, int y, int rows, int k, int tile_row) {
  // Tile k starts at x = 20 * k in the strip. AND keeps the layer under white tile pixels and
  // blackens it under black ones.
  for (int x = 0; x < layer.Width(); x += kTile) plat::Blit(layer, x, y, kTile, rows, tiles, kTile * k, tile_row, plat::SRCAND);
}

// A horizontal run of pixels, cut to the layer.
void PutRun(plat::Bitmap& layer, int x, int y, int count, uint32_t pixel) {
  if (y < 0 || y >= layer.Height()) return;
  // Callers rely on this cut and pass starts left of 0 or runs past the right edge. An empty
  // remainder writes nothing.
  const int from = std::max(0, x);
  const int to = std::min(layer.Width(), x + count);
  uint32_t* row = layer.Row(y);
  for (int i = from; i < to; ++i) row[i] = pixel;
}

}  // namespace

plat::Bitmap& Scratch() {
  // Every call hands out the same bitmap, so a second user overwrites the first one's content.
  // Fill it before drawing.
  static plat::Bitmap scratch;
  scratch.Resize(kScreenWidth, kScreenHeight);
  return scratch;
}

void FillOverlay(plat::Bitmap& layer, uint32_t color) {
  plat::FillPixels(layer, 0, 0, layer.Width(), layer.Height(), plat::PixelFromColor(color));
}

void FillOverlayRow(plat::Bitmap& layer, int y, uint32_t color) {
  plat::FillPixels(layer, 0, y, layer.Width(), 1, plat::PixelFromColor(color));
}

void OrColor(plat::Bitmap& layer, uint32_t color) {
  const uint32_t pixel = plat::PixelFromColor(color);
  const int w = layer.Width();
  for (int y = 0; y < layer.Height(); ++y) {
    uint32_t* row = layer.Row(y);
    for (int x = 0; x < w; ++x) row[x] |= pixel;
  }
}

void LoadPictureInto(plat::Bitmap& layer, const std::string& file_name) {
  // The picture arrives in Gfx.WorkBitmap and is copied out at once, before another load can
  // replace it.
  LoadPictureResource(file_name);
  plat::Blit(layer, 0, 0, layer.Width(), layer.Height(), Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
}

void DrawOverWithBlackClear(plat::Bitmap& layer, const plat::Bitmap& top) {
  DrawTransparent(layer, 0, 0, layer.Width(), layer.Height(), top, 0, 0);
}

void DrawRedSky(plat::Bitmap& layer, int base, int offset) {
  FillOverlay(layer, ColorRef(base, 0, 0));
  // The gradient joins the ground without a seam when offset is 290 - base: with 40 and 250, row
  // 290 gets red 40, the ground's own value, and row 439 gets 189.
  for (int i = 290; i <= 440; ++i) FillOverlayRow(layer, i, ColorRef(i - offset, (i - 290) / 2, (i - 290) / 2));
  // Climbs from row 58, so the top row is reached at i = 58; higher values of i fall above the
  // layer.
  for (int i = 0; i <= 70; ++i) FillOverlayRow(layer, 58 - i, ColorRef(3 * i + base, i, i));
}

// The top right and bottom left diagonals sit one pixel further out. For even i they cover pixels
// whose x + y is odd, while the other two cover even ones, so corners that overlap interleave
// instead of overwriting each other.
void DrawCornerVignetteStep(plat::Bitmap& layer, int i, uint32_t color) {
  DrawLine(layer, i, 0, 0, i, color);
  DrawLine(layer, 600, 440 - i, 600 - i, 440, color);
  DrawLine(layer, 601 - i, 0, 601, i, color);
  DrawLine(layer, 0, 441 - i, i, 441, color);
}

const plat::Bitmap& DitherTiles() {
  static plat::Bitmap tiles;
  tiles.Resize(kTile * kTileCount, kTile);
  // Loaded again on each call, replacing WorkBitmap. A caller that needs a picture held there must
  // copy it out first.
  LoadPictureResource("TXT001.bmp");
  plat::Blit(tiles, 0, 0, tiles.Width(), tiles.Height(), Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  return tiles;
}

void AndWithDitherTile(plat::Bitmap& layer, int k) {
  const plat::Bitmap& tiles = DitherTiles();
  for (int y = 0; y < layer.Height(); y += kTile) AndTileAcross(layer, tiles, y, kTile, k, 0);
}

void DrawDitherEdgeBands(plat::Bitmap& layer, uint32_t fill, uint32_t second) {
  Gfx.OverlayRop = plat::SRCAND;
  FillOverlay(layer, fill);
  plat::Bitmap& bands = Scratch();
  FillOverlay(bands, kWhite);
  const plat::Bitmap& tiles = DitherTiles();
  // Tile 1 lies at both edges (rows 0 and 420) and the all-white tile 8 innermost (rows 140 and
  // 280); rows 160 to 279 stay white.
  for (int k = 1; k < kTileCount; ++k) {
    AndTileAcross(bands, tiles, kTile * (k - 1), kTile, k, 0);
    AndTileAcross(bands, tiles, kScreenHeight - kTile * k, kTile, k, 0);
  }
  plat::Blit(layer, 0, 0, kScreenWidth, kScreenHeight, bands, 0, 0, plat::SRCAND);
  // Pixels blackened by the tiles become the second colour here. In the edge cells that is 350 of
  // 400 pixels.
  OrColor(layer, second);
}

void DitherFade(plat::Bitmap& layer, int top, int band) {
  const plat::Bitmap& tiles = DitherTiles();
  for (int k = kTileCount - 1; k >= 0; --k) {
    // With top 40 and band 10, tile 8 covers rows 40 to 49 and tile 0 rows 120 to 129. Bands under
    // 20 rows use only the upper rows of a tile, taller ones repeat it.
    const int first = top + (kTileCount - 1 - k) * band;
    for (int y = first; y < first + band; ++y) AndTileAcross(layer, tiles, y, 1, k, (y - first) % kTile);
  }
  // The nine bands must end within the layer, or the height left to fill would be negative.
  const int below = top + kTileCount * band;
  plat::FillPixels(layer, 0, below, layer.Width(), layer.Height() - below, 0);
}

void DrawSpotlight(plat::Bitmap& layer, int radius, int step, int centre_y) {
  Gfx.OverlayRop = plat::SRCAND;
  FillOverlay(layer, 0);
  int grey = 136;
  // Discs are painted from the largest inwards, each covering the middle of the last. With radius
  // 95 and step 14 the grey reaches its cap of 255 at the tenth disc, radius 59.
  for (int r = radius; r > 0; r -= 4) {
    FillEllipse(layer, 300, centre_y, r, Grey(grey), 1.0);
    grey = std::min(255, grey + step);
  }
}

void JitterRows(plat::Bitmap& layer) {
  static plat::Bitmap row;
  row.Resize(layer.Width(), 1);
  for (int y = 0; y < kScreenHeight; ++y) {
    // The row goes through a separate buffer because source and target overlap. Columns the
    // shifted copy doesn't reach keep their old pixels: a shift of 30 leaves columns 0 to 29 as
    // they were.
    plat::Blit(row, 0, 0, layer.Width(), 1, layer, 0, y, plat::SRCCOPY);
    const int shift = Random(120) - 60;
    plat::Blit(layer, shift, y, layer.Width(), 1, row, 0, 0, plat::SRCCOPY);
  }
}

void DrawFrostBand(plat::Bitmap& layer) {
  FillOverlay(layer, kWhite);
  for (int i = 0; i <= 100; ++i) {
    // Row 100 gets one speckle and row 0 gets 601. Columns are random and may repeat, so even the
    // top row keeps some white.
    for (int n = 0; n < 6 * i + 1; ++n) PutRun(layer, Random(kScreenWidth), 100 - i, 1, 0);
  }
}

void DrawLightStreaks(plat::Bitmap& layer) {
  constexpr int kBand = 100;
  constexpr int kHalf = kScreenWidth / 2;
  layer.Resize(kScreenWidth, 600);
  FillOverlay(layer, 0);
  plat::Bitmap& band = Scratch();
  FillOverlay(band, 0);
  for (int y = 0; y <= kBand; ++y) {
    const int end = 50 + Random(250);
    DrawLine(band, 0, y, end, y, kWhite);
    // Overwrites the end of the white line with a fade to black at `end`. For a short streak the
    // fade starts left of the layer and is cut.
    for (int j = 0; j <= 255; ++j) PutRun(band, end - 255 + j, y, 1, plat::PixelRGB(255 - j, 255 - j, 255 - j));
  }
  // `end` is at most 299, so each streak fits in the left half, and mirroring it makes light come
  // in from both sides.
  for (int x = 0; x < kHalf; ++x) plat::Blit(band, kScreenWidth - 1 - x, 0, 1, kBand + 1, band, x, 0, plat::SRCCOPY);
  // Each copy is 101 rows tall and its last row is overwritten by the next one, so the pattern
  // repeats every 100 rows.
  for (int y = 0; y <= 600; y += kBand) plat::Blit(layer, 0, y, kScreenWidth, kBand + 1, band, 0, 0, plat::SRCCOPY);
}

void DrawCircuitDisplay(plat::Bitmap& layer) {
  FillOverlay(layer, ColorRef(0, 0, 64));
  FillBox(layer, 0, 0, 170, kScreenHeight - 1, ColorRef(0, 48, 0));
  const uint32_t edge[] = {ColorRef(0, 128, 0), ColorRef(0, 180, 0), ColorRef(0, 255, 0), ColorRef(0, 0, 0)};
  for (int i = 0; i < 4; ++i) FillBox(layer, 168 + i, 0, 168 + i, kScreenHeight - 1, edge[i]);

  layer.canvas.FontName = "ＭＳ ゴシック"_sj;
  layer.canvas.FontHeight = 13;
  layer.canvas.FontStyle = 0;
  for (int y = 0; y <= kScreenHeight; y += 16) {
    for (int x : {16, 51, 86, 121}) {
      std::string digits;
      for (int d = 0; d < 4; ++d) digits += char('0' + Random(2));
      DrawTextDBCS(layer, x, y, ColorRef(0, 190, 0), digits);
    }
  }

  // Blue strips stacked down the right side. A generator that keeps drawing
  // height 0 still ends: every strip takes at least one turn of the budget.
  int budget = 100 * kScreenHeight;
  for (int y = 0; y <= kScreenHeight && budget-- > 0;) {
    const int height = Random(10);
    const int left = 400 + Random(80);
    for (int row = y; row < y + height; ++row) {
      // Blue rises from 64 to the right; PutRun cuts what passes the layer's right or bottom edge.
      for (int c = 0; c < kScreenWidth; ++c) PutRun(layer, left + c, row, 1, plat::PixelRGB(0, 0, std::min(64 + c, 255)));
    }
    y += height;
  }
  // Bars are 15 px wide and start at least 18 px apart, so they never touch.
  for (int x = 400; x < kScreenWidth; x += 18 + Random(18)) {
    const int top = 180 + Random(300);
    FillBox(layer, x, top, x + 14, kScreenHeight - 1, ColorRef(90, 0, 0));
    FillBox(layer, x, top, x + 14, top + 1, ColorRef(140, 0, 0));
    FillBox(layer, x, top, x + 1, kScreenHeight - 1, ColorRef(140, 0, 0));
  }
}

void DrawPerspectiveGrid(plat::Bitmap& layer) {
  constexpr uint32_t kCyan = ColorRef(0, 255, 255);
  FillOverlay(layer, 0);
  // Gaps shrink towards the horizon. The floor of 2 keeps y moving, without which the loop would
  // not end.
  for (int y = -1, gap = 20; y <= 240; y += gap, gap = std::max(2, gap - 1)) DrawLine(layer, 0, y, 600, y, kCyan);
  for (int k = 0; k <= 22; ++k) DrawLine(layer, 300 + 40 * k, 0, 300 + 10 * k, 240, kCyan);
  for (int y = 440, gap = 18; y >= 220; y -= gap, gap = std::max(2, gap - 2)) DrawLine(layer, 0, y, 600, y, kCyan);
  for (int k = 0; k <= 20; ++k) DrawLine(layer, 300 + 40 * k, 440, 300 + 5 * k, 220, kCyan);

  plat::Bitmap& fade = Scratch();
  FillOverlay(fade, kWhite);
  // Grid lines dim to black at rows 220 to 340 and recover below, to 198 at row 439.
  for (int y = 0; y <= 220; ++y) FillOverlayRow(fade, y, Grey(220 - y));
  for (int y = 220; y <= 340; ++y) FillOverlayRow(fade, y, 0);
  for (int y = 340; y < kScreenHeight; ++y) FillOverlayRow(fade, y, Grey(std::min(255, 2 * (y - 340))));
  plat::Blit(layer, 0, 0, kScreenWidth, kScreenHeight, fade, 0, 0, plat::SRCAND);
  // Only the right half has slanted lines so far. It is mirrored about column 300, after the fade
  // so that both halves match.
  for (int j = 0; 301 + j < kScreenWidth; ++j) plat::Blit(layer, 299 - j, 0, 1, kScreenHeight, layer, 301 + j, 0, plat::SRCCOPY);
  // Must follow the AND, which would have darkened this blue ground along with the lines.
  OrColor(layer, ColorRef(0, 0, 64));

  static plat::Bitmap glow(200, 200);
  DrawGlowBall(glow, 3, 2, 1, 1.0);
  struct Place {
    int size, x, y;
  };
  for (const Place& p : {Place{140, -10, -10}, Place{120, 500, 320}, Place{220, 400, -100}, Place{100, -30, 300},
                         Place{50, 500, 160}, Place{40, 100, 390}, Place{30, 180, 180}}) {
    plat::StretchBlit(layer, p.x, p.y, p.size, p.size, glow, 0, 0, 200, 200, plat::SRCPAINT);
  }
}
