// The scenes of particular boss battles: a boss's defeat in flashes and white,
// M209 sinking out of sight, the sword dashes of M203 and M211 that choose the
// member they cut, the fire pillar that fells all but the first member, and
// the collapse of boss battle 17's picture background.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/screen/popups.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "battle/screen/captions.h"
#include "data/random.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/backdrop.h"
#include "effects/bosses/god_scenes.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr uint32_t kRed = plat::ColorRef(255, 0, 0);
constexpr uint32_t kBlue = plat::ColorRef(0, 0, 255);
constexpr int kBossSlot = 10;
constexpr int kPlainBattleGround = 47;

// The sheet at the screen's size, all one colour.
void FillScreenSheet(plat::Bitmap& layer, uint32_t color) {
  SizeAndFill(layer, kScreenWidth, kScreenHeight, plat::PixelFromColor(color));
}

// --- the shaking and the red alarm ---

// The screen as it stands, and moved 5 px right and left, for the shakes.
void MakeShakeCopies() {
  FillScreenSheet(Gfx.LayerA, kBlack);
  FillScreenSheet(Gfx.LayerB, kBlack);
  Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
  CopyScreen(Gfx.WorkBitmap, Gfx.BackBuffer);
  plat::Blit(Gfx.LayerA, 5, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.LayerB, -5, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

void Shake() {
  for (const plat::Bitmap* frame : {&Gfx.LayerA, &Gfx.WorkBitmap, &Gfx.LayerB, &Gfx.WorkBitmap}) {
    ShowDirectFrame(*frame);
  }
}

// Three red flashes, each followed by three shakes; false once the game closes.
bool RedAlarm() {
  FillScreenSheet(Gfx.SceneSave, kRed);
  if (!Hold(2200)) return false;
  for (int n = 0; n < 3; ++n) {
    ResetFrameClock();
    RestoreFromBackdrop();
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
    if (!NextFrame(FramePeriod::Ms80)) return false;
    RestoreFromBackdrop();
    for (int s = 0; s < 3; ++s) Shake();
    if (!Hold(600)) return false;
  }
  return Hold(1500);
}

bool ShakenByAlarm() {
  MakeShakeCopies();
  return RedAlarm();
}

// The screen lit by a colour per frame, restored from the backdrop each time.
template <typename ColourOf>
void TintedFrames(int frames, ColourOf&& colour_of) {
  RunPhase(frames, FramePeriod::Ms80, [&](int k) {
    RestoreFromBackdrop();
    CombineColour(Gfx.BackBuffer, colour_of(k), plat::SRCPAINT);
  });
}

// The battle ground with the party only, as the boss's going leaves it.
void ShowPartyOnGround() {
  CopyScreen(Gfx.BackBuffer, Gfx.FieldBackdrop);
  RedrawParty();
  DrawPartyStatusBar();
  OverlayWholeScreen();
}

// --- the sword dash ---

struct DashPicture {
  const char* name;
  int width, height, top;
};

// A living party member drawn at random; none when all have fallen.
int ChooseDashTarget() {
  std::vector<int> living;
  for (int s = 0; s <= Game.PartyLast && s < kBossSlot; ++s) {
    if (Game.Units[size_t(s)].SlotHP > 0) living.push_back(s);
  }
  if (living.empty()) return -1;
  return living[size_t(Random(int(living.size())))];
}

void DashFrames(const DashPicture& p) {
  int x = 67, b = 67, c = 67, d = 0;
  ResetFrameClock();
  while (x <= 2000 && !Quitting()) {
    RestoreFromSceneSave();
    // Two after-images trail the boss at half and a third of its speed.
    for (int after : {b, c}) plat::Blit(Gfx.BackBuffer, after, p.top, p.width, p.height, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
    DrawGod(Gfx.BackBuffer, x, p.top);
    OverlayWholeScreen();
    if (!NextFrame(FramePeriod::Ms80)) return;
    x += d;
    b += d / 2;
    c += d / 3;
    d += 13;
  }
}

// The screen cut at row y, the upper part drawn n px left and the lower n px right.
void SplitAt(int y, int n) {
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kBlack);
  plat::Blit(Gfx.BackBuffer, -n, 0, kScreenWidth, y, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.BackBuffer, n, y, kScreenWidth, kScreenHeight - y, Gfx.SceneSave, 0, y, plat::SRCCOPY);
}

void DashAndSplit(const DashPicture& p) {
  ResetFrameClock();
  ShowPartyOnGround();
  KeepFrameInSceneSave();
  RestoreFromBackdrop();
  for (int n = 0; n < 9; ++n) FrameWait90();
  LoadGod(p.name, GodLook::Tinted);
  DashFrames(p);
  if (!Hold(2000)) return;
  for (int s = 0; s <= Game.PartyLast && s < kBossSlot; ++s) Battle.HitFlags[size_t(s)] = 0;
  // With nobody left to cut the dash ends here.
  const int target = ChooseDashTarget();
  if (target < 0) return;
  Battle.HitFlags[size_t(target)] = 1;
  const int y = std::clamp(Battle.SlotY[size_t(target)] + 20, 0, kScreenHeight);
  RunPhase(8, FramePeriod::Ms80, [y](int k) { SplitAt(y, 40 * k); });
  if (!Hold(800)) return;
  RunPhase(8, FramePeriod::Ms65, [y](int k) { SplitAt(y, 280 - 40 * k); });
  RestoreFromSceneSave();
  PresentBackBuffer();
  if (!Hold(1000)) return;
  RestoreFromBackdrop();
  PresentBackBuffer();
  Hold(1000);
}

// --- the fire pillar ---

constexpr int kSheetWidth = 120;
constexpr int kSheetHeight = 2200;

// The battle aims an area attack of the boss at the party side.
void AimPillarAtParty() {
  Game.ActingSlot = kBossSlot;
  Battle.BattleParam[kBossSlot] = 11;
  Game.Action.TargetSide = 0;
  Game.Action.AreaShape = 3;
  Battle.SlotX[kBossSlot] = Battle.SlotY[kBossSlot] = 0;
  Battle.SlotW[kBossSlot] = Battle.SlotH[kBossSlot] = 40;
  ParkTargetCursor();
  Battle.TargetingMode = 0;
  Battle.TargetingStep = 0;
  Game.Action.SpellTargetKind = 2;
  SelectEffectArea();
  RedrawCaptionGrid();
}

// A sheet darkening upwards, with 401 bright flames in it.
void DrawFireSheet() {
  plat::Bitmap& sheet = Gfx.LayerSheet;
  SizeAndFill(sheet, kSheetWidth, kSheetHeight, 0);
  for (int i = 0; i <= 2000; ++i) {
    const int r = std::min(255, int(std::nearbyint(255.0 * i / kSheetHeight)));
    plat::FillPixels(sheet, 0, i, kSheetWidth, 1, plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(r / 2), uint8_t(r / 2))));
  }
  for (int n = 0; n < 401; ++n) {
    const int x = Random(kSheetWidth), y = Random(kSheetHeight), length = 100 + Random(100);
    const int g = 63 + Random(63), b = 63 + Random(63);
    plat::FillPixels(sheet, x, y, 2, std::min(length, kSheetHeight - y),
                     plat::PixelFromColor(plat::ColorRef(255, uint8_t(g), uint8_t(b))));
  }
}

void RaisePillar() {
  int width = kSheetWidth, previous_s = 0;
  RunPhase(38, FramePeriod::Ms80, [&](int k) {
    const int s = 40 * k;
    if (k >= 2) width = int(std::nearbyint(kSheetWidth - 0.08 * previous_s));
    previous_s = s;
    const int left = (kSheetWidth - width) / 2;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, 480 + left, 0, width, kScreenHeight, Gfx.LayerSheet, left, s, plat::SRCPAINT);
  });
}

// The members behind the first fall: a cross over each, then their sprites
// wiped from the bottom up while the status boxes are kept clean.
void FellAllButTheFirst() {
  RestoreFromBackdrop();
  PresentBackBuffer();
  for (int s = 1; s <= Game.PartyLast; ++s) {
    Battle.PopupText = "×"_sj;
    ShowBattlerPopup(s, 2);
  }
  PresentBackBuffer();
  WaitScaled(2400);
  RestoreFromBackdrop();
  PresentBackBuffer();
  if (!Hold(200)) return;
  FillScreenSheet(Gfx.LayerA, kBlack);
  RunPhase(41, FramePeriod::Ms160, [](int j) {
    for (int s = 1; s <= Game.PartyLast; ++s) FillBox(Gfx.BackBuffer, 520, 240 + 40 * s - j, 559, 240 + 40 * s - j, kBlack);
    for (int d = 0; d <= Game.PartyLast; ++d)
      plat::Blit(Gfx.BackBuffer, 120 * d, 390, 115, 19, Gfx.StatusStrip, 120 * d, 390, plat::SRCCOPY);
  });
}

// --- the collapse ---

// Three accumulated blue steps, each shown for 160 ms.
bool BluePulse() {
  for (int v : {0, 127, 254}) {
    CombineColour(Gfx.BackBuffer, plat::ColorRef(0, 0, uint8_t(v)), plat::SRCPAINT);
    PresentBackBuffer();
    if (!Hold(160)) return false;
  }
  return true;
}

// The picture shaking and shrinking from below, only its blue left, greying
// to white. False when the game closed.
bool CollapseFrames(const plat::Bitmap& picture) {
  FillScreenSheet(Gfx.LayerA, kBlack);
  FillScreenSheet(Gfx.LayerB, kBlue);
  static constexpr int kShakeX[] = {-5, 0, 5, 0};
  int draws = 0, grey = 0;
  ResetFrameClock();
  for (int j = 0;; ++j) {
    if (Quitting()) return false;
    FillBox(Gfx.BackBuffer, 0, kScreenHeight - 2 * j, kScreenWidth - 1, kScreenHeight - 2 * j, kBlack);
    if (Random(100) > 20 && kScreenHeight - 2 * j > 0)
      plat::Blit(Gfx.BackBuffer, kShakeX[draws++ % 4], 0, kScreenWidth, kScreenHeight - 2 * j, picture, 0, 0, plat::SRCCOPY);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCAND);
    if (j >= 11) {
      if (grey >= 256) {
        FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kWhite);
        return true;
      }
      CombineColour(Gfx.BackBuffer, GreyColour(grey), plat::SRCPAINT);
      grey += 2;
    }
    if (!NextFrame(FramePeriod::Ms80)) return false;
  }
}

}  // namespace

void ShowBossDefeat() {
  if (!ShakenByAlarm()) return;
  TintedFrames(16, [](int k) { return plat::ColorRef(uint8_t(16 * k), 0, 0); });
  TintedFrames(16, [](int k) { return plat::ColorRef(255, uint8_t(16 * k), uint8_t(16 * k)); });
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kWhite);
  PresentBackBuffer();
  if (!Hold(2000)) return;
  if (Game.BossKind == 17) {
    BuildBackdrop(kPlainBattleGround);
    if (LoadPicture("LOW010")) CopyScreen(Gfx.FieldBackdrop, Gfx.WorkBitmap);
  }
  ShowPartyOnGround();
  KeepFrameAsBackdrop();
  TintedFrames(16, [](int k) { return plat::ColorRef(uint8_t(255 - 16 * k), 0, 0); });
  RestoreFromBackdrop();
  PresentBackBuffer();
  KeepAsLastingPicture();
  if (!Hold(3500)) return;
  if (Game.BossKind == 7) BuildBackdrop(30);
  if (Game.BossKind == 10) BuildBackdrop(36);
}

void PlayM203DashSplit() { DashAndSplit({"M203", 386, 407, 33}); }

void PlayM211DashSplit() { DashAndSplit({"M211", 470, 420, 20}); }

void ShowM209Defeat() {
  if (!ShakenByAlarm()) return;
  KeepFrameInSceneSave();
  const int x = Battle.SlotX[kBossSlot], y = Battle.SlotY[kBossSlot];
  plat::Blit(Gfx.SceneSave, x, y, Battle.SlotW[kBossSlot], Battle.SlotH[kBossSlot], Gfx.FieldBackdrop, x, y,
             plat::SRCCOPY);
  LoadGod("M209", GodLook::TintedWithMask);
  FillScreenSheet(Gfx.LayerA, kRed);
  RunPhase(201, FramePeriod::Ms80, [](int k) {
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, -Random(2), 40 + 2 * k);
    ApplyOverlay(0, 0, 320, 400);
    if ((k + 1) % 5 == 0) {
      plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
      PresentBackBuffer();
    }
  });
  if (Quitting()) return;
  KeepAsLastingPicture();
  Hold(3500);
}

void PlayPartyWipeFirePillar() {
  AimPillarAtParty();
  if (!Hold(1000)) return;
  KeepFrameInSceneSave();
  DrawFireSheet();
  RaisePillar();
  if (!Hold(1000)) return;
  FellAllButTheFirst();
  if (!Hold(1000)) return;
  KeepAsLastingPicture();
  BuildBackdrop(kPlainBattleGround);
}

void CollapseBoss17Backdrop() {
  if (Quitting()) return;
  if (!BluePulse()) return;
  RestoreFromBackdrop();
  LoadPictureResource("Qen83h3.jpg");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, picture, 0, 0, plat::SRCCOPY);
  KeepFrameInSceneSave();
  if (!BluePulse()) return;
  RestoreFromSceneSave();
  PresentBackBuffer();
  if (!Hold(2000) || !BluePulse()) return;
  RestoreFromSceneSave();
  if (!CollapseFrames(picture)) return;
  PresentBackBuffer();
  if (!Hold(2000)) return;
  KeepAsLastingPicture();
  BuildBackdrop(kPlainBattleGround);
}
