// Story pictures the event script plays: the zoom from the field onto a map,
// the rising sun, the view out to sea, the ship's voyage, a picture sliding
// away, a monster dissolving into view and the reveal of an event picture.
// All but the voyage leave their last frame on the screen.
#include <algorithm>
#include <array>

#include "data/scenario_vars.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr uint32_t kBlackPixel = 0;

// The picture just loaded, kept apart from the work bitmap.
plat::Bitmap LoadedPicture(const std::string& name) {
  SizeAndFill(Gfx.WorkBitmap, 1, 1, kBlackPixel);
  LoadPicture(name);
  return Gfx.WorkBitmap;
}

// `source` revealed four rows at a time from two ends: in frame k the rows
// from y0 + 8k and from y1 - 8k.
void RowWipe(const plat::Bitmap& source, int y0, int y1, int last_k) {
  RunPhase(last_k + 1, FramePeriod::Ms45, [&](int k) {
    for (int y : {y0 + 8 * k, y1 - 8 * k}) plat::Blit(Gfx.BackBuffer, 0, y, kScreenWidth, 4, source, 0, y, plat::SRCCOPY);
  });
}

// A region of `source` drawn through its mask region: black leaves the
// screen as it is.
void DrawThroughMask(const plat::Bitmap& source, int x, int y, int w, int h, int sx, int sy, int mx, int my) {
  plat::Blit(Gfx.BackBuffer, x, y, w, h, source, mx, my, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, x, y, w, h, source, sx, sy, plat::SRCPAINT);
}

// --- the zoom onto the map ---

struct Corners {
  std::array<int, 4> c{};  // x1, y1, x2, y2
};
struct ZoomView {
  Corners start, target;
};

ZoomView ZoomOfView(int view) {
  switch (view) {
    case 0: return {{{190, 70, 405, 185}}, {{30, 76, 569, 363}}};
    case 1: return {{{124, 234, 361, 394}}, {{50, 51, 550, 388}}};
    case 2: return {{{124, 234, 361, 394}}, {{55, 51, 545, 388}}};
    default: return {};
  }
}

void DrawMapOfView(int view, plat::Bitmap& layer) {
  if (view == 0) {
    const plat::Bitmap map = LoadedPicture("FIRLD2");
    plat::StretchBlit(layer, 30, 76, 540, 288, map, 123, 54, 438, 234, plat::SRCCOPY);
  } else if (view == 1) {
    const plat::Bitmap map = LoadedPicture("FIRLD2");
    plat::StretchBlit(layer, 57, 51, 490, 337, map, 0, 375, 485, 324, plat::SRCCOPY);
  } else if (view == 2) {
    const plat::Bitmap map = LoadedPicture("FIRLD1");
    plat::Blit(layer, 60, 54, map.Width(), map.Height(), map, 0, 0, plat::SRCCOPY);
  }
}

// --- the sun ---

// 101 discs round (200, 200), from black outside to a pale blue-white core.
void DrawSunDiscs(plat::Bitmap& layer, double aspect) {
  SizeAndFill(layer, kScreenWidth, kScreenHeight, kBlackPixel);
  for (int i = 0; i <= 100; ++i) {
    const int e = i - 1;
    const uint32_t color =
        i == 0 ? kBlack : plat::ColorRef(uint8_t(std::min(255, 4 * e)), uint8_t(std::min(255, 5 * e)),
                                         uint8_t(std::min(255, 6 * e)));
    FillEllipse(layer, 200, 200, 200 - 2 * i, color, aspect);
  }
}

// --- the dissolve ---

constexpr int kSpriteX = 317, kSpriteY = 170, kSpriteW = 62, kSpriteH = 113;

void DissolveStep(const plat::Bitmap& tiles, int t) {
  plat::Blit(Gfx.LayerSheet, 0, 0, kSpriteW, kSpriteH, Gfx.LayerA, 282, 157, plat::SRCCOPY);
  for (int ty = 0; ty < 9; ++ty) {
    for (int tx = 0; tx < 16; ++tx) plat::Blit(Gfx.LayerSheet, tx * 20, ty * 20, 20, 20, tiles, 20 * t, 0, plat::SRCAND);
  }
  DrawTransparent(Gfx.BackBuffer, kSpriteX, kSpriteY, kSpriteW, kSpriteH, Gfx.LayerSheet, 0, 0);
  ApplyOverlay(kSpriteX, kSpriteY, kSpriteW, kSpriteH);
  PresentBackBuffer();
}

// --- the event picture ---

void ShowPictureFromRow(const plat::Bitmap& picture, int row) {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, picture, 0, row, plat::SRCCOPY);
}

}  // namespace

void ShowFieldMapZoom() {
  const int view = Game.ScenarioVars[362];
  ZoomView zoom = ZoomOfView(view);
  KeepFrameAsBackdrop();
  Corners at = zoom.start;
  RunPhase(6, FramePeriod::Ms80, [&](int) {
    RestoreFromBackdrop();
    FrameBox(Gfx.BackBuffer, at.c[0], at.c[1], at.c[2], at.c[3], kWhite);
    for (size_t n = 0; n < 4; ++n) at.c[n] -= (zoom.start.c[n] - zoom.target.c[n]) / 5;
  });
  if (!Hold(500)) return;
  KeepFrameAsBackdrop();
  FillGradientBand(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, plat::ColorRef(0, 0, 255));
  DrawMapOfView(view, Gfx.LayerA);
  RowWipe(Gfx.LayerA, 0, 436, 54);
  KeepAsLastingPicture();
}

void PlaySunGlowRise() {
  DrawSunDiscs(Gfx.LayerB, 1.0);
  DrawSunDiscs(Gfx.LayerA, 0.3);
  // The lower half squashed, like the sun's reflection.
  plat::Blit(Gfx.LayerB, 0, 200, 400, 200, Gfx.LayerA, 0, 200, plat::SRCCOPY);
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  RunPhase(17, FramePeriod::Ms90, [](int k) {
    const int s = 100 + 5 * k;
    RestoreFromBackdrop();
    plat::StretchBlit(Gfx.BackBuffer, 400 - s, 200 - s, 2 * s, 2 * s, Gfx.LayerB, 0, 0, 400, 400, plat::SRCPAINT);
  });
  if (Quitting()) return;
  // The corridor views draw the tile sheet's lower rows over their sky: the sun stays there.
  FillBox(Gfx.TileSheet, 0, 200, kScreenWidth - 1, kScreenHeight - 1, kBlack);
  plat::StretchBlit(Gfx.TileSheet, 220, 200, 360, 360, Gfx.LayerB, 0, 0, 400, 400, plat::SRCPAINT);
  KeepAsLastingPicture();
}

void ShowSeaHorizonView() {
  FillGradientBand(Gfx.LayerA, 0, 0, kScreenWidth, 200, plat::ColorRef(64, 150, 192));
  const plat::Bitmap island = LoadedPicture("FIRLD3");
  CopyScreen(Gfx.LayerB, Gfx.BackBuffer);
  plat::Blit(Gfx.LayerB, 0, 265, kScreenWidth, 175, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.LayerB, 341, 410, island.Width(), island.Height(), island, 0, 0, plat::SRCCOPY);
  RowWipe(Gfx.LayerB, 265, 437, 21);
  if (!Hold(2000)) return;
  // A taller sheet with the sea carried on below the screen, for the pan down.
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, 600, kBlackPixel);
  plat::Blit(Gfx.LayerSheet, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.LayerSheet, 0, 265, kScreenWidth, 200, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.LayerSheet, 341, 410, island.Width(), island.Height(), island, 0, 0, plat::SRCCOPY);
  RunPhase(30, FramePeriod::Ms160, [](int k) {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerSheet, 0, 2 * k, plat::SRCCOPY);
  });
  KeepAsLastingPicture();
}

void ShowShipVoyage() {
  const plat::Bitmap ship = LoadedPicture("FUNE");
  // The same sheet at half size, for the boats further off.
  plat::Bitmap boats(std::max(1, ship.Width() / 2), std::max(1, ship.Height() / 2));
  plat::StretchBlit(boats, 0, 0, boats.Width(), boats.Height(), ship, 0, 0, ship.Width(), ship.Height(), plat::SRCCOPY);
  RunPhase(37, FramePeriod::Ms80, [&](int k) {
    const int x = -220 + 30 * k, s = -120 + 25 * k;
    RestoreFromBackdrop();
    DrawThroughMask(ship, x, 140, 120, 60, 240, 0, 240, 60);
    // Small boats further off.
    for (auto [bx, by] : {std::pair{s, 220}, {s - 20, 60}, {s - 120, 200}, {s - 80, 150}})
      DrawThroughMask(boats, bx, by, 60, 30, 120, 0, 120, 30);
    ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  });
}

void SlideAwayPictureLow007() {
  const plat::Bitmap picture = LoadedPicture("LOW007");
  SizeAndFill(Gfx.LayerA, kScreenWidth, kScreenHeight, kBlackPixel);
  KeepFrameInSceneSave();
  int x = 3, y = 40;
  RunPhase(87, FramePeriod::Ms80, [&](int) {
    CopyScreen(Gfx.BackBuffer, Gfx.LayerA);
    plat::Blit(Gfx.BackBuffer, x, y, picture.Width(), picture.Height(), picture, 0, 0, plat::SRCCOPY);
    // The lower screen and the two side cells stay as they were.
    plat::Blit(Gfx.BackBuffer, 0, 240, kScreenWidth, 200, Gfx.SceneSave, 0, 240, plat::SRCCOPY);
    for (int cx : {0, 560}) plat::Blit(Gfx.BackBuffer, cx, 200, 40, 40, Gfx.SceneSave, cx, 200, plat::SRCCOPY);
    x -= 7;
    if (x < -30) --y;
  });
  if (!Quitting()) KeepAsLastingPicture();
}

void DissolveInFieldSprite() {
  const plat::Bitmap monster = LoadedPicture("m202b");
  const plat::Bitmap tiles = LoadedPicture("TXT001");
  SizeAndFill(Gfx.LayerA, kScreenWidth, kScreenHeight, kBlackPixel);
  plat::Blit(Gfx.LayerA, 282, 157, monster.Width(), monster.Height(), monster, 0, 0, plat::SRCCOPY);
  ApplyScreenTint(Gfx.LayerA, 282, 157, monster.Width(), monster.Height());
  for (int t = 1; t <= 8; ++t) {
    DissolveStep(tiles, t);
    if (!Hold(1000)) return;
  }
  plat::Blit(Gfx.UnitsFrame, kSpriteX, kSpriteY, kSpriteW, kSpriteH, Gfx.BackBuffer, kSpriteX, kSpriteY, plat::SRCCOPY);
  PresentBackBuffer();
  KeepAsLastingPicture();
}

void RevealEventPicture() {
  const bool quick = Game.ScenarioVars[sv::FastFadeIn] != 0;
  SizeAndFill(Gfx.WorkBitmap, 1, 1, kBlackPixel);
  LoadPictureResource("Qen83h3.jpg");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  FillLayer(Gfx.BackBuffer, kBlack);
  PresentBackBuffer();
  ShowPictureFromRow(picture, 46);
  FadeInBitmap(plat::Bitmap(Gfx.BackBuffer), 0);
  if (!Hold(quick ? 1500 : 2000)) return;
  RunPhase(46, FramePeriod::Ms110, [&](int k) { ShowPictureFromRow(picture, 46 - k); });
  if (!Hold(quick ? 1000 : 2000)) return;
  // The picture becomes the ground later drawing restores from.
  CopyScreen(Gfx.FieldBackdrop, Gfx.BackBuffer);
  CopyScreen(Gfx.FieldFrame, Gfx.BackBuffer);
  plat::Blit(Gfx.UnitsFrame, 0, 0, 520, 300, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  KeepAsLastingPicture();
}
