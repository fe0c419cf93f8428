#include "effects/unit_hits/hit_sprites.h"

#include "data/random.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

void DrawHealingRing(plat::Bitmap& layer) {
  DrawRingSprite(layer, 0, 0, 40, 35, 30, plat::ColorRef(0, 128, 0), plat::ColorRef(0, 192, 0),
                 plat::ColorRef(0, 255, 0), 0);
}

void DrawNuclearRing(plat::Bitmap& layer) {
  DrawRingSprite(layer, 0, 0, 40, 35, 30, plat::ColorRef(0, 32, 128), plat::ColorRef(128, 150, 255),
                 plat::ColorRef(254, 254, 255), 0);
}

void BuildSparkleTexture() {
  constexpr int kWidth = 600, kHeight = 800, kStreaks = 501;
  plat::Bitmap& texture = Gfx.WorkBitmap;
  texture.Resize(kWidth, kHeight);
  FillBox(texture, 0, 0, kWidth - 1, kHeight - 1, plat::ColorRef(127, 127, 0));
  for (int n = 0; n < kStreaks; ++n) {
    const int x = Random(kWidth);
    const int y = Random(kHeight);
    const int right = x + 1 + Random(3);
    const int bottom = y + 5 + Random(20);
    FillBox(texture, x, y, right, bottom, plat::ColorRef(255, 255, 63 + Random(63)));
  }
}

void DrawSparklesThrough(const plat::Bitmap& base, int row, const std::function<void(plat::Bitmap&)>& draw_window) {
  CopyScreen(Gfx.BackBuffer, base);
  plat::Blit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, Gfx.WorkBitmap, 0, row, plat::SRCCOPY);
  plat::FillPixels(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, 0);
  draw_window(Gfx.SceneSave);
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
}
