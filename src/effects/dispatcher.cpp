#include "effects/dispatcher.h"

#include "battle/state.h"
#include "data/session_state.h"
#include "effects/effect_table.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

void SizeLayersToScreen() {
  Gfx.LayerSheet.Resize(kScreenWidth, kScreenHeight);
  Gfx.LayerC.Resize(kScreenWidth, kScreenHeight);
  Gfx.LayerD.Resize(kScreenWidth, kScreenHeight);
}

// Every scene finds its sheets at the screen's size and may resize them freely.
void SizeSheetsForScene() {
  Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
  SizeLayersToScreen();
}

// Afterwards the work bitmap is spent: callers load pictures into it again.
void SizeSheetsAfterScene() {
  constexpr int kSpentWorkSize = 20;
  Gfx.WorkBitmap.Resize(kSpentWorkSize, kSpentWorkSize);
  SizeLayersToScreen();
}

void RunScene(const EffectRow* row) {
  if (!row) return;
  if (row->scene) {
    row->scene();
  } else if (row->variant_scene) {
    row->variant_scene(row->variant);
  }
}

}  // namespace

void PlayEffect(Effect effect) {
  if (Quitting()) return;
  plat::Blit(Gfx.SceneBackdrop, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  if (Battle.KeepSavedScreen != 1) SaveScreen();
  SizeSheetsForScene();
  RunScene(FindEffectRow(effect));
  // A scene cut short by the close leaves the screen as it stands.
  if (Quitting()) return;
  SizeSheetsAfterScene();
  PumpMessages();
  Battle.KeepSavedScreen = 0;
  PumpMessages();
  RestoreScreen();
  if (Session.NoPresent != 1) PresentBackBuffer();
  PumpMessages();
}
