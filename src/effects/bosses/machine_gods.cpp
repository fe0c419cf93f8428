// The great machines at work on the battle field: the thunder god's sparks,
// a god standing on the enemies' side for the story, the lightning machine's
// bolts and the cannon machine's beam.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/bosses/god_scenes.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr double kShadowAspect = 0.3;
constexpr int kShadowRadius = 280;

// The god's shadow spreading on the ground in eight steps, each frame drawn
// over the last (or over the backdrop when `restore`).
void SpreadShadow(int cx, FramePeriod period, bool restore) {
  RunPhase(8, period, [cx, restore](int i) {
    if (restore) RestoreFromBackdrop();
    FillEllipse(Gfx.BackBuffer, cx, 400, 40 * i, plat::kBlackColor, kShadowAspect);
  });
}

// --- the thunder god's sparks ---

struct BoltPoint {
  int x = 0, y = 0;
};

constexpr int kSparkCell = 50;
constexpr int kBoltCount = 51;
constexpr int kBoltSteps = 5;

// Four sparks of growing size in 50-px cells of SceneSave.
void DrawSparkSheet() {
  FillBox(Gfx.SceneSave, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  DrawGlow(Gfx.LayerA, 5, 5, 4);
  struct Spark {
    int x, y, size;
  };
  constexpr Spark kSparks[] = {{15, 15, 20}, {60, 10, 30}, {105, 5, 40}, {150, 0, 50}};
  Gfx.SceneSave.canvas.StretchMode = plat::COLORONCOLOR;
  for (const Spark& s : kSparks)
    plat::StretchBlit(Gfx.SceneSave, s.x, s.y, s.size, s.size, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize,
                      plat::SRCPAINT);
}

// One step t (1..5) of a bolt from its last point: towards the struck side,
// wandering up or down.
BoltPoint StepBolt(BoltPoint from, int t, bool party_struck) {
  BoltPoint to = from;
  if (party_struck) {
    to.x += Random(30 * t) + 15 * t;
  } else {
    to.x -= Random(46 * t) + 23 * t;
  }
  to.y += Random(100 * t) - 50 * t;
  return to;
}

void DrawBoltStep(BoltPoint from, BoltPoint to, int t) {
  DrawThickLine(Gfx.LayerA, from.x, from.y, to.x, to.y, plat::ColorRef(0, 30 * t, 30 * t), 2);
  DrawThickLine(Gfx.LayerA, from.x, from.y, to.x, to.y, plat::ColorRef(0, 40 * t, 40 * t), 1);
}

void DrawSparkInLayer(bool party_struck) {
  const int cell = Random(3);
  const int x = Random(400) + (party_struck ? 320 : 0);
  const int y = Random(400) + 100;
  plat::Blit(Gfx.LayerA, x, y, kSparkCell, kSparkCell, Gfx.SceneSave, cell * kSparkCell, 0, plat::SRCPAINT);
}

// Frame f (1..) steps every bolt k with k < f <= k + 5; false when none did.
bool StepBolts(int f, BoltPoint* bolts, bool party_struck) {
  bool stepped = false;
  for (int k = std::max(0, f - kBoltSteps); k < kBoltCount && k < f; ++k) {
    const int t = f - k;
    const BoltPoint to = StepBolt(bolts[k], t, party_struck);
    DrawBoltStep(bolts[k], to, t);
    bolts[k] = to;
    stepped = true;
  }
  return stepped;
}

void StrikeWithBolts(ScenePoint centre, bool party_struck) {
  BoltPoint bolts[kBoltCount];
  std::fill(std::begin(bolts), std::end(bolts), BoltPoint{centre.x, centre.y});
  ResetFrameClock();
  for (int f = 1; !Quitting(); ++f) {
    const bool stepped = StepBolts(f, bolts, party_struck);
    DrawSparkInLayer(party_struck);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
    if (!stepped) break;
  }
}

// The god stands on the side that strikes, its shadow under it.
void PlaceThunderGod(bool party_struck) {
  if (!party_struck) {
    FillEllipse(Gfx.BackBuffer, 550, 400, kShadowRadius, plat::kBlackColor, kShadowAspect);
    LoadGod("M205", GodLook::Mirrored);
    DrawGod(Gfx.BackBuffer, 300, 20);
  } else {
    FillEllipse(Gfx.BackBuffer, 260, 400, kShadowRadius, plat::ColorRef(32, 24, 32), kShadowAspect);
    LoadGod("M205", GodLook::Plain);
    DrawGod(Gfx.BackBuffer, 10, 20);
    OverlayWholeScreen();
  }
  KeepFrameAsBackdrop();
  PresentBackBuffer();
}

// The charge gathers as a dimmed ball growing in the god's hands.
void GatherCharge(ScenePoint centre) {
  FillBox(Gfx.LayerB, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  if (LoadPicture("MAGIC06")) plat::Blit(Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  CombineColour(Gfx.LayerB, GreyColour(127), plat::SRCAND);
  RunPhase(6, FramePeriod::Ms80, [centre](int i) {
    RestoreFromBackdrop();
    const int s = 50 + 10 * i;
    StretchCentred(Gfx.BackBuffer, centre.x, centre.y, 2 * s, 2 * s, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize,
                   plat::SRCPAINT);
  });
  RestoreFromBackdrop();
}

}  // namespace

void PlaySpark() {
  const bool party_struck = Game.Action.TargetSide == 0;
  const ScenePoint centre = party_struck ? ScenePoint{320, 300} : ScenePoint{480, 300};
  PlaceThunderGod(party_struck);
  GatherCharge(centre);
  DrawSparkSheet();
  if (!Hold(400)) return;
  CombineColour(Gfx.BackBuffer, plat::kWhiteColor, plat::SRCCOPY);
  PresentBackBuffer();
  RestoreFromBackdrop();
  FillBox(Gfx.LayerA, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  StrikeWithBolts(centre, party_struck);
  WaitMs(600);
}

// --- a god on the enemies' side ---

namespace {

struct EnemySideGod {
  const char* picture;
  int top;
};
constexpr EnemySideGod kSlidingGods[] = {{"M204", 28}, {"M206", 80}, {"M203", 33}};

// The thunder god comes down in lightning behind its spreading shadow.
void ThunderGodOnEnemySide() {
  SpreadShadow(550, FramePeriod::Ms160, false);
  KeepFrameInSceneSave();
  LoadGod("M205", GodLook::Mirrored);
  CombineColour(Gfx.LayerB, plat::kWhiteColor, plat::SRCCOPY);
  RunPhase(42, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, 300, 440 - 10 * i);
    if (i % 5 == 4) CopyScreen(Gfx.BackBuffer, Gfx.LayerB);
  });
  RestoreFromSceneSave();
  DrawGod(Gfx.BackBuffer, 300, 20);
  OverlayWholeScreen();
  PresentBackBuffer();
}

}  // namespace

void ShowGodOnEnemySide() {
  const int kind = Game.Action.TargetSide;
  if (kind == 1) {
    ThunderGodOnEnemySide();
  } else if (kind >= 2 && kind <= 4) {
    const EnemySideGod god = kSlidingGods[kind - 2];
    LoadGod(god.picture, GodLook::Mirrored);
    RunPhase(12, FramePeriod::Ms80, [god](int i) {
      RestoreFromBackdrop();
      DrawGod(Gfx.BackBuffer, 600 - 25 * i, god.top);
    });
  }
  KeepAsLastingPicture();
}

// --- the lightning machine ---

namespace {

constexpr int kLightningBolts = 18;

struct LightningSource {
  ScenePoint from;
  int bend_x, bend_w, bend_y, bend_h;  // the bend: x + random 0..w-1, y + random 0..h-1
  int end_y, end_h;                    // the end on the left edge
  int step;                            // of the colour d = step, 2 step .. 5 step
  int flare, flare_again;              // the glow's half size at the first and eleventh bolt
};
constexpr LightningSource kUpperGun = {{440, 320}, 320, 240, 120, 400, 160, 320, 30, 156, 161};
constexpr LightningSource kLowerGun = {{348, 260}, 274, 148, 110, 300, 130, 260, 20, 84, 89};

// The machine rises out of the ground behind its shadow.
void RiseM208(int rise) {
  SpreadShadow(560, FramePeriod::Ms130, true);
  KeepFrameInSceneSave();
  LoadGod("M208", GodLook::Plain);
  const int frames = (400 - 50) / rise + 1;
  RunPhase(frames, FramePeriod::Ms80, [rise](int i) {
    RestoreFromSceneSave();
    DrawGod(Gfx.BackBuffer, 320, 400 - rise * i);
  });
  WaitMs(500);
}

void GlowAt(ScenePoint at, int r) { DrawStretchedGlow(Gfx.BackBuffer, Gfx.LayerA, at.x, at.y, 2 * r, plat::SRCPAINT); }

// Both guns charge one after the other.
void ChargeGuns() {
  DrawGlow(Gfx.LayerA, 0, 2.55, 2.55);
  KeepFrameInSceneSave();
  RunPhase(13, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    GlowAt(kUpperGun.from, 12 * i);
  });
  KeepFrameInSceneSave();
  RunPhase(7, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    GlowAt(kLowerGun.from, 12 * i);
  });
  WaitMs(500);
}

// One bolt from the gun across the screen to its left edge, drawn thick and
// dark to thin and bright; the first and the eleventh also flare at the gun.
void FireBolt(const LightningSource& gun, int n) {
  FillBox(Gfx.LayerB, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  const int bend_x = gun.bend_x + Random(gun.bend_w), bend_y = gun.bend_y + Random(gun.bend_h);
  const int end_y = gun.end_y + Random(gun.end_h);
  for (int w = 5; w >= 1; --w) {
    const int d = gun.step * (6 - w);
    const uint32_t colour = plat::ColorRef(d / 2, d, d);
    DrawThickLine(Gfx.LayerB, gun.from.x, gun.from.y, bend_x, bend_y, colour, w);
    DrawThickLine(Gfx.LayerB, bend_x, bend_y, 0, end_y, colour, w);
  }
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCPAINT);
  PresentBackBuffer();
  if (n % 10 == 0) {
    KeepFrameInSceneSave();
    GlowAt(gun.from, n == 0 ? gun.flare : gun.flare_again);
    PresentBackBuffer();
  }
  FrameWait90();
}

}  // namespace

void PlayM208Lightning() {
  const bool short_form = Game.ScenarioVars[sv::M208RisesOnly] == 1;
  RiseM208(short_form ? 7 : 10);
  if (short_form) {
    KeepAsLastingPicture();
    return;
  }
  ChargeGuns();
  for (int n = 0; n < kLightningBolts && !Quitting(); ++n) {
    ResetFrameClock();
    FireBolt(kUpperGun, n);
    FireBolt(kLowerGun, n);
  }
  WaitMs(1500);
}

// --- the cannon machine ---

namespace {

// Red at the rim, white in the core: disc i of the radial glow.
DiscColour CannonRamp(int i) {
  return {int(std::lround(2.55 * i)), 10 * std::max(0, i - 50), 20 * std::max(0, i - 80)};
}

// The beam: the same ramp across rows i..200-i over the width, its right
// end the glow's right half.
void DrawBeamSheet() {
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, kScreenHeight, 0);
  for (int i = 1; i <= 100; ++i) {
    const DiscColour c = CannonRamp(i - 1);
    auto cap = [](int v) { return std::min(v, 255); };
    FillBox(Gfx.LayerSheet, 0, i, kScreenWidth - 1, 200 - i, plat::ColorRef(cap(c.red), cap(c.green), cap(c.blue)));
  }
  plat::Blit(Gfx.LayerSheet, 500, 0, 100, kGlowSize, Gfx.LayerA, 100, 0, plat::SRCCOPY);
}

}  // namespace

void PlayIstalCannon() {
  LoadGod("M209", GodLook::Mirrored);
  RunPhase(9, FramePeriod::Ms80, [](int i) {
    RestoreFromBackdrop();
    DrawGod(Gfx.BackBuffer, 600 - 40 * i, 40);
  });
  WaitMs(500);
  DrawRadialGlow(Gfx.LayerA, CannonRamp);
  KeepFrameInSceneSave();
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  // The flare swells tall in the cannon's mouth.
  RunPhase(20, FramePeriod::Ms80, [](int i) {
    const int k = 5 * i;
    RestoreFromSceneSave();
    plat::StretchBlit(Gfx.BackBuffer, 360 - k, 290 - 5 * k, 2 * k, 10 * k, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize,
                      plat::SRCPAINT);
  });
  KeepFrameInSceneSave();
  DrawBeamSheet();
  RunPhase(23, FramePeriod::Ms80, [](int i) {
    const int c = 80 + 5 * i;
    RestoreFromSceneSave();
    plat::StretchBlit(Gfx.BackBuffer, 0, 290 - c, 620, 2 * c, Gfx.LayerSheet, 400, 0, 200, kGlowSize, plat::SRCPAINT);
  });
  WaitMs(2000);
}

// --- the lightning machine's cannon shot ---

namespace {

constexpr int kCannonRingColumns = 10;

// The charge at the muzzle and the beam leaving it to the left, in LayerA.
void DrawCannonCharge() {
  DrawGlowBall(Gfx.LayerB, 4, 4, 2, 1.0);
  DrawGradientFrames(Gfx.SceneSave, 600, 0, 4, 4, 2);
  FillBox(Gfx.LayerA, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  Gfx.LayerA.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(Gfx.LayerA, 255, 105, 290, 290, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  plat::StretchBlit(Gfx.LayerA, 0, 105, 400, 580, Gfx.SceneSave, 0, 0, 200, 400, plat::SRCPAINT);
}

struct Ring {
  int cx, cy, radius;
  uint32_t color;
  double aspect;
};

void DrawRings(std::initializer_list<Ring> rings) {
  FillBox(Gfx.WorkBitmap, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  for (const Ring& r : rings) FillEllipse(Gfx.WorkBitmap, r.cx, r.cy, r.radius, r.color, r.aspect);
}

// Ten narrow pressure rings side by side, for the blast's rolling band.
void DrawRingSheet() {
  DrawRings({{200, 200, 130, plat::ColorRef(0, 160, 255), 6},
             {199, 200, 124, plat::ColorRef(200, 255, 255), 6},
             {194, 200, 104, plat::kBlackColor, 6}});
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, kScreenHeight, 0);
  for (int i = 0; i < kCannonRingColumns; ++i)
    plat::Blit(Gfx.LayerSheet, 60 * i, 0, 60, 300, Gfx.WorkBitmap, 170, 60, plat::SRCCOPY);
}

// The blast's grey: up to 200 in steps of 12, then one more every second frame.
int BlastGrey(int i) {
  if (i < 60) return std::min(12 * i, 200);
  return std::min(255, 200 + (i - 59) / 2);
}

// The machine's crew member and the gun's plate take its place once it has fired.
void ShowCannonEpilogue() {
  if (!Hold(2000)) return;
  CopyScreen(Gfx.BackBuffer, Gfx.SavedScreen);
  LoadCharacterSheet("011");
  DrawTransparent(Gfx.BackBuffer, 280, 240, 40, 40, Gfx.WorkBitmap, 80, 0);
  ApplyOverlay(280, 240, 40, 40);
  Game.ActingSlot = 10;
  EraseActor();
  if (LoadPicture("BTN072")) DrawTransparent(Gfx.BackBuffer, 240, 240, 40, 40, Gfx.WorkBitmap, 0, 0);
  ApplyOverlay(240, 240, 40, 40);
  KeepAsLastingPicture();
}

}  // namespace

void PlayM208Cannon() {
  FillEllipse(Gfx.BackBuffer, 560, 400, kShadowRadius, plat::ColorRef(14, 14, 14), kShadowAspect);
  LoadGod("M208", GodLook::Plain);
  DrawGod(Gfx.BackBuffer, 320, 50);
  PresentBackBuffer();
  DrawCannonCharge();
  DrawRingSheet();
  KeepFrameInSceneSave();
  RunPhase(8, FramePeriod::Ms80, [](int k) {
    static constexpr int kPulse[] = {0, 64, 128, 192, 255, 191, 127, 63};
    RestoreFromSceneSave();
    CombineColour(Gfx.BackBuffer, plat::ColorRef(0, 0, uint8_t(kPulse[k])), plat::SRCPAINT);
  });
  RestoreFromSceneSave();
  PresentBackBuffer();
  RestoreFromBackdrop();
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  DrawRings({{390, 253, 222, plat::ColorRef(0, 128, 255), 6},
             {390, 253, 220, plat::ColorRef(0, 255, 255), 6},
             {388, 253, 210, plat::ColorRef(255, 255, 255), 6.5},
             {378, 253, 160, plat::kBlackColor, 7}});
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  KeepFrameInSceneSave();
  if (!Hold(1000)) return;
  RunPhase(131, FramePeriod::Ms65, [](int i) {
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, 0, 112, 400, 300, Gfx.LayerSheet, 20 * (i % 3), 0, plat::SRCPAINT);
    CombineColour(Gfx.BackBuffer, GreyColour(BlastGrey(i)), plat::SRCPAINT);
  });
  if (Quitting()) return;
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::ColorRef(255, 255, 255));
  PresentBackBuffer();
  if (!Hold(1000)) return;
  if (Game.ScenarioVars[sv::M208CannonEpilogue] == 1) ShowCannonEpilogue();
}
