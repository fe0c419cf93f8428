// The units that fell during an action leave the battle screen: enemies fade
// from the bottom up, party members lie down where they stood.
#include "battle/screen/fallen_units.h"

#include <algorithm>

#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kBossSlot = 10;
constexpr int kBossFallDefeat = 111;  // the boss's defeat scene
constexpr int kBossFallStory = 171;
constexpr int kMemberBodies = 10;     // party-side slots 0..9
constexpr int kEaten = 3;             // BattleEnd: the fallen member was eaten
constexpr int kNoFade = 999;          // a member lay down: no enemy height to fade
constexpr int kStrip = 5;
constexpr int kCellTopHeight = 19;

bool Fell(int slot) { return Battle.FallenFlag[size_t(slot)] == 1; }
int StoryStage() { return Game.ScenarioVars[sv::StoryFlag545]; }

// The boss's fall ends the battle with its own scene; true when it did.
bool BossFallScene() {
  if (Game.BossKind == 0 || !Fell(kBossSlot)) return false;
  switch (Game.BossKind) {
    case 17:
      if (StoryStage() == 1) Pictures.PictureSet = 2;
      battle_ports::PlayEffect(kBossFallDefeat);
      break;
    case 19: battle_ports::PlayEffect(StoryStage() == 0 ? kBossFallStory : kBossFallDefeat); break;
    case 20:
      battle_ports::PlayEffect(kBossFallDefeat);
      if (StoryStage() == 1) Game.ExpReward = 0;
      break;
    default: battle_ports::PlayEffect(kBossFallDefeat); break;
  }
  return true;
}

void RestoreRect(plat::Bitmap& target, int x, int y, int w, int h) {
  plat::Blit(target, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
}

void RestoreOnScreen(int x, int y, int w, int h) {
  RestoreRect(Gfx.BackBuffer, x, y, w, h);
  ApplyOverlay(x, y, w, h);
}

// The unit's place is bare ground again; an ordinary enemy stays as a pale
// image that fades afterwards. Returns the rectangle's height.
int ClearFallenUnit(int slot) {
  const auto [x, y, w, h] = RectOf(slot);
  bool have_picture = true;
  if (IsEnemySlot(slot)) {
    have_picture = LoadEnemyPicture(slot, Battle.SlotFacing[size_t(slot)] == 1);
  } else {
    LoadFallenPicture(slot);
  }
  RestoreOnScreen(x, y, w, h);
  SetUnitCells(slot, 0);
  RestoreRect(Gfx.UnitsFrame, x, y, w, h);
  if (Game.BossKind == 0 && IsEnemySlot(slot) && have_picture) {
    plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  }
  return h;
}

// Fallen members lie down (or vanish when eaten); the height left to fade.
int LayDownMembers(int fade) {
  for (int j = 0; j < kMemberBodies; ++j) {
    if (!Fell(j)) continue;
    if (Battle.BattleEnd == kEaten) {
      const auto [x, y, w, h] = RectOf(j);
      RestoreOnScreen(x, y, w, h);
      RestoreRect(Gfx.UnitsFrame, x, y, w, h);
      fade = h;
    } else {
      DrawFallenMember(j);
      fade = kNoFade;
    }
    SetUnitCells(j, kCellFallen + j);
    Battle.FallenFlag[size_t(j)] = 0;
  }
  return fade;
}

bool AnyEnemyFell() {
  for (int slot = kBossSlot; slot < kBattleSlotCount; ++slot) {
    if (Fell(slot)) return true;
  }
  return false;
}

// The pale images vanish five rows at a time from the bottom up.
void FadeFromTheBottom(int height) {
  ResetFrameClock();
  for (int k = 0; k < height / kStrip && !Quitting(); ++k) {
    const int c = height - kStrip * k - kStrip;
    for (int slot = 0; slot < kBattleSlotCount; ++slot) {
      const UnitRect r = RectOf(slot);
      if (Fell(slot) && c < r.h) RestoreOnScreen(r.x, r.y + c, r.w, kStrip);
    }
    PutBackStatusCells(kStatusCellWidth, kCellTopHeight);
    PresentBackBuffer();
    FrameWait45();
  }
}

}  // namespace

void RemoveDefeated() {
  if (Quitting()) return;
  if (Game.BossKind == 17 && Fell(kBossSlot) && StoryStage() == 0) {
    Battle.FallenFlag[kBossSlot] = 0;
    return;
  }
  int fade = 0;
  for (int slot = 0; slot < kBattleSlotCount; ++slot) {
    if (!Fell(slot)) continue;
    if (slot == kBossSlot && BossFallScene()) return;
    fade = std::max(fade, ClearFallenUnit(slot));
  }
  DrawPartyStatusBar();
  fade = LayDownMembers(fade);
  PresentBackBuffer();
  if (fade == kNoFade) {
    PutBackStatusCells(kStatusCellPitch, kCellTopHeight);
    PresentBackBuffer();
    if (!AnyEnemyFell()) return;
    fade = kGridCell;
  }
  PresentBackBuffer();
  WaitMs(100);
  FadeFromTheBottom(fade);
  for (int& flag : Battle.FallenFlag) {
    if (flag == 1) flag = 0;
  }
  PumpMessages();
}
