/*
 * Draws, erases and highlights units at the rectangles kept in Battle's slot arrays. Sprites are
 * loaded into WorkBitmap and drawn twice: on BackBuffer, which is shown and carries the overlay,
 * and on UnitsFrame, which stays without it so that other screens can copy units from there.
 * DrawCombatant takes its direction from Battle.CurrentFacing, which callers set just before the
 * call. FlashActor and ShowActorGlow leave the units themselves unchanged and put the screen back
 * when done.
 */
#include "battle/screen/units.h"

#include <string>

#include "battle/grid.h"
#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text_format.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kFrame = 40;
constexpr int kPoseX = 40;  // the battle pose on a member's sheet; the face frame is at x 0
constexpr int kPathSwapping = 3;

size_t At(int slot) { return size_t(slot); }

const TUnitSlot& Unit(int slot) { return Game.Units[At(slot)]; }

// A sprite drawn at the slot's place on the shown screen and on the frame of
// every unit, from (sx, 0) of WorkBitmap.
void PutSprite(int slot, int sx, int width, int height) {
  const UnitRect r = RectOf(slot);
  DrawTransparent(Gfx.BackBuffer, r.x, r.y, width, height, Gfx.WorkBitmap, sx, 0);
  // Applied to the shown screen alone. Code that copies from UnitsFrame applies the overlay
  // itself, and would otherwise apply it twice.
  ApplyOverlay(r.x, r.y, width, height);
  DrawTransparent(Gfx.UnitsFrame, r.x, r.y, width, height, Gfx.WorkBitmap, sx, 0);
}

void DrawEnemy(int slot, bool mirrored) {
  // When the picture cannot be loaded nothing is drawn, since WorkBitmap would not hold this
  // enemy.
  if (LoadEnemyPicture(slot, mirrored)) PutSprite(slot, 0, Battle.SlotW[At(slot)], Battle.SlotH[At(slot)]);
}

void DrawStandingMember(int slot, bool mirrored) {
  LoadBattlePicture(UnitPictureName("P", slot));
  // Tint and mirroring touch the pose frame alone, the part of the sheet that is drawn next.
  ApplyScreenTint(Gfx.WorkBitmap, kPoseX, 0, kFrame, kFrame);
  if (mirrored) MirrorRegion(Gfx.WorkBitmap, kPoseX, 0, kFrame, kFrame);
  PutSprite(slot, kPoseX, kFrame, kFrame);
}

// The picture the actor is drawn with, as it stands.
void LoadActorPicture(int slot) {
  if (IsEnemySlot(slot)) {
    LoadPicture(UnitPictureName("M", slot));
  } else {
    LoadPicture(UnitPictureName("P", slot));
  }
}

}  // namespace

bool IsBattleSlot(int slot) { return slot >= 0 && slot < kBattleSlotCount; }

UnitRect RectOf(int slot) {
  // Does no range check; callers with an uncertain slot test IsBattleSlot first.
  const size_t s = size_t(slot);
  return {Battle.SlotX[s], Battle.SlotY[s], Battle.SlotW[s], Battle.SlotH[s]};
}

// Built by appending: g++ 12 warns falsely about "literal" + std::string.
std::string UnitPictureName(const char* family, int slot) {
  std::string name = family;
  name += FormatCode3(Game.Units[size_t(slot)].SlotKind);
  return name;
}

bool LoadEnemyPicture(int slot, bool mirrored) {
  if (!LoadPicture(UnitPictureName("M", slot))) return false;
  plat::Bitmap& work = Gfx.WorkBitmap;
  ApplyScreenTint(work, 0, 0, work.Width(), work.Height());
  // Mirrors within the slot's width and height, the same area that DrawEnemy copies, so the sprite
  // stays in its rectangle.
  if (mirrored) MirrorRegion(work, 0, 0, Battle.SlotW[At(slot)], Battle.SlotH[At(slot)]);
  return true;
}

void LoadFallenPicture(int slot) {
  LoadBattlePicture(UnitPictureName("BTN", slot));
  ApplyScreenTint(Gfx.WorkBitmap, 0, 0, kFrame, kFrame);
}

void DrawFallenMember(int slot) {
  LoadFallenPicture(slot);
  PutSprite(slot, 0, kFrame, kFrame);
}

void DrawCombatant(int slot) {
  if (Battle.HideStatusBar == 1 || !IsBattleSlot(slot)) return;
  const bool enemy = IsEnemySlot(slot);
  // An empty party place has no picture to draw. Enemies skip this test.
  if (!enemy && Unit(slot).SlotKind == 0) return;
  const bool mirrored = Battle.CurrentFacing == 1;
  // Remembered so that RemoveDefeated can load a fallen enemy's picture facing the same way.
  Battle.SlotFacing[At(slot)] = Battle.CurrentFacing;
  if (enemy) {
    DrawEnemy(slot, mirrored);
  } else if (Unit(slot).SlotHP > 0) {
    DrawStandingMember(slot, mirrored);
  } else {
    DrawFallenMember(slot);
  }
  // A facing holds for one drawing: the next unit is unmirrored unless its caller sets 1 again.
  // The early returns above leave the value standing.
  Battle.CurrentFacing = 0;
  // A unit standing low must not cover the status bar.
  if (Battle.StatusStripRedraw == 1) PutBackStatusCells(kStatusCellWidth, kStatusCellHeight);
  // Comes after the bar is put back, which could otherwise cover the number of a low-standing
  // enemy.
  if (enemy) DrawEnemyNumber(slot);
  // The unit is drawn but not yet presented in this state, so it appears with whichever present
  // comes next.
  if (Battle.PathState == kPathSwapping) return;
  PresentBackBuffer();
  PumpMessages();
}

void EraseActor() {
  const int slot = Game.ActingSlot;
  if (!IsBattleSlot(slot)) return;
  const auto [x, y, w, h] = RectOf(slot);
  // Both frames are cleaned. A unit left in UnitsFrame would reappear when DrawEnemyGauges copies
  // its band from there.
  plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  ApplyOverlay(x, y, w, h);
  plat::Blit(Gfx.UnitsFrame, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  SetUnitCells(slot, 0);
}

void FlashActor() {
  const int slot = Game.ActingSlot;
  if (!IsBattleSlot(slot)) return;
  const auto [x, y, w, h] = RectOf(slot);
  SaveScreen();
  LoadActorPicture(slot);
  FillBox(Gfx.SceneSave, 0, 0, w - 1, h - 1, plat::ColorRef(0, 0, 255));
  ResetFrameClock();
  for (int blink = 0; blink < 2 && !Quitting(); ++blink) {
    // SRCPAINT ors the blue box onto the screen, so the whole rectangle gains blue while its red
    // and green stay. The copy from SavedScreen ends each blink.
    plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
    plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.SavedScreen, x, y, plat::SRCCOPY);
    PresentBackBuffer();
    FrameWait80();
  }
}

namespace {

constexpr int kBossTwoHalvesA = 18;
constexpr int kBossTwoHalvesB = 20;
constexpr int kBossSlot = 10;

// The boss that stands in two halves acts from the half that is up.
int GlowSlot(int slot) {
  // For these two kinds slot 10 is swapped for 12 or 11 by BossSideState, so the glow is centred
  // on that slot's rectangle; any other state keeps slot 10.
  const bool halves = Game.BossKind == kBossTwoHalvesA || Game.BossKind == kBossTwoHalvesB;
  if (!halves || slot != kBossSlot) return slot;
  if (Battle.BossSideState == 2) return 12;
  if (Battle.BossSideState == 1) return 11;
  return slot;
}

}  // namespace

void ShowActorGlow(int slot) {
  constexpr int kGlowSize = 100;
  constexpr int kGlowRadius = 40;
  constexpr int kGrowSteps = 12;
  constexpr int kHoldFrames = 6;
  slot = GlowSlot(slot);
  if (!IsBattleSlot(slot)) return;
  const UnitRect r = RectOf(slot);
  const int cx = r.x + r.w / 2;
  const int cy = r.y + r.h / 2;
  SaveScreen();
  plat::Bitmap& glow = Gfx.WorkBitmap;
  // Reuses WorkBitmap, so a picture loaded before this call is lost and has to be loaded again.
  glow.Resize(kGlowSize, kGlowSize);
  // MERGEPAINT ors the inverted source onto the screen. White inverts to black and changes
  // nothing; the yellow disc inverts to blue, so the glow adds blue in a circle.
  plat::FillPixels(glow, 0, 0, kGlowSize, kGlowSize, plat::kWhitePixel);
  FillEllipse(glow, kGlowSize / 2, kGlowSize / 2, kGlowRadius, plat::ColorRef(255, 255, 0), 1.0);
  ResetFrameClock();
  for (int i = 1; i <= kGrowSteps && !Quitting(); ++i) {
    // The square grows from 4 to 48 pixels. The disc fills 80 of its 100 source pixels, so it ends
    // about 38 pixels wide.
    const int size = 4 * i;
    plat::StretchBlit(Gfx.BackBuffer, cx - size / 2, cy - size / 2, size, size, glow, 0, 0, kGlowSize, kGlowSize,
                      plat::MERGEPAINT);
    PumpMessages();
    PresentBackBuffer();
    FrameWait65();
  }
  for (int i = 0; i < kHoldFrames && !Quitting(); ++i) FrameWait65();
  // Runs after an early quit as well, so the glow does not stay in the back buffer.
  RestoreScreen();
  PumpMessages();
}

void DrawEnemyNumber(int slot) {
  if (Game.ScenarioVars[sv::ShowEnemyNumbers] != 1) return;
  std::string number = "0";
  // Counts from the first enemy slot: slot 10 shows "00" and slot 13 "03".
  number += std::to_string(slot - kBossSlot);
  DrawOutlinedText(Battle.SlotX[At(slot)] + 1, Battle.SlotY[At(slot)], number);
}

void DrawEnemyNumbers() {
  for (int slot = kBossSlot; slot < kBattleSlotCount; ++slot) {
    // Fallen enemies have left the screen, so a number there would stand on bare ground.
    if (Unit(slot).SlotHP > 0) DrawEnemyNumber(slot);
  }
}
