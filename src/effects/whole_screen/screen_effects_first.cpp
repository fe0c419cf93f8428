// Scenes over the whole battle screen: sweeps from the casting side, flashes
// of one colour, a shake, ground rings and glows in the middle of the field,
// and the abnormal explosion's white-out.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/whole_screen/screen_textures.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);

// The enemies stand on the left: a sweep aimed at them runs leftwards.
bool AimedAtEnemies() { return Game.Action.TargetSide == 10; }
bool AimedAwayFromParty() { return Game.Action.TargetSide != 0; }

// Three or five steps of one colour ORed over one another without restoring,
// each presented and held: the flashed channels end fully lit.
void FlashSteps(std::initializer_list<int> steps, FramePeriod period, uint32_t (*colour_of)(int k)) {
  const int* ks = steps.begin();
  RunPhase(int(steps.size()), period,
           [&](int i) { CombineColour(Gfx.BackBuffer, colour_of(ks[i]), plat::SRCPAINT); });
}

void ThreeFlashSteps(uint32_t (*colour_of)(int k)) { FlashSteps({0, 127, 254}, FramePeriod::Ms160, colour_of); }

// --- abnormal white-out ---

// Slot 365 chooses how the explosion ends: 1 keeps the lit screen, 2 keeps
// the white one, anything else whitens and then gives the old screen back.
constexpr int kWhiteoutEndingSlot = 365;

// Five glow balls flying in formation away from the casting side.
void FlyGlowFormation(bool leftwards) {
  DrawGlow(Gfx.LayerA, 2, 3, 4);
  RunPhase(36, FramePeriod::Ms80, [leftwards](int i) {
    RestoreFromBackdrop();
    const int x = leftwards ? 150 - 10 * i : 250 + 10 * i;
    const int lift = (10 * i + 50) / 2;
    for (int y : {120, 10 * i - 230, 470 - 10 * i, lift - 80, 320 - lift}) {
      plat::Blit(Gfx.BackBuffer, x, y, kGlowSize, kGlowSize, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    }
  });
}

// --- shadow flare ---

struct ShadowCopy {
  const plat::Bitmap* sheet;
  int sx, w, h;
  int x, y, dx, dy;
};

// One copy of the dark figure at each of its sizes: the picture itself, and
// three enlargements kept in the layers.
void PrepareShadowSizes() {
  SizeAndFill(Gfx.WorkBitmap, 96, 153, plat::kWhitePixel);
  LoadPicture("MAGIC10");
  SizeAndFill(Gfx.LayerSheet, 576, 918, plat::kWhitePixel);
  plat::StretchBlit(Gfx.LayerSheet, 0, 0, 384, 612, Gfx.WorkBitmap, 0, 0, 96, 153, plat::SRCCOPY);
  FillLayer(Gfx.LayerA, kWhite);
  plat::StretchBlit(Gfx.LayerA, 0, 0, 144, 229, Gfx.WorkBitmap, 0, 0, 96, 153, plat::SRCCOPY);
  plat::StretchBlit(Gfx.LayerA, 200, 0, 192, 306, Gfx.WorkBitmap, 0, 0, 96, 153, plat::SRCCOPY);
}

std::array<ShadowCopy, 8> LaunchShadows() {
  std::array<ShadowCopy, 8> copies{};
  copies[0] = {&Gfx.LayerSheet, 0, 384, 612, -250, 400, 10, -11};
  for (size_t n = 1; n < copies.size(); ++n) {
    ShadowCopy& c = copies[n];
    c.x = 200 - Random(580);
    c.y = 400 + Random(360);
    const int a = Random(6);
    c.dx = 9 + a;
    c.dy = -10 - a;
    if (n == 1) {
      c.sheet = &Gfx.LayerA, c.sx = 0, c.w = 144, c.h = 229;
    } else if (n <= 4) {
      c.sheet = &Gfx.LayerA, c.sx = 200, c.w = 192, c.h = 306;
    } else {
      c.sheet = &Gfx.WorkBitmap, c.sx = 0, c.w = 96, c.h = 153;
    }
  }
  return copies;
}

}  // namespace

void PlayFrostStreakSweep() {
  constexpr uint32_t kStreak = plat::ColorRef(128, 128, 0);  // light blue through MERGEPAINT
  FillLayer(Gfx.LayerA, kWhite);
  for (int n = 0; n < 16; ++n) {
    int x1 = 0, x2 = 0;
    do {
      x1 = Random(600);
      x2 = Random(600);
    } while (std::abs(x1 - x2) <= 160);
    const int y = Random(390);
    FillBox(Gfx.LayerA, std::min(x1, x2), y, std::max(x1, x2), y + Random(4), kStreak);
  }
  constexpr int kTop = 90, kRows = 260;
  const bool leftwards = AimedAtEnemies();
  RunPhase(19, FramePeriod::Ms65, [leftwards](int i) {
    plat::Blit(Gfx.BackBuffer, 0, kTop, kScreenWidth, kRows, Gfx.SceneBackdrop, 0, kTop, plat::SRCCOPY);
    const int x = leftwards ? 600 - 70 * i : 70 * i - 600;
    plat::Blit(Gfx.BackBuffer, x, kTop, kScreenWidth, kRows, Gfx.LayerA, 0, kTop, plat::MERGEPAINT);
  });
}

void PlayGroundRingFlash(int variant) {
  const uint32_t colour = variant == 0 ? plat::ColorRef(127, 127, 255) : plat::ColorRef(0, 255, 255);
  FillLayer(Gfx.WorkBitmap, kWhite);
  FillEllipse(Gfx.WorkBitmap, 100, 100, 100, colour, 0.3);
  RunPhase(11, FramePeriod::Ms80, [](int i) {
    const int k = 6 * i;
    plat::StretchBlit(Gfx.BackBuffer, 200 - k, 120 - k, 200 + 2 * k, 200 + 2 * k, Gfx.WorkBitmap, 0, 0, 205, 200,
                      plat::MERGEPAINT);
  });
  if (!Hold(600)) return;
  CombineColour(Gfx.BackBuffer, colour, plat::MERGEPAINT);
  PresentBackBuffer();
  Hold(400);
}

void PlayNuclearGlowRise() {
  FlashSteps({0, 63, 126, 189, 252}, FramePeriod::Ms80, [](int k) { return plat::ColorRef(0, 0, uint8_t(k)); });
  if (Quitting()) return;
  CombineColour(Gfx.BackBuffer, plat::ColorRef(0, 0, 255), plat::SRCPAINT);
  PresentBackBuffer();
  KeepFrameInSceneSave();
  DrawDomeGlow(Gfx.LayerA, 4, 8, 10);
  SwellGlow(17, FramePeriod::Ms80, Gfx.LayerA, {300, 280}, 1, 15, true);
  Hold(1200);
}

void PlayAbnormalWhiteout() {
  const int ending = Game.ScenarioVars[kWhiteoutEndingSlot];
  const bool leftwards = AimedAwayFromParty();
  FlyGlowFormation(leftwards);
  SweepInPaleDisc(leftwards);
  KeepFrameAsBackdrop();
  if (!Hold(400)) return;
  if (ending != 1) {
    WhitenScreen();
    if (!Hold(800)) return;
  }
  if (ending == 1 || ending == 2) KeepAsLastingPicture();
}

void PlayBlueFlash() {
  ThreeFlashSteps([](int k) { return plat::ColorRef(0, 0, uint8_t(k)); });
}

void PlayRedFlash() {
  ThreeFlashSteps([](int k) { return plat::ColorRef(uint8_t(k), 0, 0); });
}

void PlayYellowFlash() {
  ThreeFlashSteps([](int k) { return plat::ColorRef(uint8_t(k), uint8_t(k), 0); });
}

void PlayShadowFlare() {
  PrepareShadowSizes();
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  std::array<ShadowCopy, 8> copies = LaunchShadows();
  RunPhase(84, FramePeriod::Ms90, [&copies](int) {
    RestoreFromSceneSave();
    for (ShadowCopy& c : copies) {
      plat::Blit(Gfx.BackBuffer, c.x, c.y, c.w, c.h, *c.sheet, c.sx, 0, plat::SRCAND);
      c.x += c.dx;
      c.y += c.dy;
    }
  });
  Hold(400);
}

void PlayHorizontalShake() { ShakeScreen(7, 20); }

void PlayFireSweep() {
  FillLayer(Gfx.LayerA, kBlack);
  FillEllipse(Gfx.LayerA, 200, 200, 150, plat::ColorRef(128, 0, 0), 1.0);
  FillEllipse(Gfx.LayerA, 200, 200, 140, plat::ColorRef(255, 0, 0), 1.0);
  const bool leftwards = AimedAwayFromParty();
  const int cx = leftwards ? 500 : 100;
  RunPhase(6, FramePeriod::Ms80, [cx](int i) {
    DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, 400, 400, cx, 220, 60 * (i + 1), plat::SRCPAINT);
  });
  // A ragged trail behind the fireball, one line a row.
  constexpr uint32_t kRed = plat::ColorRef(255, 0, 0);
  for (int y = 60; y <= 340; ++y) {
    const int reach = Random(200);
    if (leftwards) {
      DrawLine(Gfx.LayerA, 200, y, 200 + reach, y, kRed);
    } else {
      DrawLine(Gfx.LayerA, 200 - reach, y, 200, y, kRed);
    }
  }
  RunPhase(19, FramePeriod::Ms80, [leftwards](int i) {
    RestoreFromBackdrop();
    const int x = leftwards ? 300 - 45 * i : 45 * i - 100;
    plat::Blit(Gfx.BackBuffer, x, 20, 400, 400, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  Hold(500);
}
