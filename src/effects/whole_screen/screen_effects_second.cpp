// The large whole-screen scenes of the highest spell levels: the ice storm,
// the rising fireball, the great disintegration and the nuclear horizon.
#include <algorithm>

#include "data/random.h"
#include "effects/backdrop_recipes.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);

void FillLayer(plat::Bitmap& layer, uint32_t color) { FillBox(layer, 0, 0, layer.Width() - 1, layer.Height() - 1, color); }

// The screen keeps one colour channel only, is shown so a moment, and becomes
// the picture the frames restore from.
bool TintScreenAndKeep(uint32_t channel, int hold_ms) {
  CombineColour(Gfx.BackBuffer, channel, plat::SRCAND);
  PresentBackBuffer();
  if (!Hold(hold_ms)) return false;
  KeepFrameInSceneSave();
  return true;
}

// A white frame for 60 ms, then the kept picture again.
void WhiteBlink() {
  FillLayer(Gfx.BackBuffer, kWhite);
  PresentBackBuffer();
  WaitMs(60);
  RestoreFromSceneSave();
  PresentBackBuffer();
}

// The crystal picture enlarged to 400x400 in WorkBitmap; black (nothing to
// add) when the picture is missing.
void PrepareCrystal() {
  SizeAndFill(Gfx.WorkBitmap, 200, 200, 0);
  LoadPicture("Magic08");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  Gfx.WorkBitmap.Resize(400, 400);
  plat::StretchBlit(Gfx.WorkBitmap, 0, 0, 400, 400, picture, 0, 0, picture.Width(), picture.Height(), plat::SRCCOPY);
}

template <typename XOf>
void CrystalPass(XOf&& x_of) {
  RunPhase(30, FramePeriod::Ms65, [&](int k) {
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, x_of(k), -400 + 28 * k, 400, 400, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  });
}

// Red-to-white rings of a fireball round (cx, cy), `count` of them from
// `radius` inwards, the inner ones whiter by `whiten` each.
void DrawFireball(plat::Bitmap& layer, int cx, int cy, int radius, int count, int whiten) {
  FillLayer(layer, kBlack);
  for (int i = 0; i < count; ++i) {
    const int e = std::min(255, whiten * i);
    FillEllipse(layer, cx, cy, radius - i, plat::ColorRef(255, uint8_t(e), uint8_t(e)), 1.0);
  }
}

struct Burst {
  ScenePoint at;
  int first;  // half-size of the first of its frames, growing by 6
  int frames;
};

// --- nuclear horizon ---

// The lower screen kept and the upper rows squeezed flatter and flatter
// towards a horizon at row 234, black above; the ground darkens towards it in
// dithered steps.
void BuildHorizon() {
  plat::Bitmap& horizon = Gfx.LayerA;
  FillLayer(horizon, kBlack);
  plat::Blit(horizon, 0, 330, kScreenWidth, 110, Gfx.BackBuffer, 0, 330, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 270, kScreenWidth, 60, Gfx.BackBuffer, 0, 210, kScreenWidth, 120, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 240, kScreenWidth, 30, Gfx.BackBuffer, 0, 90, kScreenWidth, 120, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 234, kScreenWidth, 6, Gfx.BackBuffer, 0, 40, kScreenWidth, 50, plat::SRCCOPY);
  constexpr int kTile = 20;
  const plat::Bitmap& tiles = DitherTiles();
  FillLayer(Gfx.LayerB, kWhite);
  for (int k = 0; k < 9; ++k) {
    for (int x = 0; x < kScreenWidth; x += kTile) {
      plat::Blit(Gfx.LayerB, x, kTile * k, kTile, kTile, tiles, kTile * k, 0, plat::SRCCOPY);
    }
  }
  plat::Blit(horizon, 0, 194, kScreenWidth, 200, Gfx.LayerB, 0, 0, plat::SRCAND);
}

// A bright column in the middle of the horizon.
void DrawColumn() {
  FillLayer(Gfx.LayerA, kBlack);
  for (int j = 0; j <= 100; ++j) {
    const int p = j - 1;
    const uint32_t c = j == 0 ? kBlack
                              : plat::ColorRef(uint8_t(std::min(2 * p, 255)), uint8_t(std::min(3 * p, 255)),
                                               uint8_t(std::min(7 * p, 255)));
    FillBox(Gfx.LayerA, j, 0, 200 - j, 400, c);
  }
}

// 90 rising light streaks scattered down a 1015-row sheet.
void DrawRisingStreaks() {
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, 1015, 0);
  for (int n = 0; n < 90; ++n) {
    SizeAndFill(Gfx.WorkBitmap, 20, 280, 0);
    const int height = 60 + Random(220);
    for (int k = 0; k <= 10; ++k) {
      const int p = k - 1;
      const uint32_t c = k == 0 ? kBlack
                                : plat::ColorRef(uint8_t(std::min(10 * p, 255)), uint8_t(std::min(20 * p, 255)),
                                                 uint8_t(std::min(50 * p, 255)));
      FillBox(Gfx.WorkBitmap, k, 0, 20 - k, height, c);
    }
    const int x = Random(600);
    const int y = Random(975);
    plat::Blit(Gfx.LayerSheet, x, y, 20, 280, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  }
}

// The background brightens in five steps as the streaks rise: the step of
// the range a row offset falls in, or -1 outside them.
int BrighteningStep(int k) {
  constexpr int kFirsts[] = {315, 380, 445, 510, 575};
  constexpr int kLast = 630;
  if (k < kFirsts[0] || k > kLast) return -1;
  int step = 0;
  while (step + 1 < 5 && k >= kFirsts[step + 1]) ++step;
  return step;
}

}  // namespace

void PlayIceCrystalStorm() {
  if (!TintScreenAndKeep(plat::ColorRef(0, 0, 255), 500)) return;
  PrepareCrystal();
  CrystalPass([](int k) { return -100 + 17 * k; });
  if (Quitting()) return;
  WhiteBlink();
  CrystalPass([](int k) { return 300 - 17 * k; });
  if (Quitting()) return;
  WhiteBlink();
  Hold(500);
}

void PlayFireballRise() {
  if (!TintScreenAndKeep(plat::ColorRef(255, 0, 0), 400)) return;
  DrawFireball(Gfx.LayerA, 100, 100, 99, 11, 25);
  // Each burst is kept before the next, so they stay one after another.
  constexpr Burst kBursts[] = {{{150, 370}, 30, 5}, {{300, 280}, 80, 4}, {{450, 140}, 140, 4}, {{200, 20}, 200, 4}};
  for (const Burst& b : kBursts) {
    RunPhase(b.frames, FramePeriod::Ms80, [&b](int i) {
      RestoreFromSceneSave();
      DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, b.at.x, b.at.y, 2 * (b.first + 6 * i),
                plat::SRCPAINT);
    });
    if (Quitting()) return;
    KeepFrameInSceneSave();
  }
  DrawFireball(Gfx.LayerA, 300, 400, 399, 21, 13);
  RunPhase(24, FramePeriod::Ms80, [](int k) {
    const int rows = 27 * k;
    plat::Blit(Gfx.BackBuffer, 0, kScreenHeight - rows, kScreenWidth, rows, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  Hold(800);
}

void PlayGreatDisintegrate() {
  DrawRadialDome(Gfx.LayerA, [](int i) { return DiscColour{4 * i, 2 * i, 5 * i}; });
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  RunPhase(31, FramePeriod::Ms80, [](int) {
    const int size = 40 + Random(250);
    const int x = Random(600);
    const int y = Random(400);
    plat::StretchBlit(Gfx.BackBuffer, x, y, size, size, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  Hold(1000);
}

void PlayNuclearHorizon() {
  BuildHorizon();
  CopyScreen(Gfx.BackBuffer, Gfx.LayerA);
  PresentBackBuffer();
  KeepFrameInSceneSave();
  DrawRadialGlow(Gfx.LayerB, [](int i) { return DiscColour{2 * i, 4 * i, 7 * i}; });
  RunPhase(5, FramePeriod::Ms80, [](int i) {
    const int k = 20 * i;
    RestoreFromSceneSave();
    StretchCentred(Gfx.BackBuffer, 300, 320, 8 * k, 2 * k, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  DrawColumn();
  RunPhase(1, FramePeriod::Ms80, [](int) {
    plat::StretchBlit(Gfx.BackBuffer, 220, 0, 160, 320, Gfx.LayerA, 0, 0, 200, 300, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  DrawRisingStreaks();
  constexpr uint32_t kSteps[] = {plat::ColorRef(0, 0, 31), plat::ColorRef(0, 31, 63), plat::ColorRef(31, 63, 127),
                                 plat::ColorRef(63, 127, 255), plat::ColorRef(127, 255, 255)};
  int applied = -1;
  ResetFrameClock();
  for (int i = 0; i < 62 && !Quitting(); ++i) {
    const int k = -400 + 17 * i;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerSheet, 0, k, plat::SRCPAINT);
    PresentBackBuffer();
    const int step = BrighteningStep(k);
    if (step > applied) {
      CombineColour(Gfx.SceneSave, kSteps[step], plat::SRCPAINT);
      applied = step;
    }
    WaitFrame(FramePeriod::Ms80);
  }
}
