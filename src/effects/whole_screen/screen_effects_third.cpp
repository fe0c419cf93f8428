// The last whole-screen scenes: a rain of light bars, a burst of rays with an
// inverting flash, red scan lines, a vertical shake, an air raid, a whirlwind
// and a yellow band.
#include <algorithm>
#include <array>

#include "battle/state.h"
#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/whole_screen/screen_effects_third.h"
#include "effects/whole_screen/screen_textures.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr uint32_t kRed = plat::ColorRef(255, 0, 0);

// The enemies stand on the left: a sweep aimed at them runs leftwards.
bool AimedAtEnemies() { return Game.Action.TargetSide == 10; }

// --- meteor sword ---

// The bar's colour i steps in from its edge: gold-white in the middle.
uint32_t BarColour(int i) {
  if (i <= 0) return kBlack;
  const int p = i - 1;
  const uint8_t a = uint8_t(std::min(28 * p, 255));
  return plat::ColorRef(a, a, uint8_t(std::min(15 * p, 255)));
}

// A 600x21 bar in WorkBitmap's top rows, brightest in its middle row, with
// round ends cut from a small glow of the same colours.
void DrawLightBar() {
  plat::Bitmap& bar = Gfx.WorkBitmap;
  FillLayer(bar, kBlack);
  for (int i = 0; i <= 10; ++i) FillBox(bar, 0, i, kScreenWidth - 1, 20 - i, BarColour(i));
  plat::Bitmap& end = Gfx.LayerC;
  FillBox(end, 0, 0, 20, 20, kBlack);
  for (int i = 0; i <= 10; ++i) FillEllipse(end, 10, 10, 10 - i, BarColour(i), 1.0);
  plat::Blit(bar, 0, 0, 10, 21, end, 0, 0, plat::SRCCOPY);
  plat::Blit(bar, 590, 0, 10, 21, end, 10, 0, plat::SRCCOPY);
}

// Seven bars of rising length in LayerA, one every 40 rows.
void DrawBarSheet() {
  DrawLightBar();
  FillLayer(Gfx.LayerA, kBlack);
  for (int i = 1; i <= 7; ++i) {
    plat::Blit(Gfx.LayerA, 0, 40 * i, 300, 21, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
    plat::Blit(Gfx.LayerA, 40 * i, 40 * i, 300, 21, Gfx.WorkBitmap, 300, 0, plat::SRCCOPY);
  }
}

// Six bursts of growing size, one in each 200x200 cell of LayerSheet.
constexpr ScenePoint kBurstCells[] = {{0, 0}, {200, 0}, {400, 0}, {0, 200}, {200, 200}, {400, 200}};

void DrawBurstCells() {
  DrawGlowBall(Gfx.LayerC, 3, 3, 2, 1.0);
  FillLayer(Gfx.LayerSheet, kBlack);
  for (int n = 0; n < 6; ++n) {
    const ScenePoint cell = kBurstCells[n];
    const int size = 40 + 20 * n;
    StretchCentred(Gfx.LayerSheet, cell.x + 100, cell.y + 100, size, size, Gfx.LayerC, 0, 0, kGlowSize, kGlowSize,
                   plat::SRCCOPY);
  }
}

struct LightBar {
  int x, y, speed, length, impact_x;
  int state = 0;  // the burst it shows; -1 once it has burnt out
};

constexpr int kBarCount = 100;
constexpr int kBarsShown = 41;
constexpr int kBackwards = -1;  // the speed of a burst on its way back down

std::array<LightBar, kBarCount> LaunchBars() {
  std::array<LightBar, kBarCount> bars{};
  for (LightBar& b : bars) {
    b.y = Random(440);
    b.speed = 45 + Random(100);
    b.x = kScreenWidth + b.speed + Random(700);
    b.length = Random(6);
    b.impact_x = Random(100);
  }
  return bars;
}

// One bar's frame: it flies left, and once past the left edge it bursts,
// swelling and then fading.
void StepBar(LightBar& b) {
  plat::Blit(Gfx.BackBuffer, b.x, b.y, kScreenWidth, 40, Gfx.LayerA, 0, 40 * b.length + 40, plat::SRCPAINT);
  b.x -= b.speed;
  if (b.x + 40 * b.length + 320 >= 0) return;
  const ScenePoint cell = kBurstCells[b.state];
  plat::Blit(Gfx.BackBuffer, b.impact_x - 50, b.y - 90, kGlowSize, kGlowSize, Gfx.LayerSheet, cell.x, cell.y,
             plat::SRCPAINT);
  if (b.speed != kBackwards) {
    if (++b.state == 5) b.speed = kBackwards;
  } else {
    --b.state;
  }
}

// --- red haze ---

// Six 100-column strips of red scan lines (every other row) side by side,
// 460 rows tall so a jolt never uncovers the screen's bottom.
void DrawScanLines() {
  constexpr int kStrip = 100, kRows = 460;
  SizeAndFill(Gfx.WorkBitmap, kStrip, kRows, plat::kWhitePixel);
  SizeAndFill(Gfx.LayerSheet, kScreenWidth, kRows, plat::kWhitePixel);
  for (int strip = 0; strip < 6; ++strip) {
    for (int i = 0; i <= 500; i += 2) {
      const uint8_t g = uint8_t(255 - Random(128));
      const uint8_t b = uint8_t(255 - Random(128));
      FillBox(Gfx.WorkBitmap, 0, i, kStrip - 1, i, plat::ColorRef(0, g, b));
    }
    plat::Blit(Gfx.LayerSheet, kStrip * strip, 0, kStrip, kRows, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  }
}

// --- air raid ---

// A red blast swells at a point, then a beam shoots from it towards the
// lower right, narrowing as it goes.
void DropBolt() {
  RestoreFromBackdrop();
  const ScenePoint p{280 + Random(160), 120 + Random(160)};
  const int limit = 40 + Random(30);
  FillLayer(Gfx.LayerA, kBlack);
  int last = 0;
  ResetFrameClock();
  for (int r = 0; r <= limit && !Quitting(); r += 25) {
    FillEllipse(Gfx.LayerA, p.x, p.y, r, kRed, 1.0);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
    last = r;
  }
  for (int r = last; r >= 0 && !Quitting(); r -= 25) {
    RestoreFromBackdrop();
    FillLayer(Gfx.LayerA, kBlack);
    const int to_x = p.x + 320 + Random(100);
    const int to_y = p.y + 250 + Random(50);
    DrawThickLine(Gfx.LayerA, p.x, p.y, to_x, to_y, kRed, r + 25);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
  }
}

// --- yellow band ---

// LayerA's top `rows` rows ORed over the restored screen from row y.
void BandFrame(int y, int rows) {
  RestoreFromBackdrop();
  plat::Blit(Gfx.BackBuffer, 0, y, kScreenWidth, rows, Gfx.LayerA, 0, 0, plat::SRCPAINT);
}

}  // namespace

void PlayMeteorSword() {
  DrawBarSheet();
  DrawBurstCells();
  std::array<LightBar, kBarCount> bars = LaunchBars();
  const auto burnt_out = [&bars] {
    return std::all_of(bars.begin(), bars.begin() + kBarsShown, [](const LightBar& b) { return b.state == -1; });
  };
  constexpr int kFrameLimit = 1000;
  ResetFrameClock();
  for (int frame = 0; frame < kFrameLimit && !burnt_out() && !Quitting(); ++frame) {
    RestoreFromBackdrop();
    for (int n = 0; n < kBarsShown; ++n) {
      if (bars[size_t(n)].state != -1) StepBar(bars[size_t(n)]);
    }
    ShowFrame(FramePeriod::Ms90);
  }
  Hold(800);
}

void PrepareMysteryBurst() {
  DrawGlowBall(Gfx.LayerA, 2.55, 2.55, 2.55, 1.0);
  Gfx.LayerSheet.Resize(kScreenWidth, 2 * kScreenHeight);
}

void ComposeMysteryBurstFrame(int i) {
  const int s = 20 * i;
  plat::Bitmap& rays = Gfx.LayerSheet;
  RestoreFromBackdrop();
  FillLayer(rays, kBlack);
  for (int n = 0; n < 50; ++n) {
    const int x = Random(600);
    const int y = Random(440);
    DrawLine(rays, 300, 220, x, y, kWhite);
  }
  // Only the rays keep the picture; the glow's rings flicker over it.
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, rays, 0, 0, plat::SRCAND);
  StretchCentred(rays, 300, 660, 2 * s, 2 * s, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCINVERT);
  for (ScenePoint at :
       {ScenePoint{0, 0}, ScenePoint{20, 20}, ScenePoint{-20, 20}, ScenePoint{20, -20}, ScenePoint{-20, -20}}) {
    plat::Blit(Gfx.BackBuffer, at.x, at.y, kScreenWidth, kScreenHeight, rays, 0, kScreenHeight, plat::SRCINVERT);
  }
}

void PlayMysteryBurst() {
  PrepareMysteryBurst();
  RunPhase(10, FramePeriod::Ms130, ComposeMysteryBurstFrame);
  if (!Hold(800)) return;
  CombineColour(Gfx.BackBuffer, kWhite, plat::SRCINVERT);
  PresentBackBuffer();
  constexpr int kGreys[] = {0, 32, 64, 96, 128, 160, 192, 224, 239};
  RunPhase(int(std::size(kGreys)), FramePeriod::Ms80,
           [&kGreys](int i) { CombineColour(Gfx.BackBuffer, GreyColour(kGreys[i]), plat::SRCPAINT); });
  if (Quitting()) return;
  RunPhase(1, FramePeriod::Ms80, [](int) { FillLayer(Gfx.BackBuffer, kWhite); });
  Hold(700);
}

void PlayRedHazeSweep() {
  DrawScanLines();
  const bool leftwards = AimedAtEnemies();
  for (int pass = 0; pass < 4 && !Quitting(); ++pass) {
    RunPhase(12, FramePeriod::Ms80, [leftwards](int i) {
      const int s = leftwards ? 50 * i : 550 - 50 * i;
      RestoreFromBackdrop();
      const int jolt = -2 * Random(10);
      DrawWrappedScroll(Gfx.BackBuffer, jolt, Gfx.LayerSheet.Height(), Gfx.LayerSheet, 0, s, false, plat::MERGEPAINT);
    });
  }
}

void PlayVerticalShake() { ShakeScreenBy(2, 0, 5); }

void PlayAirRaid() {
  DrawGlowBall(Gfx.LayerB, 5, 1, 1, 1.0);
  for (int bolt = 0; bolt < 6 && !Quitting(); ++bolt) DropBolt();
  if (Quitting()) return;
  RestoreFromBackdrop();
  RunPhase(8, FramePeriod::Ms80, [](int) {
    const int size = 300 + Random(300);
    const int x = 40 + Random(400);
    const int y = 240 + Random(120);
    plat::StretchBlit(Gfx.BackBuffer, x, y, size, size, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  Hold(1000);
}

void PlayWhirlwind() {
  constexpr int kWrapLead = 10;  // the wrapped piece of a streak runs ten columns further
  DrawStreakLayer(Gfx.LayerA, plat::ColorRef(0, 0, 157), 301, 2, [] { return plat::ColorRef(0, 187, 255); },
                  kWrapLead);
  const bool rightwards = Game.Action.TargetSide == 0;
  RunPhase(45, FramePeriod::Ms80, [rightwards](int k) {
    RestoreFromBackdrop();
    DrawWrappedScroll(Gfx.BackBuffer, 0, kScreenHeight, Gfx.LayerA, 0, 50 * k % kScreenWidth, rightwards,
                      plat::SRCPAINT);
  });
}

void PlayYellowBand() {
  FillLayer(Gfx.LayerA, plat::ColorRef(200, 200, 0));
  // Slot 0's row, whoever the target is.
  const int a = Battle.SlotY[0];
  RunPhase(6, FramePeriod::Ms80, [a](int i) {
    const int n = 10 * i;
    BandFrame(a - n + 20, 2 * n);
  });
  RunPhase(6, FramePeriod::Ms80, [a](int i) {
    const int n = 50 - 10 * i;
    BandFrame(a - n + 10, 2 * n + 20);
  });
  RestoreFromBackdrop();
}
