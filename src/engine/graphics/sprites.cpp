#include "engine/graphics/sprites.h"

#include "platform/raster.h"

void BlitMonoMask(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                  int sy) {
  // Always white on black, whatever text colour the target's canvas holds.
  plat::MaskFromBlack(target, x, y, width, height, source, sx, sy);
}

void DrawTransparent(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                     int sy) {
  // The mask ANDed and the sprite ORed over it, done as one select pass.
  plat::BlitTransparent(target, x, y, width, height, source, sx, sy);
}

void AppendMask(plat::Bitmap& bitmap) {
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  bitmap.Resize(w, 2 * h);
  plat::MaskFromBlack(bitmap, 0, h, w, h, bitmap, 0, 0);
}

void MirrorRegion(plat::Bitmap& bitmap, int x, int y, int width, int height) {
  plat::MirrorRect(bitmap, x, y, width, height);
}

void FlipRegion(plat::Bitmap& bitmap, int x, int y, int width, int height) {
  plat::FlipRect(bitmap, x, y, width, height);
}
