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

void OverlayWholeScreen() { ApplyOverlay(0, 0, kScreenWidth, kScreenHeight); }

// A character of the story standing in the picture: the sheet's cell at
// (cx, 0) with black transparent.
void DrawCharacter(const std::string& code, int x, int y, int cx) {
  LoadCharacterSheet(code);
  if (Gfx.WorkBitmap.Height() < 160) return;
  DrawMaskedPicture(Gfx.BackBuffer, x, y, 40, 40, cx, 0);
}

// The blue flash that strikes the character, then the screen from `restore`.
void BlueFlash(const plat::Bitmap& restore) {
  FillScreen(Gfx.LayerA, plat::ColorRef(0, 0, 255));
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  PresentBackBuffer();
  WaitMs(100);
  CopyScreen(Gfx.BackBuffer, restore);
  PresentBackBuffer();
  WaitMs(700);
}

// The god's picture in WorkBitmap with its mask below it; a mirrored god
// faces the enemies and keeps its own colours.
void LoadGod(const std::string& name, bool mirrored, bool tinted) {
  if (!LoadPicture(name)) return;
  plat::Bitmap& god = Gfx.WorkBitmap;
  if (mirrored) {
    MirrorRegion(god, 0, 0, god.Width(), god.Height());
  } else if (tinted) {
    ApplyScreenTint(god, 0, 0, god.Width(), god.Height());
  }
  AppendMask(god);
}

void DrawGod(plat::Bitmap& target, int x, int y) {
  const plat::Bitmap& god = Gfx.WorkBitmap;
  DrawMaskedPicture(target, x, y, god.Width(), god.Height() / 2, 0, 0);
}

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

// One shake frame straight onto the window.
void DirectFrame(const plat::Bitmap& layer) {
  plat::Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY, kScreenWidth, kScreenHeight, layer, 0, 0,
             plat::SRCCOPY);
  PresentFormFrame();
  FrameWait45();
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
  LoadGod("M202", mirrored, !mirrored);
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
    for (const plat::Bitmap* layer : {&Gfx.LayerSheet, &Gfx.LayerA, &Gfx.LayerB, &Gfx.LayerA}) DirectFrame(*layer);
  }
  CopyScreen(Gfx.SavedScreen, Gfx.LayerA);
}

void ShowHeavenGodDeparture() {
  int b = 0;
  if (OnFieldMap()) {
    DrawFieldForDeparture();
    b = kFieldMapShift;
  }
  LoadGod("M202", false, false);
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
  if (Game.BossKind == kWindGodBoss) {
    DrawCharacter("076", 200, 240, 80);
    OverlayWholeScreen();
    CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
    PresentBackBuffer();
    WaitMs(1000);
    BlueFlash(Gfx.SceneBackdrop);
  }
  SlideBanner("風の鬼機神　ペラスゴスメロプス　出現!!"_sj);
  LoadGod("M201", false, false);
  RunPhase(44, FramePeriod::Ms80, [](int k) {
    RestoreFromBackdrop();
    DrawGod(Gfx.BackBuffer, -530 + 13 * k, -220 + 6 * k);
    OverlayWholeScreen();
  });
  CopyScreen(Gfx.SavedScreen, Gfx.BackBuffer);
}
