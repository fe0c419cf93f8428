// The story's short transitions: screen shakes, a white ring, a glow that
// sweeps in and whitens the screen, a streak curtain, a quick white flash and
// a growing line. No pictures: everything is drawn into the layers.
#include <algorithm>

#include "data/random.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/whole_screen/screen_textures.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);

uint32_t Grey(int v) { return plat::ColorRef(uint8_t(v), uint8_t(v), uint8_t(v)); }

void Fill(plat::Bitmap& layer, uint32_t color) { FillBox(layer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, color); }

void ShiftedCopy(plat::Bitmap& target, const plat::Bitmap& source, int dx, int dy) {
  plat::Blit(target, dx, dy, kScreenWidth, kScreenHeight, source, 0, 0, plat::SRCCOPY);
}

void OrOverScreen(const plat::Bitmap& layer, int dx) {
  plat::Blit(Gfx.BackBuffer, dx, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
}

// A shake frame goes straight onto the form: one copy, the back buffer kept.
void DirectFrame(const plat::Bitmap& layer) {
  plat::Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY, kScreenWidth, kScreenHeight, layer, 0, 0,
             plat::SRCCOPY);
  PresentFormFrame();
  FrameWait45();
}

// The dispatcher restores the saved screen afterwards: a lasting scene makes
// its last frame that screen.
void KeepLastFrame() { CopyScreen(Gfx.SavedScreen, Gfx.BackBuffer); }

}  // namespace

void ShakeScreen(int rounds, int shift) { ShakeScreenBy(rounds, shift, 0); }

void ShakeScreenBy(int rounds, int dx, int dy) {
  Fill(Gfx.LayerA, kBlack);
  Fill(Gfx.LayerB, kBlack);
  CopyScreen(Gfx.WorkBitmap, Gfx.BackBuffer);
  ShiftedCopy(Gfx.LayerA, Gfx.BackBuffer, dx, dy);
  ShiftedCopy(Gfx.LayerB, Gfx.BackBuffer, -dx, -dy);
  ResetFrameClock();
  for (int i = 0; i < rounds && !Quitting(); ++i) {
    for (const plat::Bitmap* frame : {&Gfx.LayerA, &Gfx.WorkBitmap, &Gfx.LayerB, &Gfx.WorkBitmap}) {
      DirectFrame(*frame);
    }
  }
}

void SweepInPaleDisc(bool from_left) {
  Fill(Gfx.LayerA, kBlack);
  for (int i = 0; i <= 18; ++i) {
    const int k = i - 1;
    const uint32_t color = i == 0 ? kBlack : plat::ColorRef(uint8_t(13 * k), uint8_t(14 * k), uint8_t(std::min(255, 16 * k)));
    FillEllipse(Gfx.LayerA, from_left ? -200 : 800, 220, 8 * (100 - i), color, 1.0);
  }
  RunPhase(17, FramePeriod::Ms80, [from_left](int i) {
    RestoreFromBackdrop();
    OrOverScreen(Gfx.LayerA, from_left ? 25 * i - 400 : 400 - 25 * i);
  });
}

void WhitenScreen() {
  RunPhase(17, FramePeriod::Ms80, [](int i) {
    RestoreFromBackdrop();
    Fill(Gfx.LayerA, Grey(i == 16 ? 255 : 16 * i));
    OrOverScreen(Gfx.LayerA, 0);
  });
  Fill(Gfx.BackBuffer, kWhite);
  PresentBackBuffer();
}

void ShakeScreenLong() { ShakeScreen(7, 5); }

void ShakeScreenShort() { ShakeScreen(3, 5); }

void PlayWhiteRingOut() {
  Fill(Gfx.LayerA, kBlack);
  RunPhase(14, FramePeriod::Ms80, [](int i) {
    const int r = 200 + 30 * i;
    RestoreFromBackdrop();
    FillEllipse(Gfx.LayerA, 240, 220, r, Grey(127), 1.0);
    FillEllipse(Gfx.LayerA, 240, 220, r - 100, kWhite, 1.0);
    OrOverScreen(Gfx.LayerA, 0);
  });
  KeepLastFrame();
}

void PlayGlowSweepToWhite() {
  SweepInPaleDisc(Game.Action.TargetSide != 0);
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  WhitenScreen();
  KeepLastFrame();
}

void PlayFlameCurtainWipe() {
  constexpr int kStripWidth = 100;
  constexpr uint32_t kOrange = plat::ColorRef(255, 128, 0);
  Fill(Gfx.LayerA, kWhite);
  for (int i = 0; i <= 220; ++i) FillBox(Gfx.LayerA, Random(20), 2 * i, kStripWidth, 2 * i + 2, kOrange);
  // MERGEPAINT adds the complement: white leaves the screen as it is, the
  // orange streaks come out azure.
  RunPhase(10, FramePeriod::Ms65, [](int i) {
    plat::Blit(Gfx.BackBuffer, kScreenWidth - 80 * i, 0, kStripWidth, kScreenHeight, Gfx.LayerA, 0, 0,
               plat::MERGEPAINT);
  });
  KeepLastFrame();
}

void PlayNothing() {}

void FlashWhiteQuick() {
  RunPhase(3, FramePeriod::Ms160, [](int i) {
    Fill(Gfx.LayerA, Grey(127 * i));
    OrOverScreen(Gfx.LayerA, 0);
  });
}

void PlayCentreLineSplit() {
  RunPhase(16, FramePeriod::Ms80, [](int i) {
    const int k = 20 * i;
    DrawLine(Gfx.BackBuffer, 300, 260 - k, 300, 260 + k, kWhite);
  });
  WaitMs(1000);
  KeepLastFrame();
}
