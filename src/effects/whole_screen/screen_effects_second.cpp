// The large whole-screen scenes of the highest spell levels: the ice storm,
// the rising fireball, the flame cannon, the meteor shower, the comet, the
// great disintegration and the nuclear horizon.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/state.h"
#include "effects/backdrop_recipes.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);

// The enemies stand on the left: a scene aimed at them runs leftwards.
bool AimedAtEnemies() { return Game.Action.TargetSide == 10; }

// The screen keeps one colour channel only, is shown so a moment, and becomes
// the picture the frames restore from.
bool TintScreenAndKeep(uint32_t channel, int hold_ms) {
  CombineColour(Gfx.BackBuffer, channel, plat::SRCAND);
  PresentBackBuffer();
  if (!Hold(hold_ms)) return false;
  KeepFrameInSceneSave();
  return true;
}

// A white frame for 60 ms, then the kept picture again.
void WhiteBlink() {
  FillLayer(Gfx.BackBuffer, kWhite);
  PresentBackBuffer();
  WaitMs(60);
  RestoreFromSceneSave();
  PresentBackBuffer();
}

// The crystal picture enlarged to 400x400 in WorkBitmap; black (nothing to
// add) when the picture is missing.
void PrepareCrystal() {
  SizeAndFill(Gfx.WorkBitmap, 200, 200, 0);
  LoadPicture("Magic08");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  Gfx.WorkBitmap.Resize(400, 400);
  plat::StretchBlit(Gfx.WorkBitmap, 0, 0, 400, 400, picture, 0, 0, picture.Width(), picture.Height(), plat::SRCCOPY);
}

template <typename XOf>
void CrystalPass(XOf&& x_of) {
  RunPhase(30, FramePeriod::Ms65, [&](int k) {
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, x_of(k), -400 + 28 * k, 400, 400, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  });
}

// Red-to-white rings of a fireball round (cx, cy), `count` of them from
// `radius` inwards, the inner ones whiter by `whiten` each.
void DrawFireball(plat::Bitmap& layer, int cx, int cy, int radius, int count, int whiten) {
  FillLayer(layer, kBlack);
  for (int i = 0; i < count; ++i) {
    const int e = std::min(255, whiten * i);
    FillEllipse(layer, cx, cy, radius - i, plat::ColorRef(255, uint8_t(e), uint8_t(e)), 1.0);
  }
}

struct Burst {
  ScenePoint at;
  int first;  // half-size of the first of its frames, growing by 6
  int frames;
};

// --- flame cannon ---

// Red outside, yellow-white inside.
DiscColour FlameColour(int i) {
  return {int(std::lround(2.55 * i)), i > 50 ? 10 * (i - 50) : 0, i > 80 ? 20 * (i - 80) : 0};
}

uint32_t CappedColour(DiscColour c) {
  auto cap = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
  return plat::ColorRef(cap(c.red), cap(c.green), cap(c.blue));
}

// A shot gathers on its start, then flies left shrinking until it reaches
// the pillar.
void FireShot(ScenePoint start) {
  SwellGlow(9, FramePeriod::Ms80, Gfx.LayerA, start, 0, 5, true);
  const int first_y = start.y - 45;
  int x = start.x - 45, y = first_y, d = 90;
  ResetFrameClock();
  while (x >= 380 && !Quitting()) {
    RestoreFromSceneSave();
    Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
    plat::StretchBlit(Gfx.BackBuffer, x, y, d, d, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
    x -= 6;
    d -= 6;
    y += first_y < 240 ? -1 : 4;
  }
  RestoreFromSceneSave();
  PresentBackBuffer();
}

// A beam with a rounded end: rows narrowing towards the middle in the
// flame's colours, its left half the glow's.
void DrawBeam() {
  FillLayer(Gfx.LayerSheet, kBlack);
  for (int i = 0; i <= 100; ++i) {
    const uint32_t c = i == 0 ? kBlack : CappedColour(FlameColour(i - 1));
    FillBox(Gfx.LayerSheet, 0, i, 199, 200 - i, c);
  }
  plat::Blit(Gfx.LayerSheet, 0, 0, 100, 200, Gfx.LayerA, 0, 0, plat::SRCCOPY);
}

// --- nuclear horizon ---

// The lower screen kept and the upper rows squeezed flatter and flatter
// towards a horizon at row 234, black above; the ground darkens towards it in
// dithered steps.
void BuildHorizon() {
  plat::Bitmap& horizon = Gfx.LayerA;
  FillLayer(horizon, kBlack);
  plat::Blit(horizon, 0, 330, kScreenWidth, 110, Gfx.BackBuffer, 0, 330, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 270, kScreenWidth, 60, Gfx.BackBuffer, 0, 210, kScreenWidth, 120, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 240, kScreenWidth, 30, Gfx.BackBuffer, 0, 90, kScreenWidth, 120, plat::SRCCOPY);
  plat::StretchBlit(horizon, 0, 234, kScreenWidth, 6, Gfx.BackBuffer, 0, 40, kScreenWidth, 50, plat::SRCCOPY);
  constexpr int kTile = 20;
  const plat::Bitmap& tiles = DitherTiles();
  FillLayer(Gfx.LayerB, kWhite);
  for (int k = 0; k < 9; ++k) {
    for (int x = 0; x < kScreenWidth; x += kTile) {
      plat::Blit(Gfx.LayerB, x, kTile * k, kTile, kTile, tiles, kTile * k, 0, plat::SRCCOPY);
    }
  }
  plat::Blit(horizon, 0, 194, kScreenWidth, 200, Gfx.LayerB, 0, 0, plat::SRCAND);
}

// A bright column in the middle of the horizon.
void DrawColumn() {
  FillLayer(Gfx.LayerA, kBlack);
  for (int j = 0; j <= 100; ++j) {
    const int p = j - 1;
    const uint32_t c = j == 0 ? kBlack
                              : plat::ColorRef(uint8_t(std::min(2 * p, 255)), uint8_t(std::min(3 * p, 255)),
                                               uint8_t(std::min(7 * p, 255)));
    FillBox(Gfx.LayerA, j, 0, 200 - j, 400, c);
  }
}

// 90 rising light streaks scattered down a 1015-row sheet.
void DrawRisingStreaks() {
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, 1015, 0);
  for (int n = 0; n < 90; ++n) {
    SizeAndFill(Gfx.WorkBitmap, 20, 280, 0);
    const int height = 60 + Random(220);
    for (int k = 0; k <= 10; ++k) {
      const int p = k - 1;
      const uint32_t c = k == 0 ? kBlack
                                : plat::ColorRef(uint8_t(std::min(10 * p, 255)), uint8_t(std::min(20 * p, 255)),
                                                 uint8_t(std::min(50 * p, 255)));
      FillBox(Gfx.WorkBitmap, k, 0, 20 - k, height, c);
    }
    const int x = Random(600);
    const int y = Random(975);
    plat::Blit(Gfx.LayerSheet, x, y, 20, 280, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  }
}

// The background brightens in five steps as the streaks rise: the step of
// the range a row offset falls in, or -1 outside them.
int BrighteningStep(int k) {
  constexpr int kFirsts[] = {315, 380, 445, 510, 575};
  constexpr int kLast = 630;
  if (k < kFirsts[0] || k > kLast) return -1;
  int step = 0;
  while (step + 1 < 5 && k >= kFirsts[step + 1]) ++step;
  return step;
}

// --- meteor shower ---

// A sprite strip of four sizes side by side: 100 at x 0, 70 at x 100, 40 at
// x 200 and 20 at x 300, each shrunk from a 200x200 drawing.
constexpr int kMeteorSizes[] = {100, 70, 40, 20};

void ShrinkIntoStrip(plat::Bitmap& strip, const plat::Bitmap& drawing) {
  FillLayer(strip, kBlack);
  for (int n = 0; n < 4; ++n) {
    StretchCentred(strip, 100 * n + kMeteorSizes[n] / 2, kMeteorSizes[n] / 2, kMeteorSizes[n], kMeteorSizes[n],
                   drawing, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
}

// Impacts in WorkBitmap: red flat splashes on the ground. Meteors in
// LayerSheet: balls lit from the side they fly to.
void DrawMeteorStrips(bool leftwards) {
  plat::Bitmap& drawing = Gfx.LayerC;
  FillLayer(drawing, kBlack);
  FillEllipse(drawing, 100, 100, 80, plat::ColorRef(255, 0, 0), 0.3);
  ShrinkIntoStrip(Gfx.WorkBitmap, drawing);
  FillLayer(drawing, kBlack);
  for (int i = 0; i <= 20; ++i) {
    const int a = 20 - i;
    const uint8_t b = uint8_t(std::min(14 * i, 255));
    FillEllipse(drawing, leftwards ? 100 + a : 100 - a, 100 - a, 80, plat::ColorRef(uint8_t(8 * i), uint8_t(10 * i), b),
                1.0);
  }
  ShrinkIntoStrip(Gfx.LayerSheet, drawing);
}

struct Meteor {
  int x, y, size, speed, ground;
  int state = 0;  // 0 falling, 1.. bursting on the ground
};

constexpr int kMeteorGone = 999;

Meteor LaunchMeteor(bool leftwards) {
  Meteor m{};
  m.x = (leftwards ? 300 : -1700) + Random(2000);
  m.y = -100 - Random(2000);
  m.size = Random(4);
  m.speed = 25 + Random(25);
  // The last ones to come fall faster, so the shower ends together.
  if (m.y < -1600 && m.speed < 30) m.speed = 40 + Random(10);
  m.ground = 140 + Random(200);
  return m;
}

// The sprite a size `size` step smaller than the meteor's, centred on it.
void DrawImpact(const Meteor& m, int smaller) {
  const int size = m.size + smaller;
  if (size > 3) return;
  const int offset = (kMeteorSizes[m.size] - kMeteorSizes[size]) / 2;
  plat::Blit(Gfx.BackBuffer, m.x + offset, m.y + offset, kMeteorSizes[size], kMeteorSizes[size], Gfx.WorkBitmap,
             100 * size, 0, plat::SRCPAINT);
}

void StepMeteor(Meteor& m, bool leftwards) {
  if (m.state == 0) {
    plat::Blit(Gfx.BackBuffer, m.x, m.y, kMeteorSizes[m.size], kMeteorSizes[m.size], Gfx.LayerSheet, 100 * m.size, 0,
               plat::SRCPAINT);
  } else {
    DrawImpact(m, (m.state - 1) / 2);
  }
  if (m.y > m.ground) {
    if (++m.state > 5) m.y = kMeteorGone;
    return;
  }
  m.y += m.speed;
  m.x += leftwards ? -m.speed : m.speed;
}

// --- comet ---

// The battle as it stands, redrawn on a plain ground in LayerB: the living
// enemies with their pictures, the living members with their battle pose.
void DrawEnemyOnPlainGround(int slot) {
  const UnitRect r = RectOf(slot);
  if (Game.BossKind == 12) FillEllipse(Gfx.LayerB, 260, 400, 280, plat::ColorRef(7, 2, 7), 0.3);
  if (LoadPicture(UnitPictureName("M", slot))) {
    if (Battle.SlotFacing[size_t(slot)] == 1) MirrorRegion(Gfx.WorkBitmap, 0, 0, Gfx.WorkBitmap.Width(), Gfx.WorkBitmap.Height());
    DrawTransparent(Gfx.LayerB, r.x, r.y, r.w, r.h, Gfx.WorkBitmap, 0, 0);
  }
  if (Game.BossKind == 16 && LoadPicture("m202b")) {
    plat::Blit(Gfx.LayerB, 317, 170, Gfx.WorkBitmap.Width(), Gfx.WorkBitmap.Height(), Gfx.WorkBitmap, 0, 0,
               plat::SRCCOPY);
  }
}

void DrawMemberOnPlainGround(int slot) {
  if (!LoadPicture(UnitPictureName("P", slot))) return;
  const UnitRect r = RectOf(slot);
  constexpr int kFrame = 40;
  DrawTransparent(Gfx.LayerB, r.x, r.y, kFrame, kFrame, Gfx.WorkBitmap, kFrame + kFrame * Battle.SlotFacing[size_t(slot)],
                  0);
}

void RebuildBattleOnPlainGround() {
  const uint8_t tint = Gfx.TintOn;
  Gfx.TintOn = 0;
  plat::OnScopeExit tint_back([tint] { Gfx.TintOn = tint; });
  FillLayer(Gfx.LayerB, kBlack);
  if (LoadPicture("Low002")) CopyScreen(Gfx.LayerB, Gfx.WorkBitmap);
  for (int slot = 0; slot < kBattleSlotCount; ++slot) {
    if (Game.Units[size_t(slot)].SlotHP <= 0) continue;
    IsEnemySlot(slot) ? DrawEnemyOnPlainGround(slot) : DrawMemberOnPlainGround(slot);
  }
}

// The rebuilt picture opens as a band from the middle row.
void RevealPlainGround() {
  CopyScreen(Gfx.LayerA, Gfx.LayerB);
  RunPhase(56, FramePeriod::Ms45, [](int k) {
    plat::Blit(Gfx.BackBuffer, 0, 220 - 4 * k, kScreenWidth, 8 * k + 1, Gfx.LayerA, 0, 220 - 4 * k, plat::SRCCOPY);
  });
  CopyScreen(Gfx.BackBuffer, Gfx.LayerA);
  PresentBackBuffer();
}

// A 1075-px comet, its head big and white-blue, its tail thin and dark, split
// over LayerA (its first 600 columns) and LayerB (the rest).
void DrawComet(bool leftwards) {
  FillLayer(Gfx.LayerA, kBlack);
  FillLayer(Gfx.LayerB, kBlack);
  for (int i = 0; i <= 255; ++i) {
    const int radius = int(std::lround(0.7 * (i - 1)));
    const uint8_t g = uint8_t(std::min(i > 128 ? 2 * (i - 128) : 0, 255));
    const uint8_t r = uint8_t(std::min(i > 192 ? 4 * (i - 192) : 0, 255));
    const uint32_t c = plat::ColorRef(r, g, uint8_t(i));
    const int x = int(leftwards ? 1075 - 3.5 * i : 3.5 * i);
    FillEllipse(Gfx.LayerA, x, 179, radius, c, 1.0);
    FillEllipse(Gfx.LayerB, x - 600, 179, radius, c, 1.0);
  }
}

}  // namespace

void PlayIceCrystalStorm() {
  if (!TintScreenAndKeep(plat::ColorRef(0, 0, 255), 500)) return;
  PrepareCrystal();
  CrystalPass([](int k) { return -100 + 17 * k; });
  if (Quitting()) return;
  WhiteBlink();
  CrystalPass([](int k) { return 300 - 17 * k; });
  if (Quitting()) return;
  WhiteBlink();
  Hold(500);
}

void PlayFireballRise() {
  if (!TintScreenAndKeep(plat::ColorRef(255, 0, 0), 400)) return;
  DrawFireball(Gfx.LayerA, 100, 100, 99, 11, 25);
  // Each burst is kept before the next, so they stay one after another.
  constexpr Burst kBursts[] = {{{150, 370}, 30, 5}, {{300, 280}, 80, 4}, {{450, 140}, 140, 4}, {{200, 20}, 200, 4}};
  for (const Burst& b : kBursts) {
    RunPhase(b.frames, FramePeriod::Ms80, [&b](int i) {
      RestoreFromSceneSave();
      DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, b.at.x, b.at.y, 2 * (b.first + 6 * i),
                plat::SRCPAINT);
    });
    if (Quitting()) return;
    KeepFrameInSceneSave();
  }
  DrawFireball(Gfx.LayerA, 300, 400, 399, 21, 13);
  RunPhase(24, FramePeriod::Ms80, [](int k) {
    const int rows = 27 * k;
    plat::Blit(Gfx.BackBuffer, 0, kScreenHeight - rows, kScreenWidth, rows, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  Hold(800);
}

void PlayFlamePillarCannon() {
  DrawRadialGlow(Gfx.LayerA, FlameColour);
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  RunPhase(21, FramePeriod::Ms80, [](int i) {
    const int s = 5 * i;
    RestoreFromSceneSave();
    StretchCentred(Gfx.BackBuffer, 370, 290, 2 * s, 10 * s, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  for (ScenePoint start : {ScenePoint{510, 160}, ScenePoint{490, 370}, ScenePoint{530, 190}, ScenePoint{530, 350}}) {
    FireShot(start);
    if (Quitting()) return;
  }
  DrawBeam();
  RunPhase(37, FramePeriod::Ms80, [](int i) {
    const int c = 50 + 5 * i;
    RestoreFromSceneSave();
    plat::StretchBlit(Gfx.BackBuffer, 470 - 2 * c, 290 - c, 4 * c, 2 * c, Gfx.LayerSheet, 0, 0, 200, 200,
                      plat::SRCPAINT);
  });
  Hold(2000);
}

void PlayGreatDisintegrate() {
  DrawRadialDome(Gfx.LayerA, [](int i) { return DiscColour{4 * i, 2 * i, 5 * i}; });
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  RunPhase(31, FramePeriod::Ms80, [](int) {
    const int size = 40 + Random(250);
    const int x = Random(600);
    const int y = Random(400);
    plat::StretchBlit(Gfx.BackBuffer, x, y, size, size, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  Hold(1000);
}

void PlayNuclearHorizon() {
  BuildHorizon();
  CopyScreen(Gfx.BackBuffer, Gfx.LayerA);
  PresentBackBuffer();
  KeepFrameInSceneSave();
  DrawRadialGlow(Gfx.LayerB, [](int i) { return DiscColour{2 * i, 4 * i, 7 * i}; });
  RunPhase(5, FramePeriod::Ms80, [](int i) {
    const int k = 20 * i;
    RestoreFromSceneSave();
    StretchCentred(Gfx.BackBuffer, 300, 320, 8 * k, 2 * k, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  DrawColumn();
  RunPhase(1, FramePeriod::Ms80, [](int) {
    plat::StretchBlit(Gfx.BackBuffer, 220, 0, 160, 320, Gfx.LayerA, 0, 0, 200, 300, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  DrawRisingStreaks();
  constexpr uint32_t kSteps[] = {plat::ColorRef(0, 0, 31), plat::ColorRef(0, 31, 63), plat::ColorRef(31, 63, 127),
                                 plat::ColorRef(63, 127, 255), plat::ColorRef(127, 255, 255)};
  int applied = -1;
  ResetFrameClock();
  for (int i = 0; i < 62 && !Quitting(); ++i) {
    const int k = -400 + 17 * i;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerSheet, 0, k, plat::SRCPAINT);
    PresentBackBuffer();
    const int step = BrighteningStep(k);
    if (step > applied) {
      CombineColour(Gfx.SceneSave, kSteps[step], plat::SRCPAINT);
      applied = step;
    }
    WaitFrame(FramePeriod::Ms80);
  }
}

void PlayMeteorShower() {
  const bool leftwards = AimedAtEnemies();
  DrawMeteorStrips(leftwards);
  std::vector<Meteor> meteors(301);
  for (Meteor& m : meteors) m = LaunchMeteor(leftwards);
  const auto all_down = [&meteors] {
    return std::all_of(meteors.begin(), meteors.end(), [](const Meteor& m) { return m.y >= kScreenHeight; });
  };
  constexpr int kFrameLimit = 10000;
  ResetFrameClock();
  for (int frame = 0; frame < kFrameLimit && !all_down() && !Quitting(); ++frame) {
    RestoreFromBackdrop();
    for (Meteor& m : meteors) StepMeteor(m, leftwards);
    ShowFrame(FramePeriod::Ms80);
  }
}

void PlayCometSweep() {
  const bool leftwards = AimedAtEnemies();
  if (Pictures.PictureSet == 0) {
    RebuildBattleOnPlainGround();
    RevealPlainGround();
    if (Quitting()) return;
  }
  DrawComet(leftwards);
  KeepFrameInSceneSave();
  RunPhase(1, FramePeriod::Ms45, [](int) {});
  RunPhase(71, FramePeriod::Ms80, [leftwards](int k) {
    const int x = leftwards ? 575 - 25 * k : -1275 + 25 * k;
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, x, 41, kScreenWidth, 358, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    plat::Blit(Gfx.BackBuffer, x + kScreenWidth, 41, 475, 358, Gfx.LayerB, 0, 0, plat::SRCPAINT);
  });
}
