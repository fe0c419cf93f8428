#include "effects/dispatcher.h"

#include <optional>

#include "battle/state.h"
#include "data/session_state.h"
#include "effects/effect_table.h"
#include "effects/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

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

// The snapshot an outer scene restores from, kept while an inner effect takes
// its own and put back when that one ends.
struct OuterSnapshot {
  plat::Bitmap scene_backdrop = Gfx.SceneBackdrop;
  plat::Bitmap saved_screen = Gfx.SavedScreen;
  void PutBack() {
    Gfx.SceneBackdrop = std::move(scene_backdrop);
    Gfx.SavedScreen = std::move(saved_screen);
  }
};

// A scene that ended by an error: the caller still gets its screen and sheets
// back; the message loop shows the error.
void KeepScreenAfterAbandonedScene() {
  if (Quitting()) return;
  SizeSheetsAfterScene();
  Battle.KeepSavedScreen = 0;
  RestoreScreen();
  if (Session.NoPresent != 1) PresentBackBuffer();
}

}  // namespace

void PlayScene(const std::function<void()>& scene) {
  if (Quitting()) return;
  std::optional<OuterSnapshot> outer;
  if (Effects.SceneDepth > 0) outer.emplace();
  ++Effects.SceneDepth;
  plat::OnScopeExit leave([&] {
    --Effects.SceneDepth;
    if (outer) outer->PutBack();
  });

  plat::Blit(Gfx.SceneBackdrop, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  if (Battle.KeepSavedScreen != 1) SaveScreen();
  SizeSheetsForScene();
  try {
    if (scene) scene();
  } catch (...) {
    KeepScreenAfterAbandonedScene();
    throw;
  }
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

void PlayEffect(Effect effect) {
  const EffectRow* row = FindEffectRow(effect);
  PlayScene([row] { RunScene(row); });
}
