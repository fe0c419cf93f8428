/*
 * Draws the callers and gods of the boss scenes through one shared picture, WorkBitmap. LoadGod
 * leaves the god and its mask there for each later DrawGod, while DrawCharacter loads its sheet
 * into the same bitmap, so a caller must be finished before the god is loaded.
 */
#include "effects/bosses/god_scenes.h"

#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/state.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/ports.h"
#include "platform/raster.h"

namespace {

constexpr int kCell = 40;
constexpr int kMirroredStandingColumn = 80;

}  // namespace

void OverlayWholeScreen() { ApplyOverlay(0, 0, kScreenWidth, kScreenHeight); }

void DrawCharacter(const std::string& code, int x, int y, int cx) {
  LoadCharacterSheet(code);
  // A sheet under 160 pixels high draws no figure, yet ShowCaller still goes on to the pause and
  // flash.
  if (Gfx.WorkBitmap.Height() < 4 * kCell) return;
  DrawMaskedPicture(Gfx.BackBuffer, x, y, kCell, kCell, cx, 0);
}

void PresentCaller(CallerOverlay overlay) {
  if (overlay == CallerOverlay::WholeScreen) {
    OverlayWholeScreen();
  } else {
    ApplyOverlay(kCallerX, kCallerY, kCell, kCell);
  }
  // Kept before the flash, because BlueFlash copies this backdrop back afterwards.
  KeepFrameAsBackdrop();
  PresentBackBuffer();
  WaitMs(1000);
  BlueFlash(Gfx.SceneBackdrop);
}

void ShowCaller(const std::string& code, CallerOverlay overlay) {
  DrawCharacter(code, kCallerX, kCallerY, kMirroredStandingColumn);
  PresentCaller(overlay);
}

void BlueFlash(const plat::Bitmap& restore) {
  Flash(Gfx.LayerA, plat::ColorRef(0, 0, 255));
  WaitMs(100);
  CopyScreen(Gfx.BackBuffer, restore);
  PresentBackBuffer();
  WaitMs(700);
}

void LoadGod(const std::string& name, GodLook look) {
  if (!LoadPicture(name)) return;
  plat::Bitmap& god = Gfx.WorkBitmap;
  if (look == GodLook::Mirrored) MirrorRegion(god, 0, 0, god.Width(), god.Height());
  if (look == GodLook::Tinted) ApplyScreenTint(god, 0, 0, god.Width(), god.Height());
  AppendMask(god);
  // Height is read again after AppendMask, so this tint covers the mask half too.
  if (look == GodLook::TintedWithMask) ApplyScreenTint(god, 0, 0, god.Width(), god.Height());
}

void DrawGod(plat::Bitmap& target, int x, int y) {
  const plat::Bitmap& god = Gfx.WorkBitmap;
  // The mask fills the lower half: a 300-pixel god makes a 600-pixel bitmap, and 300 is passed.
  DrawMaskedPicture(target, x, y, god.Width(), god.Height() / 2, 0, 0);
}

void RedrawParty() {
  Battle.StatusStripRedraw = 0;
  for (int slot = 0; slot <= Game.PartyLast && slot < kBattleSlotCount; ++slot) DrawCombatant(slot);
  // Ends at 1 whatever the value was before.
  Battle.StatusStripRedraw = 1;
}
