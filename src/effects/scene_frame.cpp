/*
 * Composes scene frames in BackBuffer, presents them and waits out their length. A scene usually
 * restores a snapshot, SceneBackdrop or SceneSave, draws its glows, rings or pictures over it and
 * then shows the frame; the Keep functions refill those snapshots from BackBuffer, so they must
 * run before a phase that restores from them. Masked drawing shares WorkBitmap: the picture and
 * its mask have to be loaded there first, and a later load replaces them. The functions returning
 * bool let a scene leave its loops once the game is closing.
 */
#include "effects/scene_frame.h"

#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"

void WaitFrame(FramePeriod period) {
  switch (period) {
    case FramePeriod::Ms45: FrameWait45(); break;
    case FramePeriod::Ms65: FrameWait65(); break;
    case FramePeriod::Ms80: FrameWait80(); break;
    case FramePeriod::Ms90: FrameWait90(); break;
    // The longer periods are sums of the basic waits: 125 is 80 + 45, 135 is 90 + 45, 110 is 65 +
    // 45.
    case FramePeriod::Ms125: FrameWait80(); FrameWait45(); break;
    case FramePeriod::Ms130: FrameWait65(); FrameWait65(); break;
    case FramePeriod::Ms160: FrameWait80(); FrameWait80(); break;
    case FramePeriod::Ms135: FrameWait90(); FrameWait45(); break;
    case FramePeriod::Ms110: FrameWait65(); FrameWait45(); break;
  }
}

void RestoreFromBackdrop() {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneBackdrop, 0, 0, plat::SRCCOPY);
}

void RestoreFromSceneSave() {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
}

void ShowFrame(FramePeriod period) {
  PresentBackBuffer();
  WaitFrame(period);
}

UnitBox UnitBoxOf(int slot) {
  UnitBox box;
  // An out-of-range slot gives the all-zero box, whose slot field also reads 0, so a caller cannot
  // tell it from slot 0 by that field alone.
  if (slot < 0 || slot >= kBattleSlotCount) return box;
  box.slot = slot;
  box.x = Battle.SlotX[slot];
  box.y = Battle.SlotY[slot];
  box.width = Battle.SlotW[slot];
  box.height = Battle.SlotH[slot];
  box.centre_x = box.x + box.width / 2;
  box.centre_y = box.y + box.height / 2;
  return box;
}

ScenePoint EffectPoint() {
  constexpr int kCell = 40;
  // Half a cell is added to reach the middle: cell column 3 gives 3 * 40 + 20 = 140.
  return {Battle.EffectCellX * kCell + kCell / 2, Battle.EffectCellY * kCell + kCell / 2};
}

ScenePoint ActorCentre() {
  const UnitBox actor = UnitBoxOf(Game.ActingSlot);
  return {actor.centre_x, actor.centre_y};
}

void DrawRingSprite(plat::Bitmap& layer, int x, int y, int r1, int r2, int r3, uint32_t c1, uint32_t c2, uint32_t c3,
                    uint32_t ground) {
  constexpr int kMiddle = kRingSpriteSize / 2;
  FillBox(layer, x, y, x + kRingSpriteSize - 1, y + kRingSpriteSize - 1, ground);
  // Each circle paints over the one before, so the radii must fall from r1 to r3 for all three
  // colours to show.
  FillEllipse(layer, x + kMiddle, y + kMiddle, r1, c1, 1.0);
  FillEllipse(layer, x + kMiddle, y + kMiddle, r2, c2, 1.0);
  FillEllipse(layer, x + kMiddle, y + kMiddle, r3, c3, 1.0);
}

void DrawScaledRing(plat::Bitmap& target, const plat::Bitmap& layer, int sx, int sy, int cx, int cy, int d,
                    uint32_t rop) {
  // Stretches in whatever StretchMode the target already carries, unlike StretchCentred, which
  // sets its own.
  plat::StretchBlit(target, cx - d / 2, cy - d / 2, d, d, layer, sx, sy, kRingSpriteSize, kRingSpriteSize, rop);
}

void DrawGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor) {
  DrawGlowBall(layer, red_factor, green_factor, blue_factor, 1.0);
}

void DrawFlatGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor) {
  constexpr double kFlatAspect = 0.3;
  DrawGlowBall(layer, red_factor, green_factor, blue_factor, kFlatAspect);
}

void DrawDomeGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor) {
  // The flat half comes from a scratch sheet kept between scenes.
  static plat::Bitmap flat(kGlowSize, kGlowSize);
  DrawGlow(layer, red_factor, green_factor, blue_factor);
  DrawFlatGlow(flat, red_factor, green_factor, blue_factor);
  constexpr int kHalf = kGlowSize / 2;
  // The round glow is drawn first and its rows from 100 down are then overwritten by the flat one;
  // both share the centre row, so the halves meet there.
  plat::Blit(layer, 0, kHalf, kGlowSize, kHalf, flat, 0, kHalf, plat::SRCCOPY);
}

void FillDisc(plat::Bitmap& layer, int radius, uint32_t color) {
  constexpr int kMiddle = kGlowSize / 2;
  FillEllipse(layer, kMiddle, kMiddle, radius, color, 1.0);
}

void Flash(plat::Bitmap& layer, uint32_t color) {
  // FillPixels takes a pixel value, not a colour reference, hence the conversion. The layer's
  // screen area is overwritten, and the frame is presented without a wait, so the caller decides
  // how long it stays.
  plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, plat::PixelFromColor(color));
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
  PresentBackBuffer();
}

bool LoadMaskedPicture(const std::string& name) {
  const bool by_file = name.find('.') != std::string::npos;
  const bool loaded = by_file ? LoadResourceFile(name, Gfx.WorkBitmap) : LoadPicture(name);
  // The mask is added only after a successful load: WorkBitmap may otherwise still hold a picture
  // with its mask, and a second one would move the halfway row that DrawMaskedPicture relies on.
  if (loaded) AppendMask(Gfx.WorkBitmap);
  return loaded;
}

void DrawMaskedPicture(plat::Bitmap& target, int x, int y, int w, int h, int sx, int sy) {
  // In a sheet 320 high the mask starts at row 160, so source row 10 pairs with mask row 170.
  const int mask_y = sy + Gfx.WorkBitmap.Height() / 2;
  // The AND must come first: it blacks out the figure's shape and keeps the surroundings, and the
  // OR then fills that hole. Reversed, the AND would erase the figure.
  plat::Blit(target, x, y, w, h, Gfx.WorkBitmap, sx, mask_y, plat::SRCAND);
  plat::Blit(target, x, y, w, h, Gfx.WorkBitmap, sx, sy, plat::SRCPAINT);
}

void DrawWrappedScroll(plat::Bitmap& target, int y, int h, const plat::Bitmap& layer, int sy, int s, bool mirrored,
                       uint32_t rop) {
  const int width = kScreenWidth;
  // The remainder keeps the sign of s in C++, so the width is added and reduced again: at width
  // 600, -30 becomes 570 and 650 becomes 50.
  s = ((s % width) + width) % width;
  if (!mirrored) {
    // With s = 50, columns 50 to 599 land at the left edge and columns 0 to 49 fill the last 50;
    // the mirrored branch places the same kind of two pieces the other way round.
    plat::Blit(target, 0, y, width - s, h, layer, s, sy, rop);
    plat::Blit(target, width - s, y, s, h, layer, 0, sy, rop);
  } else {
    plat::Blit(target, s, y, width - s, h, layer, 0, sy, rop);
    plat::Blit(target, 0, y, s, h, layer, width - s, sy, rop);
  }
}

void FillLayer(plat::Bitmap& layer, uint32_t color) { FillBox(layer, 0, 0, layer.Width() - 1, layer.Height() - 1, color); }

void SizeAndFill(plat::Bitmap& layer, int w, int h, uint32_t pixel) {
  layer.Resize(w, h);
  plat::FillPixels(layer, 0, 0, w, h, pixel);
}

void StretchCentred(plat::Bitmap& target, int cx, int cy, int w, int h, const plat::Bitmap& source, int sx, int sy,
                    int sw, int sh, uint32_t rop) {
  // The mode stays set on the target's canvas after the call, so later stretches onto it inherit
  // it.
  target.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(target, cx - w / 2, cy - h / 2, w, h, source, sx, sy, sw, sh, rop);
}

void DrawStretchedGlow(plat::Bitmap& target, const plat::Bitmap& layer, int cx, int cy, int n, uint32_t rop) {
  StretchCentred(target, cx, cy, n, n, layer, 0, 0, kGlowSize, kGlowSize, rop);
}

void SwellGlow(int frames, FramePeriod period, const plat::Bitmap& layer, ScenePoint at, int first, int step,
               bool from_scene_save) {
  RunPhase(frames, period, [&](int i) {
    // Restoring before each OR keeps the glows from piling up. With first 10 and step 5, frame 3
    // has s = 25 and draws a 50-pixel square.
    from_scene_save ? RestoreFromSceneSave() : RestoreFromBackdrop();
    DrawStretchedGlow(Gfx.BackBuffer, layer, at.x, at.y, 2 * (first + step * i), plat::SRCPAINT);
  });
}

namespace {

template <typename Op>
void CombineEachPixel(plat::Bitmap& target, Op&& op) {
  // Clamping to the smaller of sheet and screen keeps the row writes inside the bitmap.
  const int w = std::min(target.Width(), kScreenWidth);
  const int h = std::min(target.Height(), kScreenHeight);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = target.Row(y);
    for (int x = 0; x < w; ++x) row[x] = op(row[x]);
  }
}

}  // namespace

void CombineColour(plat::Bitmap& target, uint32_t color, uint32_t rop) {
  const uint32_t pixel = plat::PixelFromColor(color);
  constexpr uint32_t kPixelBits = 0x00FFFFFF;
  switch (rop) {
    case plat::SRCCOPY: CombineEachPixel(target, [&](uint32_t) { return pixel; }); break;
    case plat::SRCPAINT: CombineEachPixel(target, [&](uint32_t p) { return p | pixel; }); break;
    case plat::SRCAND: CombineEachPixel(target, [&](uint32_t p) { return p & pixel; }); break;
    case plat::SRCINVERT: CombineEachPixel(target, [&](uint32_t p) { return p ^ pixel; }); break;
    // Inverting also sets the top byte, which the mask clears again. Black therefore turns the
    // area white, and white leaves it unchanged.
    case plat::MERGEPAINT: CombineEachPixel(target, [&](uint32_t p) { return p | (~pixel & kPixelBits); }); break;
    // Other raster operations leave the target untouched.
    default: break;
  }
}

void KeepFrameInSceneSave() { CopyScreen(Gfx.SceneSave, Gfx.BackBuffer); }

void KeepFrameAsBackdrop() { CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer); }

void KeepAsLastingPicture() { CopyScreen(Gfx.SavedScreen, Gfx.BackBuffer); }

void ShowDirectFrame(const plat::Bitmap& layer) {
  // While the game is closing nothing is copied or presented, but the frame wait still runs.
  if (!Quitting()) {
    plat::Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY, kScreenWidth, kScreenHeight, layer, 0, 0,
               plat::SRCCOPY);
    PresentFormFrame();
  }
  FrameWait45();
}

bool NextFrame(FramePeriod period) {
  ShowFrame(period);
  return !Quitting();
}

bool Hold(int ms) {
  WaitMs(ms);
  // Checked after the wait, so a close that happens during the hold is noticed.
  return !Quitting();
}

void CopyScreen(plat::Bitmap& to, const plat::Bitmap& from) {
  plat::Blit(to, 0, 0, kScreenWidth, kScreenHeight, from, 0, 0, plat::SRCCOPY);
}

void DrawSized(plat::Bitmap& target, const plat::Bitmap& sprite, int sx, int sy, int sw, int sh, int cx, int cy,
               int size, uint32_t rop) {
  plat::StretchBlit(target, cx - size / 2, cy - size / 2, size, size, sprite, sx, sy, sw, sh, rop);
}

void DrawCircleSprite(plat::Bitmap& layer, int x, int y, int size, std::initializer_list<SpriteCircle> circles,
                      uint32_t ground) {
  const int middle = size / 2;
  // The ground covers the whole square first, which erases an earlier sprite in that cell; an
  // empty circle list leaves just the ground.
  FillBox(layer, x, y, x + size - 1, y + size - 1, ground);
  for (const SpriteCircle& c : circles) FillEllipse(layer, x + middle, y + middle, c.radius, c.color, 1.0);
}

void FillDiscAspect(plat::Bitmap& layer, int radius, uint32_t color, double aspect) {
  constexpr int kMiddle = kGlowSize / 2;
  FillEllipse(layer, kMiddle, kMiddle, radius, color, aspect);
}

// One pixel more than kGlowSize each way, because a disc of radius 100 round (100, 100) reaches
// column and row 200.
void ClearGlowSquare(plat::Bitmap& layer) { plat::FillPixels(layer, 0, 0, kGlowSize + 1, kGlowSize + 1, 0); }

void TakeLowerHalf(plat::Bitmap& layer, const plat::Bitmap& flat) {
  constexpr int kHalf = kGlowSize / 2;
  // Copies rows 100 to 200, including that extra last row and column, so the layer must already
  // hold the round glow whose upper half remains.
  plat::Blit(layer, 0, kHalf, kGlowSize + 1, kHalf + 1, flat, 0, kHalf, plat::SRCCOPY);
}
