// The heaven god and the wind god enter the battle field in scenes of their
// own, and the heaven god leaves it again. The entrances leave the god on the
// screen the battle goes on with.
#include <initializer_list>
#include <string>

#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/bosses/god_scenes.h"
#include "effects/ports.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/banner.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kOnFieldMapSlot = 263;  // 1: the heaven god stands on the field map
constexpr int kHeavenGodBoss = 16;
constexpr int kWindGodBoss = 15;
constexpr int kFieldMapShift = -180;
constexpr int kMirroredShift = 250;
constexpr int kPartyColumns = 520;  // the god's side of the screen, left of the party

void FillScreen(plat::Bitmap& b, uint32_t color) { FillBox(b, 0, 0, kScreenWidth - 1, kScreenHeight - 1, color); }

bool OnFieldMap() { return Game.ScenarioVars[kOnFieldMapSlot] == 1; }

// SceneSave white with a dark oval of ground under the god.
void BuildShadowMask(int b) {
  FillScreen(Gfx.SceneSave, plat::kWhiteColor);
  FillEllipse(Gfx.SceneSave, b + 260, 380, 250, plat::kBlackColor, 0.3);
}

void Shadow(plat::Bitmap& target) {
  plat::Blit(target, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCAND);
}

// The god at rest in a layer over the backdrop shifted by dx.
void BuildRestingPicture(plat::Bitmap& layer, int dx, int b) {
  FillScreen(layer, plat::kBlackColor);
  plat::Blit(layer, dx, 0, kScreenWidth, kScreenHeight, Gfx.SceneBackdrop, 0, 0, plat::SRCCOPY);
  Shadow(layer);
  DrawGod(layer, b + 35, 13);
  ApplyOverlayTo(layer, 0, 0, kScreenWidth, kScreenHeight);
}

void HeavenGodPrelude() {
  DrawCharacter("077", 200, 240, 80);
  ApplyOverlay(200, 240, 40, 40);
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  PresentBackBuffer();
  WaitMs(1000);
  BlueFlash(Gfx.SceneSave);
  SlideBanner("天の鬼機神　エクリプス　出現!!"_sj);
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    const uint8_t k = uint8_t(32 * i);
    FillScreen(Gfx.LayerA, plat::ColorRef(k, k, 0));
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  CopyScreen(Gfx.BackBuffer, Gfx.SceneBackdrop);
  PresentBackBuffer();
  WaitMs(700);
}

// The field map with the two who watch the god leave, as the departure's ground.
void DrawFieldForDeparture() {
  const int kept = Session.NoPresent;
  Session.NoPresent = 1;
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  const ViewCell view = CurrentView();
  effects_ports::DrawField(view.x * 40, view.y * 40);
  const int lift = effects_ports::SpriteLift();
  DrawCharacter("002", 320, 280 - lift, 40);
  DrawCharacter("069", 280, 200 - lift, 40);
  OverlayWholeScreen();
  CopyScreen(Gfx.FieldBackdrop, Gfx.BackBuffer);
  CopyScreen(Gfx.BackBuffer, Gfx.SceneSave);
  // A caller that draws without presenting keeps doing so.
  Session.NoPresent = kept;
}

void CopyGodSide(plat::Bitmap& target) {
  plat::Blit(target, 0, 0, kPartyColumns, kScreenHeight, Gfx.FieldBackdrop, 0, 0, plat::SRCCOPY);
}

}  // namespace

void ShowHeavenGodEntrance() {
  int b = OnFieldMap() ? kFieldMapShift : 0;
  if (Game.BossKind == kHeavenGodBoss) HeavenGodPrelude();
  const bool mirrored = Battle.SummonMirrored == 1;
  if (mirrored) b = kMirroredShift;
  LoadGod("M202", mirrored ? GodLook::Mirrored : GodLook::Tinted);
  BuildShadowMask(b);
  BuildRestingPicture(Gfx.LayerSheet, -20, b);
  BuildRestingPicture(Gfx.LayerA, 0, b);
  BuildRestingPicture(Gfx.LayerB, 20, b);
  RunPhase(6, FramePeriod::Ms80, [b](int i) {
    RestoreFromBackdrop();
    DrawGod(Gfx.BackBuffer, b + 35, 100 * i - 513);
    OverlayWholeScreen();
  });
  ResetFrameClock();
  for (int i = 0; i < 7 && !Quitting(); ++i) {
    for (const plat::Bitmap* layer : {&Gfx.LayerSheet, &Gfx.LayerA, &Gfx.LayerB, &Gfx.LayerA}) ShowDirectFrame(*layer);
  }
  CopyScreen(Gfx.SavedScreen, Gfx.LayerA);
}

void ShowHeavenGodDeparture() {
  int b = 0;
  if (OnFieldMap()) {
    DrawFieldForDeparture();
    b = kFieldMapShift;
  }
  LoadGod("M202", GodLook::Plain);
  BuildShadowMask(b);
  CopyGodSide(Gfx.BackBuffer);
  Shadow(Gfx.BackBuffer);
  OverlayWholeScreen();
  CopyGodSide(Gfx.UnitsFrame);
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  // The god at rest for three seconds, then it rises out of the screen.
  RunPhase(1, FramePeriod::Ms80, [b](int) {
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, b + 35, 13);
    OverlayWholeScreen();
  });
  WaitMs(3000);
  RunPhase(46, FramePeriod::Ms80, [b](int i) {
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, b + 35, 3 - 10 * i);
    OverlayWholeScreen();
  });
  CopyGodSide(Gfx.BackBuffer);
  OverlayWholeScreen();
  if (!OnFieldMap()) DrawPartyStatusBar();
  PresentBackBuffer();
  CopyScreen(Gfx.SavedScreen, Gfx.BackBuffer);
}

void ShowWindGodEntrance() {
  if (Game.BossKind == kWindGodBoss) ShowCaller("076", CallerOverlay::WholeScreen);
  SlideBanner("風の鬼機神　ペラスゴスメロプス　出現!!"_sj);
  LoadGod("M201", GodLook::Plain);
  RunPhase(44, FramePeriod::Ms80, [](int k) {
    RestoreFromBackdrop();
    DrawGod(Gfx.BackBuffer, -530 + 13 * k, -220 + 6 * k);
    OverlayWholeScreen();
  });
  CopyScreen(Gfx.SavedScreen, Gfx.BackBuffer);
}
