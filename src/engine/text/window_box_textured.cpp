#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/text/window_box.h"
#include "engine/text/window_box_frame.h"
#include "platform/raster.h"

namespace {

constexpr int kTile = 20;
constexpr int kTextureX = 120;  // where the window texture sits in "TXT001"

// Enough 20x20 tiles of the texture from (0,0) to cover the box and the
// one-pixel offset it is read from later.
void TileTexture(plat::Bitmap& layer, int w, int h) {
  for (int ty = 0; ty <= h / kTile; ++ty) {
    for (int tx = 0; tx <= w / kTile; ++tx) {
      plat::Blit(layer, tx * kTile, ty * kTile, kTile, kTile, Gfx.WorkBitmap, kTextureX, 0, plat::SRCCOPY);
    }
  }
}

// A box of height 0 has one row and nothing to step over.
int RowStep(int h) { return h > 0 ? 255 / h : 0; }

// Light rows: the scheme's channels full, the others fading. Plain boxes fade
// from 255, notices from half of it.
uint32_t LightRow(const SchemeChannels& lit, int i, int step, bool notice) {
  if (!notice) return lit.Color(255, std::max(0, 255 - i * step));
  const int fade = std::min(255, i * step);
  return lit.Color(255, (255 - fade) / 2);
}

void DrawTexturedBox(int x, int y, int w, int h, int scheme, bool notice) {
  const SchemeChannels lit = SchemeFor(scheme, /*others_as_blue=*/true);
  plat::Bitmap& dark = Gfx.LayerA;
  plat::Bitmap& texture = Gfx.LayerB;
  plat::Bitmap& light = Gfx.LayerSheet;
  plat::Bitmap& screen = Gfx.SceneSave;
  light.Resize(kScreenWidth, kScreenHeight);
  LoadPicture("TXT001");
  TileTexture(texture, w, h);
  const int step = RowStep(h);
  for (int i = 0; i <= h; ++i) DrawLine(dark, 0, i, w, i, lit.Color(std::max(0, 255 - i * step), 0));
  plat::Blit(dark, 0, 0, w, h, texture, 0, 0, plat::SRCAND);
  for (int i = 0; i <= h; ++i) DrawLine(light, 0, i, w, i, LightRow(lit, i, step, notice));
  plat::Blit(screen, 0, 0, w, h, Gfx.BackBuffer, x, y, plat::SRCCOPY);
  plat::Blit(screen, 0, 0, w, h, light, 0, 0, plat::SRCAND);
  plat::Blit(screen, 0, 0, w, h, texture, 1, 1, plat::SRCAND);
  plat::Blit(dark, 0, 0, w, h, screen, 0, 0, plat::SRCPAINT);
  if (!notice) FrameBox(dark, 0, 0, w, h, plat::kBlackColor);
  DrawBevel(dark, w, h);
  plat::Blit(Gfx.BackBuffer, x, y, w, h, dark, 0, 0, plat::SRCCOPY);
}

}  // namespace

void DrawTexturedWindow(int x, int y, int w, int h, int scheme) { DrawTexturedBox(x, y, w, h, scheme, false); }

void DrawNoticeWindow(int x, int y, int w, int h, int scheme) { DrawTexturedBox(x, y, w, h, scheme, true); }
