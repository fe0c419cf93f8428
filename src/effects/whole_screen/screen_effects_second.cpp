// The large whole-screen scenes of the highest spell levels: the ice storm,
// the rising fireball and the great disintegration.
#include <algorithm>

#include "data/random.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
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
