/*
 * Builds ring, size-sheet and sparkle sprites in the shared Gfx bitmaps and composes frames from
 * them, leaving the presenting to the caller. The two Build functions run once before a scene's
 * frames: DrawHealingSize then reads LayerSheet and DrawSparklesThrough reads WorkBitmap, so a
 * scene must not reuse those bitmaps in between. The rings sit on black because they are ORed on,
 * and black leaves the target as it is.
 */
#include "effects/unit_hits/hit_sprites.h"

#include "data/random.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

namespace {

// The green healing ring, 100x100 at the layer's top left, on black.
void DrawHealingRing(plat::Bitmap& layer) {
  DrawRingSprite(layer, 0, 0, 40, 35, 30, plat::ColorRef(0, 128, 0), plat::ColorRef(0, 192, 0),
                 plat::ColorRef(0, 255, 0), 0);
}

constexpr int kHealingStep = 10, kHealingSizes = 12, kHealingFirstRow = 10;

// Sizes 10..100 side by side on the first row, 110 and 120 below them.
ScenePoint HealingSizePlace(int k) {
  // The widths before size k add up to 10 * k * (k - 1) / 2: k = 4 starts at x 60, after 10 + 20 +
  // 30. Size 100 ends at x 550, and the second row needs a sheet at least 220 high.
  if (k <= kHealingFirstRow) return {kHealingStep * k * (k - 1) / 2, 0};
  const int second_row_x = k == kHealingFirstRow + 1 ? 0 : kHealingStep * (kHealingFirstRow + 1);
  return {second_row_x, kRingSpriteSize};
}

}  // namespace

void BuildHealingSizeSheet(int sheet_height) {
  DrawHealingRing(Gfx.LayerA);
  plat::Bitmap& sheet = Gfx.LayerSheet;
  sheet.Resize(kScreenWidth, sheet_height);
  plat::FillPixels(sheet, 0, 0, kScreenWidth, sheet_height, 0);
  for (int k = 1; k <= kHealingSizes; ++k) {
    const ScenePoint at = HealingSizePlace(k);
    plat::StretchBlit(sheet, at.x, at.y, kHealingStep * k, kHealingStep * k, Gfx.LayerA, 0, 0, kRingSpriteSize,
                      kRingSpriteSize, plat::SRCCOPY);
  }
}

void DrawHealingSize(plat::Bitmap& target, int x, int y, int size) {
  const int k = size / kHealingStep;
  // A size below 10 or from 130 up has no cell and draws nothing.
  if (k < 1 || k > kHealingSizes) return;
  const ScenePoint at = HealingSizePlace(k);
  plat::Blit(target, x, y, size, size, Gfx.LayerSheet, at.x, at.y, plat::SRCPAINT);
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
  // AND keeps the texture where the mask is white and blackens the rest, so the OR that follows
  // changes the screen just inside the windows. LayerA and SceneSave are overwritten on the way.
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
}
