// The set pieces built from pictures: the dragon's two attacks (a giant
// descends, or the dragon charges and fires), a summoned monster arriving
// beside its target, and the eater standing in a column of red light.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ports.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/scenario_vars.h"
#include "data/state.h"
#include "data/text_format.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);

// --- the light column ---

constexpr int kColumnWidth = 80, kColumnHeight = 400;

// White-blue in the middle, dark at its sides, in LayerA's top-left corner.
void DrawLightColumn() {
  FillLayer(Gfx.LayerA, kBlack);
  for (int i = 0; i <= 40; ++i) {
    const int v = 255 * i;
    const uint32_t c = plat::ColorRef(uint8_t(std::min(v / 20, 255)), uint8_t(std::min(v / 10, 255)),
                                      uint8_t(v < 2048 ? v / 8 : 255));
    FillBox(Gfx.LayerA, i, 0, i, kColumnHeight - 1, c);
    FillBox(Gfx.LayerA, kColumnWidth - i, 0, kColumnWidth - i, kColumnHeight - 1, c);
  }
}

// The column grows from the unit's feet to the top of the screen.
void RaiseLightColumn(int slot) {
  DrawLightColumn();
  const UnitBox u = UnitBoxOf(slot);
  ResetFrameClock();
  for (int k = 0; u.y + 40 - 40 * k >= 0 && !Quitting(); ++k) {
    plat::Blit(Gfx.BackBuffer, u.x - 20, u.y + 40 - 40 * k, kColumnWidth, 40 * k, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
  }
}

// --- pictures with their masks ---

// A picture of height 2h, its mask in the lower half, stretched to w' x h'
// at (x, y) with black transparent.
void DrawMaskedStretched(plat::Bitmap& target, int x, int y, int w, int h, const plat::Bitmap& picture) {
  const int pw = picture.Width(), ph = picture.Height() / 2;
  target.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(target, x, y, w, h, picture, 0, ph, pw, ph, plat::SRCAND);
  plat::StretchBlit(target, x, y, w, h, picture, 0, 0, pw, ph, plat::SRCPAINT);
}

// The dragon, drawn at 286x240 (from WorkBitmap, where "Rex2" stays).
void DrawDragon(int x, int y) { DrawMaskedStretched(Gfx.BackBuffer, x, y, 286, 240, Gfx.WorkBitmap); }

// The cyan glow the dragon charges, in LayerC.
void DrawCyanGlow() { DrawGlowBall(Gfx.LayerC, 0, 2.55, 5, 1.0); }

// --- the dragon's light force ---

constexpr int kDragonKind = 29;
constexpr int kSecondDragonSlot = 511;  // 1: the dragon stands in party slot 2

// The unit the column rises over; -1 when the second party travels without
// its dragon.
int LightForceUnit() {
  if (Game.ScenarioVars[sv::SecondPartyTravels] == 1) {
    const int last = std::clamp<int>(Game.PartyLast, -1, 9);
    for (int slot = 0; slot <= last; ++slot) {
      if (Game.Units[size_t(slot)].SlotKind == kDragonKind) return slot;
    }
    return -1;
  }
  return Game.ScenarioVars[kSecondDragonSlot] == 1 ? 2 : 1;
}

// The giant descends from above the screen and stands.
bool DescendGiant() {
  LoadPicture("M210");
  constexpr int kRows = 360;
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    DrawMaskedPicture(Gfx.BackBuffer, 0, -400 + 50 * i, kScreenWidth, kRows, 0, 0);
  });
  if (Quitting()) return false;
  RestoreFromSceneSave();
  DrawMaskedPicture(Gfx.BackBuffer, 0, 6, kScreenWidth, kRows - 6, 0, 6);
  PresentBackBuffer();
  PumpMessages();
  return Hold(800);
}

// The dragon trembles while a ball of light swells in front of it; LayerSheet
// keeps each frame without the ball.
void ChargeBall() {
  DrawCyanGlow();
  LoadPicture("Rex2");
  RunPhase(17, FramePeriod::Ms80, [](int k) {
    RestoreFromSceneSave();
    DrawDragon(361 + k, 103 + Random(4));
    CopyScreen(Gfx.LayerSheet, Gfx.BackBuffer);
    StretchCentred(Gfx.BackBuffer, 320 + k, 260, 16 * k, 16 * k, Gfx.LayerC, 0, 0, kGlowSize, kGlowSize,
                   plat::SRCPAINT);
  });
}

// Light floods the picture from a scrolling sheet of rays.
void FloodWithLight() {
  LoadPicture("Magic09C");
  const plat::Bitmap rays = Gfx.WorkBitmap;
  plat::StretchBlit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, rays, 0, 0, rays.Width(), rays.Height(),
                    plat::SRCCOPY);
  CopyScreen(Gfx.SceneSave, Gfx.LayerSheet);
  PumpMessages();
  RunPhase(55, FramePeriod::Ms80, [](int k) {
    RestoreFromSceneSave();
    DrawWrappedScroll(Gfx.BackBuffer, 0, kScreenHeight, Gfx.LayerA, 0, 11 * k, false, plat::SRCPAINT);
    DrawWrappedScroll(Gfx.BackBuffer, 1, kScreenHeight, Gfx.LayerA, 0, 100 + 3 * k, false, plat::SRCPAINT);
    const int flood = 11 * k - 345;
    if (flood > 0) CombineColour(Gfx.BackBuffer, plat::ColorRef(uint8_t(flood), uint8_t(flood), 225), plat::SRCPAINT);
  });
}

// --- the dragon-mode beam ---

// The ball (the glow at 240x240) in WorkBitmap; the beam, seven widened
// copies of a horizontal band, in LayerSheet.
void DrawBallAndBeam() {
  SizeAndFill(Gfx.WorkBitmap, kScreenWidth, kScreenHeight, 0);
  Gfx.WorkBitmap.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(Gfx.WorkBitmap, 0, 0, 240, 240, Gfx.LayerC, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  FillLayer(Gfx.LayerA, kBlack);
  for (int i = 0; i <= 100; i += 2) {
    const int p = i - 2;
    const uint32_t c = i == 0 ? kBlack
                              : plat::ColorRef(0, uint8_t(std::lround(2.55 * p)), uint8_t(std::min(5 * p, 255)));
    FillBox(Gfx.LayerA, 0, i, 400, 200 - i, c);
  }
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, kScreenHeight, 0);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  for (int x = 0; x <= 600; x += 100) {
    plat::StretchBlit(Gfx.LayerSheet, x, 0, 240, 240, Gfx.LayerA, 0, 0, 200, 200, plat::SRCCOPY);
  }
}

// --- the eating column ---

constexpr int kEatCell = 40, kEatCellX = 80;
constexpr int kColumnTexWidth = 120, kColumnTexHeight = 2200;
constexpr int kEatScriptRecord = 1926;

// The eater's picture in WorkBitmap with its mask; false when no sprite is
// shown (the boss of battle 18 eats unseen).
bool LoadEaterSprite() {
  const bool boss_eats = (Game.BossKind == 12 || Game.BossKind == 18) && Game.ActingSlot == 10;
  if (boss_eats && Game.BossKind == 18) {
    SizeAndFill(Gfx.WorkBitmap, 160, 160, 0);
    return false;
  }
  if (boss_eats) {
    LoadPicture("P023");
  } else {
    const int actor = std::clamp(Game.ActingSlot, 0, kBattleSlotCount - 1);
    LoadPicture("P" + FormatCode3(Game.Units[size_t(actor)].SlotKind));
    // The actor leaves its place for the column.
    const UnitBox u = UnitBoxOf(actor);
    plat::Blit(Gfx.BackBuffer, u.x, u.y, u.width, u.height, Gfx.FieldBackdrop, u.x, u.y, plat::SRCCOPY);
    ApplyOverlay(u.x, u.y, u.width, u.height);
  }
  ApplyScreenTint(Gfx.WorkBitmap, kEatCellX, 0, kEatCell, kEatCell);
  AppendMask(Gfx.WorkBitmap);
  return true;
}

// A 120x2200 column of red light, darker at its top, streaked upwards.
void DrawEatTexture() {
  plat::Bitmap& tex = Gfx.LayerSheet;
  SizeAndFill(tex, kColumnTexWidth, kColumnTexHeight, 0);
  for (int i = 0; i <= 2000; ++i) {
    const int v = int(std::lround(255.0 * i / kColumnTexHeight));
    FillBox(tex, 0, i, kColumnTexWidth - 1, i, plat::ColorRef(uint8_t(v), uint8_t(v / 2), uint8_t(v / 2)));
  }
  for (int n = 0; n < 401; ++n) {
    const int length = 100 + Random(100);
    const int x = Random(kColumnTexWidth);
    const int y = Random(kColumnTexHeight);
    const uint8_t g = uint8_t(63 + Random(63));
    const uint8_t b = uint8_t(63 + Random(63));
    FillBox(tex, x, y, x + 1, y + length - 1, plat::ColorRef(255, g, b));
  }
}

// Where the eater is shown: beside the last unit hit, or at the effect cell.
ScenePoint EatPlace() {
  const int row_y = Battle.EffectCellY * 40 + 30;
  ScenePoint at{Battle.EffectCellX * 40, Battle.EffectCellY > 3 ? row_y : 190};
  for (int slot = 0; slot < kBattleSlotCount; ++slot) {
    if (Battle.HitFlags[size_t(slot)] == 1) at = {Battle.SlotX[size_t(slot)] + Battle.SlotW[size_t(slot)] / 2 - 20, row_y};
  }
  return at;
}

// The eater as built in LayerA, black transparent.
void DrawEater(ScenePoint at) {
  DrawTransparent(Gfx.BackBuffer, at.x, at.y, kEatCell, kEatCell, Gfx.LayerA, at.x, at.y);
}

// --- the summon's arrival ---

// Halfway between two values, and halfway again, as the steps are taken.
int Half(int a, int b) { return (a + b) / 2; }

}  // namespace

void PlayDragonLightForce() {
  const int unit = LightForceUnit();
  if (unit < 0) return;
  RaiseLightColumn(unit);
  if (!Hold(500)) return;
  PumpMessages();
  KeepFrameInSceneSave();
  if (!DescendGiant()) return;
  ChargeBall();
  if (Quitting()) return;
  PumpMessages();
  KeepFrameInSceneSave();
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    CombineColour(Gfx.BackBuffer, GreyColour(32 * i), plat::SRCPAINT);
  });
  if (Quitting()) return;
  CopyScreen(Gfx.BackBuffer, Gfx.LayerSheet);
  PresentBackBuffer();
  FloodWithLight();
  if (Quitting()) return;
  FillLayer(Gfx.BackBuffer, kWhite);
  PresentBackBuffer();
  Hold(800);
}

void PlayDragonModeBeam() {
  RaiseLightColumn(Game.ActingSlot);
  if (!Hold(500)) return;
  DrawCyanGlow();
  KeepFrameInSceneSave();
  LoadPicture("Rex2");
  RunPhase(16, FramePeriod::Ms80, [](int k) {
    RestoreFromSceneSave();
    DrawDragon(321 + 7 * k, 105);
    StretchCentred(Gfx.BackBuffer, 324 + 4 * k, 260, 16 * k, 16 * k, Gfx.LayerC, 0, 0, kGlowSize, kGlowSize,
                   plat::SRCPAINT);
  });
  if (Quitting()) return;
  DrawBallAndBeam();
  KeepFrameInSceneSave();
  // The ball flies left trailing a widening beam.
  RunPhase(17, FramePeriod::Ms80, [](int k) {
    const int x = 264 - 30 * k;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, x, 140, 120, 240, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
    plat::Blit(Gfx.BackBuffer, x + 120, 140, 30 * k, 240, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
  });
  if (!Hold(500)) return;
  KeepFrameInSceneSave();
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  RunPhase(17, FramePeriod::Ms80, [](int) {
    const int size = 120 + Random(600);
    const int x = Random(600) - 550;
    const int y = Random(600) - 100;
    plat::StretchBlit(Gfx.BackBuffer, x, y, size, size, Gfx.WorkBitmap, 0, 0, 240, 240, plat::SRCPAINT);
  });
  Hold(800);
}

void PlayEatColumn() {
  const bool shown = LoadEaterSprite();
  KeepFrameInSceneSave();
  DrawEatTexture();
  const ScenePoint at = EatPlace();
  FillLayer(Gfx.LayerA, kBlack);
  if (shown) DrawMaskedPicture(Gfx.LayerA, at.x, at.y, kEatCell, kEatCell, kEatCellX, 0);
  ApplyOverlayTo(Gfx.LayerA, at.x, Battle.EffectCellY * 40 + 30, kEatCell, kEatCell);
  DrawEater(at);
  PresentBackBuffer();
  if (!Hold(800)) return;
  const bool scripted = (Pictures.PictureSet == 1 || Pictures.PictureSet == 2) &&
                        Game.ScenarioVars[sv::SecondPartDone] == 1;
  if (scripted) {
    // A script plays here instead; what it shows is undone afterwards.
    battle_ports::RunSubScenario(kEatScriptRecord);
    CopyScreen(Gfx.SavedScreen, Gfx.SceneBackdrop);
    return;
  }
  RunPhase(31, FramePeriod::Ms80, [at](int i) {
    const int k = 50 * i;
    const int w = i < 2 ? kColumnTexWidth : int(std::lround(kColumnTexWidth - 0.08 * (k - 50)));
    const int from = (kColumnTexWidth - w) / 2;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, at.x + from - 40, 0, w, kScreenHeight, Gfx.LayerSheet, from, k, plat::SRCPAINT);
    DrawEater(at);
  });
  Hold(400);
}

void PlaySummonArrival() {
  const std::string name = "m" + FormatCode3(Game.CurrentSummon.PictureCode);
  if (!LoadPicture(name)) return;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width(), h = picture.Height();
  MirrorRegion(picture, 0, 0, w, h);
  AppendMask(picture);
  const UnitBox target = UnitBoxOf(Game.Action.TargetSlot);
  const ScenePoint from{500 - w / 2, 220 - h / 2};
  const ScenePoint to{target.x + target.width, target.y + target.height / 2 - h / 2};
  const ScenePoint mid{Half(from.x, to.x), Half(from.y, to.y)};
  const ScenePoint steps[] = {{Half(from.x, mid.x), Half(from.y, mid.y)}, mid, {Half(mid.x, to.x), Half(mid.y, to.y)},
                              to};
  for (int n = 0; n < 4; ++n) {
    CopyScreen(Gfx.BackBuffer, Gfx.FieldFrame);
    DrawMaskedPicture(Gfx.BackBuffer, steps[n].x, steps[n].y, w, h, 0, 0);
    PresentBackBuffer();
    if (!Hold(n < 3 ? 100 : 400)) return;
  }
  // The monster stays beside its target after the scene.
  KeepAsLastingPicture();
  FillLayer(Gfx.LayerA, plat::ColorRef(0, 0, 255));
  CopyScreen(Gfx.LayerB, Gfx.BackBuffer);
  for (int blink = 0; blink < 2; ++blink) {
    plat::Blit(Gfx.BackBuffer, to.x, to.y, w, h, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    PresentBackBuffer();
    if (!Hold(80)) return;
    CopyScreen(Gfx.BackBuffer, Gfx.LayerB);
    PresentBackBuffer();
    if (!Hold(80)) return;
  }
  PlayHitFlash();
}
