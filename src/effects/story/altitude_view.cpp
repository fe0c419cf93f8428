// The flight: speed lines race over the field while the altitude counter
// climbs or falls, speeding up and braking on its own schedule. Modes (the
// target side): 0 climbs to 5600 m, 10 descends from there; 1 and 11 climb on
// into the sky, counted up or down, until the lines turn the screen white.
#include "effects/story/altitude_view.h"

#include <cmath>
#include <cstdio>

#include "data/random.h"
#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/ports.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr int kStrip = 10;
constexpr int kStrips = 31;
constexpr int kStreaks = 41;
constexpr int kStreakWidth = 20;
constexpr int kStreakHeight = 400;
constexpr int kFontGrowth = 12;
// The flights end on their own within a few hundred passes; this only keeps a
// broken schedule from flying for ever.
constexpr int kMostPasses = 5000;

struct Flight {
  bool climbing_into_sky = false;  // modes 1 and 11
  bool counted_down = false;       // modes 10 and 11
  double v = 0, limit = 0, shown_base = 0;
  double w = 0;
  int i = 1, o = 0, d = 0, g = 0;

  double Shown() const { return counted_down ? shown_base - v : v; }
};

bool FlightOfMode(int mode, Flight& f) {
  if (mode != 0 && mode != 1 && mode != 10 && mode != 11) return false;
  f.climbing_into_sky = mode == 1 || mode == 11;
  f.counted_down = mode >= 10;
  f.v = f.climbing_into_sky ? 5600 : 800;
  f.limit = f.climbing_into_sky ? 32000000 : 5600;
  f.shown_base = f.climbing_into_sky ? 32005600 : 6400;
  return true;
}

// The field once more without its background picture behind the tiles.
void ShowFieldWithoutBackground() {
  const plat::Bitmap background = Gfx.FieldBackground;
  FillLayer(Gfx.FieldBackground, kBlack);
  effects_ports::RedrawFieldView();
  Gfx.FieldBackground = background;
  PresentBackBuffer();
}

// 41 tall blue streaks side by side at random heights, wrapping from the
// bottom to the top.
void DrawSpeedLines() {
  static plat::Bitmap ball(kScreenWidth, kScreenHeight);
  DrawGlowBall(ball, 0, 2, 4, 1.0);
  SizeAndFill(Gfx.LayerB, kScreenWidth, kScreenHeight, 0);
  plat::StretchBlit(Gfx.LayerB, 0, 0, kStreakWidth, kStreakHeight, ball, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  FillLayer(Gfx.LayerA, kBlack);
  int x = -50;
  for (int n = 0; n < kStreaks; ++n) {
    x += 20 + Random(10);
    const int y = Random(kScreenHeight);
    plat::Blit(Gfx.LayerA, x, y, kStreakWidth, kStreakHeight, Gfx.LayerB, 0, 0, plat::SRCPAINT);
    plat::Blit(Gfx.LayerA, x, y - kScreenHeight, kStreakWidth, kStreakHeight, Gfx.LayerB, 0, 0, plat::SRCPAINT);
  }
}

// Two sweeps of 10-px columns from both edges, 31 accumulated frames.
void SweepStrips(const plat::Bitmap& from, uint32_t rop) {
  RunPhase(kStrips, FramePeriod::Ms45, [&](int k) {
    for (int x : {20 * k, 590 - 20 * k}) plat::Blit(Gfx.BackBuffer, x, 0, kStrip, kScreenHeight, from, x, 0, rop);
  });
}

bool BlueFlash() {
  CopyScreen(Gfx.LayerSheet, Gfx.BackBuffer);
  SizeAndFill(Gfx.LayerC, kScreenWidth, kScreenHeight, plat::PixelFromColor(plat::ColorRef(0, 0, 255)));
  ResetFrameClock();
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerC, 0, 0, plat::SRCPAINT);
  if (!NextFrame(FramePeriod::Ms80)) return false;
  CopyScreen(Gfx.BackBuffer, Gfx.LayerSheet);
  PresentBackBuffer();
  return Hold(500);
}

void PrepareCounterPanel() {
  FillLayer(Gfx.LayerC, kBlack);
  FillGradientBand(Gfx.LayerC, 360, 360, 570, 400, plat::ColorRef(8, 255, 16));
  CopyScreen(Gfx.LayerSheet, Gfx.LayerA);
  plat::CanvasState& font = Gfx.BackBuffer.canvas;
  font.FontHeight += kFontGrowth;
  font.FontStyle = plat::kFontItalic | plat::kFontUnderline;
  font.FontName = "ＭＳ 明朝"_sj;
}

void RestoreScreenFont() {
  plat::CanvasState& font = Gfx.BackBuffer.canvas;
  font.FontHeight -= kFontGrowth;
  font.FontStyle = plat::kFontBold;
  font.FontName = "ＭＳ ゴシック"_sj;
}

// The lines scrolled by o, down while climbing, up while descending.
void DrawScrolledLines(bool upwards, int o) {
  const int rest = kScreenHeight - o;
  const plat::Bitmap& lines = Gfx.LayerA;
  if (!upwards) {
    plat::Blit(Gfx.BackBuffer, 0, o, kScreenWidth, rest, lines, 0, 0, plat::SRCPAINT);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, o, lines, 0, rest, plat::SRCPAINT);
  } else {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, rest, lines, 0, o, plat::SRCPAINT);
    plat::Blit(Gfx.BackBuffer, 0, rest, kScreenWidth, o, lines, 0, 0, plat::SRCPAINT);
  }
}

// The step after a frame of the climb to 5600 m (or the descent from it):
// faster up to 3220 m, braking beyond. False once it has arrived.
bool AdvanceToCruise(Flight& f) {
  if (f.v >= 5600) return false;
  f.v += f.w;
  if (f.v <= 3220) {
    ++f.i;
    f.w += 0.07;
  } else {
    --f.i;
    f.w -= 0.07;
  }
  if (f.v > 5599) f.v = 5600;
  return true;
}

// The step of the climb into the sky; the lines whiten above 8000 m and the
// flight ends once they are white.
bool AdvanceIntoSky(Flight& f) {
  f.v += f.w;
  f.i += 2;
  const double r = std::nearbyint(f.v);
  f.w += r < 7001 ? 0.14 : (r >= 8001 && r <= 12000) ? 1.51 : 9.61;
  if (f.v > 8000) {
    SizeAndFill(Gfx.LayerA, kScreenWidth, kScreenHeight, plat::PixelFromColor(GreyColour(std::min(f.g, 255))));
    plat::Blit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
    f.g += 2;
    if (f.g > 255) return false;
  }
  return true;
}

// False when the game closed during the flight.
bool Fly(Flight& f) {
  ResetFrameClock();
  for (int pass = 0; pass < kMostPasses; ++pass) {
    if (Quitting()) return false;
    ComposeFlightFrame(f.counted_down, f.o, f.Shown());
    PresentBackBuffer();
    FrameWait45();
    f.o += f.d;
    if (f.o >= kScreenHeight) f.o = 0;
    f.d = AltitudeScrollStep(f.i);
    const bool flying = f.climbing_into_sky ? AdvanceIntoSky(f) : AdvanceToCruise(f);
    if (!flying || f.limit < f.v) break;
  }
  return true;
}

}  // namespace

void PrepareFlightLayers() {
  DrawSpeedLines();
  PrepareCounterPanel();
}

void ComposeFlightFrame(bool upwards, int scroll, double shown) {
  RestoreFromSceneSave();
  DrawScrolledLines(upwards, scroll);
  plat::Blit(Gfx.BackBuffer, 360, 360, 210, 40, Gfx.LayerC, 360, 360, plat::SRCPAINT);
  DrawTextDBCS(Gfx.BackBuffer, 367, 365, kWhite, FormatAltitude(shown));
}

std::string FormatAltitude(double metres) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.1f", metres);
  std::string plain = digits;
  const size_t point = plain.find('.');
  const size_t first = plain[0] == '-' ? 1 : 0;
  for (size_t at = point; at > first + 3; at -= 3) plain.insert(at - 3, ",");
  if (plain.size() < 12) plain.insert(0, 12 - plain.size(), ' ');
  return plain + "m";
}

int AltitudeScrollStep(int counter) {
  struct Band {
    int below;
    int step;
  };
  static constexpr Band kBands[] = {{10, 2},    {30, 5},    {60, 10},   {80, 20},
                                    {100, 40},  {120, 55},  {140, 110}, {160, 165}};
  if (counter < 0) return 220;
  for (const Band& b : kBands) {
    if (counter < b.below) return b.step;
  }
  return 220;
}

void ShowAltitudeClimb() {
  Flight flight;
  // A mode the flight does not know would never arrive anywhere.
  if (!FlightOfMode(Game.Action.TargetSide, flight)) return;
  ShowFieldWithoutBackground();
  if (!Hold(1000)) return;
  DrawSpeedLines();
  KeepFrameInSceneSave();
  SweepStrips(Gfx.LayerA, plat::SRCPAINT);
  if (!Hold(1000) || !BlueFlash()) return;
  PrepareCounterPanel();
  if (!Fly(flight)) return;
  RestoreScreenFont();
  if (!Hold(1000)) return;
  if (flight.climbing_into_sky) {
    if (Hold(5000)) FadeInBitmap(Gfx.SceneBackdrop, 0xFFFFFF);
    return;
  }
  if (!BlueFlash()) return;
  SweepStrips(Gfx.SceneBackdrop, plat::SRCCOPY);
  Hold(1000);
}
