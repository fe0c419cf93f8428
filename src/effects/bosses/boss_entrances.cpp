// The entrances of the elemental machine gods and of the last bosses: who
// calls the boss, its name, the boss sliding in over its own ground. Each
// leaves its last frame as the picture the battle goes on with.
#include "effects/bosses/boss_entrances.h"

#include <algorithm>
#include <string>

#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "data/text_format.h"
#include "effects/backdrop.h"
#include "effects/backdrop_recipes.h"
#include "effects/bosses/god_scenes.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/banner.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kCell = 40;
constexpr int kSheetMirroredColumn = 80;
constexpr int kUnderworldGodBoss = 10;
constexpr int kFireGodBoss = 11;
constexpr int kThunderGodBoss = 12;
constexpr int kWaterGodBoss = 13;
constexpr int kWaterGodDeckBoss = 14;
constexpr int kM211CostumeBoss = 18;
constexpr int kM211SheetBoss = 20;
constexpr int kCostumeSlot = 25;  // the unit whose costume calls the last boss

// An overlay of black adds nothing to what it is combined with.
void ClearOverlay() {
  plat::Bitmap& overlay = Gfx.OverlayLayer;
  plat::FillPixels(overlay, 0, 0, overlay.Width(), overlay.Height(), 0);
}

// The boss arrived: the frame becomes the backdrop, the blue flash strikes it.
void Arrived() {
  KeepFrameAsBackdrop();
  BlueFlash(Gfx.SceneBackdrop);
}

// A new battle ground for the rest of the battle, from the back buffer.
void KeepAsBattleGround() {
  KeepFrameAsBackdrop();
  CopyScreen(Gfx.FieldBackdrop, Gfx.BackBuffer);
  CopyScreen(Gfx.FieldFrame, Gfx.BackBuffer);
}

// The boss's ground: the plain style's overlay, the screen faded to black and
// the black kept as the battle's ground, a pause on it.
void FadeToBlackGround() {
  BuildBackdrop(1);
  FadeOutToBlack();
  KeepAsBattleGround();
  WaitMs(1200);
}

// A slide: frame i restores the backdrop and draws the boss at place(i) with
// the overlay on it.
template <typename Place>
void SlideGod(int frames, Place&& place) {
  RunPhase(frames, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    const ScenePoint at = place(i);
    DrawGod(Gfx.BackBuffer, at.x, at.y);
    OverlayWholeScreen();
  });
}

// The boss's last step, shown at once without a frame wait.
void LandGod(int x, int y) {
  RestoreFromBackdrop();
  DrawGod(Gfx.BackBuffer, x, y);
  OverlayWholeScreen();
  PresentBackBuffer();
}

// --- the water god ---

constexpr int kDissolveTile = 20;

// Three bubbles side by side in 200x200 cells of LayerSheet, each a cyan rim,
// a dark body and the glow of LayerA as its highlight.
void DrawBubbleSheet() {
  DrawGlow(Gfx.LayerA, 1, 2, 2.5);
  SizeAndFill(Gfx.LayerSheet, 600, 200, 0);
  struct Bubble {
    int x, y, radius;
    int glow_x, glow_y, glow;
  };
  constexpr Bubble kBubbles[] = {{100, 100, 80, 40, 40, 70}, {300, 100, 50, 260, 60, 50}, {500, 100, 30, 480, 80, 20}};
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  for (const Bubble& b : kBubbles) {
    FillEllipse(Gfx.LayerSheet, b.x, b.y, b.radius, plat::ColorRef(0, 110, 120), 1.0);
    FillEllipse(Gfx.LayerSheet, b.x, b.y, b.radius - 1, plat::ColorRef(0, 40, 50), 1.0);
    plat::StretchBlit(Gfx.LayerSheet, b.glow_x, b.glow_y, b.glow, b.glow, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize,
                      plat::SRCPAINT);
  }
}

void DrawBubble(int cell, int x, int y) {
  plat::Blit(Gfx.BackBuffer, x, y, kGlowSize, kGlowSize, Gfx.LayerSheet, cell * kGlowSize, 0, plat::SRCPAINT);
}

void RiseBubbles() {
  DrawBubbleSheet();
  RunPhase(40, FramePeriod::Ms80, [](int i) {
    const int y = 540 - 20 * i;
    RestoreFromBackdrop();
    DrawBubble(0, 300, y);
    DrawBubble(1, 200, y - 100);
    DrawBubble(1, 350, y - 200);
    DrawBubble(2, 250, y + 100);
    DrawBubble(2, 450, y - 150);
    DrawBubble(2, 300, y - 200);
  });
}

// On the deck battle the party stands on the field's ground again, each
// member in one grid cell of its own.
void SetPartyOnDeck() {
  ClearOverlay();
  CopyScreen(Gfx.BackBuffer, Gfx.FieldBackdrop);
  Battle.StatusStripRedraw = 0;
  for (int i = 0; i <= Game.PartyLast && i < kBattleSlotCount; ++i) {
    DrawCombatant(i);
    if (Game.Units[size_t(i)].SlotKind == 0) continue;
    const int column = Battle.SlotX[i] / kCell, row = Battle.SlotY[i] / kCell;
    if (column >= 0 && column < kBattleGridColumns && row >= 0 && row < kBattleGridRows)
      Battle.BattleGrid[size_t(column * kBattleGridRows + row)] = 100 + i;
    Battle.SlotW[i] = kCell;
    Battle.SlotH[i] = kCell;
  }
  Battle.StatusStripRedraw = 1;
  DrawCharacter("074", kCallerX, kCallerY, kSheetMirroredColumn);
  DrawPartyStatusBar();
  KeepFrameAsBackdrop();
}

}  // namespace

void PrepareWaterGodGround() {
  BuildBackdrop(21);
  CopyScreen(Gfx.LayerA, Gfx.BackBuffer);
  ApplyOverlayTo(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight);
}

void ComposeWaterGodDissolve(int t) {
  CopyScreen(Gfx.LayerB, Gfx.LayerA);
  AndWithDitherTile(Gfx.LayerB, t);
  DrawTransparent(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0);
}

void ShowWaterGodEntrance() {
  const int boss = Game.BossKind;
  const bool on_deck = boss == kWaterGodDeckBoss;
  if (boss == kWaterGodBoss || on_deck) ShowCaller("074", CallerOverlay::WholeScreen);
  SlideBanner("水の鬼機神　ステュクス　出現!!"_sj);
  if (on_deck) SetPartyOnDeck();
  PrepareWaterGodGround();
  // Each dither step stays three frames.
  constexpr int kFramesPerStep = 3;
  RunPhase(8 * kFramesPerStep, FramePeriod::Ms80, [](int i) { ComposeWaterGodDissolve(1 + i / kFramesPerStep); });
  KeepFrameAsBackdrop();
  WaitMs(1200);
  RiseBubbles();
  LoadGod("M204", GodLook::Plain);
  SlideGod(39, [](int i) { return ScenePoint{28, 440 - 10 * i}; });
  LandGod(28, 50);
  Arrived();
  KeepAsLastingPicture();
}

void ShowFireGodEntrance() {
  if (Game.BossKind == kFireGodBoss) ShowCaller("033", CallerOverlay::WholeScreen);
  SlideBanner("炎の鬼機神　アグライア　出現!!"_sj);
  LoadGod("M203", GodLook::Tinted);
  SlideGod(23, [](int i) { return ScenePoint{-393 + 20 * i, 33}; });
  LandGod(67, 33);
  Arrived();
  KeepAsLastingPicture();
}

void ShowThunderGodEntrance() {
  const bool six_gods = Battle.SixGodSummonActive == 1;
  if (Game.BossKind == kThunderGodBoss) {
    ShowCaller("023", CallerOverlay::WholeScreen);
    SlideBanner("雷の鬼機神　デモノ＝ギア　出現!!"_sj);
  }
  if (Game.ScenarioVars[sv::ThunderBannerAgain] == 1) SlideBanner("雷の鬼機神　デモノ＝ギア　出現!!"_sj);
  // The god's shadow spreads on the ground before it; among the six gods
  // everything goes quicker.
  RunPhase(8, six_gods ? FramePeriod::Ms125 : FramePeriod::Ms160, [](int i) {
    FillEllipse(Gfx.BackBuffer, 260, 400, 40 * i, plat::ColorRef(7, 2, 7), 0.3);
    OverlayWholeScreen();
  });
  KeepFrameAsBackdrop();
  LoadGod("M205", GodLook::Plain);
  CombineColour(Gfx.LayerB, plat::kWhiteColor, plat::SRCCOPY);
  // It comes down in lightning: every fifth frame is all white.
  RunPhase(42, six_gods ? FramePeriod::Ms80 : FramePeriod::Ms90, [](int i) {
    RestoreFromBackdrop();
    DrawGod(Gfx.BackBuffer, 10, 440 - 10 * i);
    OverlayWholeScreen();
    if (i % 5 == 4) CopyScreen(Gfx.BackBuffer, Gfx.LayerB);
  });
  LandGod(10, 20);
  if (six_gods) {
    KeepAsLastingPicture();
    WaitMs(300);
    return;
  }
  Arrived();
  KeepAsLastingPicture();
}

void ShowUnderworldGodEntrance() {
  if (Game.BossKind == kUnderworldGodBoss) ShowCaller("075", CallerOverlay::CallerCell);
  SlideBanner("冥の鬼機神　アンブロシア　出現!!"_sj);
  FadeToBlackGround();
  // It rises diagonally from the lower left.
  LoadGod("M206", GodLook::Plain);
  SlideGod(57, [](int k) { return ScenePoint{-500 + 9 * k, 440 - 7 * k}; });
  PresentBackBuffer();
  Arrived();
  RedrawParty();
  KeepAsLastingPicture();
}

void ShowUnderworldGodShort() {
  KeepAsBattleGround();
  LoadGod("M206", GodLook::Plain);
  SlideGod(18, [](int i) { return ScenePoint{-500 + 20 * i, 80}; });
  PresentBackBuffer();
  KeepAsLastingPicture();
}

void ShowBoss17Backdrop() {
  Battle.HideStatusBar = 0;
  ClearOverlay();
  constexpr const char* kPicture = "Qen65h3.jpg";
  LoadPictureResource(kPicture);
  for (plat::Bitmap* b : {&Gfx.FieldBackdrop, &Gfx.BackBuffer, &Gfx.FieldFrame}) CopyScreen(*b, Gfx.WorkBitmap);
  FadeInBitmap(Gfx.BackBuffer, plat::kWhiteColor);
  LoadPictureResource(kPicture);
  CopyScreen(Gfx.BackBuffer, Gfx.WorkBitmap);
  PresentBackBuffer();
  Pictures.PictureSet = 1;
  RedrawParty();
  KeepAsLastingPicture();
}

namespace {

// Who calls the last boss: the costume's fallen picture, or the sheet of the
// boss's second battle.
void ShowM211Caller() {
  if (Game.BossKind == kM211CostumeBoss) {
    const int costume = Game.Units[kCostumeSlot].SlotCostume;
    const std::string name = costume == 0 ? std::string("Btn002") : "BTN" + FormatCode3(costume);
    if (LoadPicture(name)) DrawTransparent(Gfx.BackBuffer, kCallerX, kCallerY, kCell, kCell, Gfx.WorkBitmap, 0, 0);
    PresentCaller(CallerOverlay::CallerCell);
  } else if (Game.BossKind == kM211SheetBoss) {
    DrawCharacter("084", kCallerX, kCallerY, kSheetMirroredColumn);
    PresentCaller(CallerOverlay::CallerCell);
  }
}

// A pillar of orange fire, brightest in its middle column, with a ragged top.
void DrawFirePillarSheet() {
  constexpr int kWidth = 200, kHeight = 640;
  SizeAndFill(Gfx.LayerSheet, kWidth, kHeight, 0);
  DrawGradientFrames(Gfx.LayerSheet, kHeight, 1, 4, 2, 0);
  for (int i = 0; i <= kWidth; ++i) plat::FillPixels(Gfx.LayerSheet, i, 0, 1, Random(600) + 1, 0);
}

// The pillar rises past the caller and the screen burns to white.
void BurnToWhite() {
  DrawFirePillarSheet();
  const int sheet_w = Gfx.LayerSheet.Width(), sheet_h = Gfx.LayerSheet.Height();
  RunPhase(11, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    plat::Blit(Gfx.BackBuffer, 120, 440 - 60 * i, sheet_w, sheet_h, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
  });
  WaitMs(1000);
  RunPhase(4, FramePeriod::Ms80, [](int i) { CombineColour(Gfx.BackBuffer, GreyColour(64 * i), plat::SRCPAINT); });
  CombineColour(Gfx.BackBuffer, plat::kWhiteColor, plat::SRCCOPY);
  PresentBackBuffer();
  WaitMs(1000);
}

}  // namespace

void ShowM211Entrance() {
  ShowM211Caller();
  SlideBanner("ヴァレク・ザ・リフトウォーデン　出現!!"_sj);
  BurnToWhite();
  FadeToBlackGround();
  LoadGod("M211", GodLook::Tinted);
  SlideGod(49, [](int i) { return ScenePoint{-470 + 10 * i, 20}; });
  LandGod(20, 20);
  Arrived();
  RedrawParty();
  KeepAsLastingPicture();
}

void ShowM209Entrance() {
  LoadGod("M209", GodLook::TintedWithMask);
  KeepFrameInSceneSave();
  CombineColour(Gfx.LayerA, plat::ColorRef(255, 255, 0), plat::SRCCOPY);
  // It crawls in from the left; every tenth frame a yellow glare lights the
  // screen from its front edge on.
  ResetFrameClock();
  for (int i = 0; i <= 230 && !Quitting(); ++i) {
    const int x = -460 + 2 * i;
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, x, 40);
    OverlayWholeScreen();
    if (i % 10 == 9) {
      const int left = std::max(0, x);
      plat::Blit(Gfx.BackBuffer, left, 0, kScreenWidth - left, kScreenHeight, Gfx.LayerA, left, 0, plat::SRCPAINT);
      PresentBackBuffer();
    }
    ShowFrame(FramePeriod::Ms65);
  }
  DrawGod(Gfx.BackBuffer, 0, 40);
  PresentBackBuffer();
  KeepAsLastingPicture();
}
