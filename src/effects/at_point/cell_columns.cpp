// Scenes that stand a column, a band, beams or a wave on the effect cell's
// column or row: a waterfall, a slash along the row, an earth shake, an
// eruption column, a monster crushing its target, falling star rays, the mind
// blast's sway and two crossing death beams.
#include "effects/at_point/cell_columns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "effects/effect_table.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

using plat::ColorRef;

constexpr int kCell = 40;


void FillScreen(plat::Bitmap& layer, uint32_t pixel) {
  plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, pixel);
}

// ORs a layer drawn on black over the target: black pixels change nothing, so the layer only adds
// light.
void OrScreen(plat::Bitmap& target, const plat::Bitmap& layer) {
  plat::Blit(target, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
}

constexpr int kTextureWidth = 180;
constexpr int kFallFrames = 40;

// The water: the picture's left columns with bright rims fading inward.
void BuildWaterTexture() {
  LoadPictureResource("TOP008.JPG");
  FillScreen(Gfx.LayerA, 0);
  plat::Blit(Gfx.LayerA, 0, 0, kTextureWidth, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  // The outermost columns, k = 0, get v = 39 and the colour (234, 255, 255); at k = 39 the colour
  // is black and the OR changes nothing. The same rim goes on column k and its mirror 179 - k.
  for (int k = 0; k < 40; ++k) {
    const int v = 39 - k;
    const uint32_t rim = plat::PixelFromColor(ColorRef(6 * v, std::min(255, 11 * v), std::min(255, 18 * v)));
    for (int x : {k, kTextureWidth - 1 - k}) {
      for (int y = 0; y < kScreenHeight; ++y) Gfx.LayerA.Row(y)[x] |= rim;
    }
  }
}

// White above row 260, a soft-edged half disc below it, black elsewhere.
void BuildFallMask(int x0) {
  FillScreen(Gfx.LayerB, 0);
  // Discs shrink from radius 150 to 135 while their grey climbs from 0 to 240, which makes the
  // soft edge. The white rectangle has to follow, because it covers the upper half of the discs.
  for (int k = 0; k <= 15; ++k) FillEllipse(Gfx.LayerB, x0, 260, 150 - k, GreyColour(16 * k), 1.0);
  plat::FillPixels(Gfx.LayerB, 0, 0, kScreenWidth, 261, plat::kWhitePixel);
}

void BuildFoamSheet() {
  DrawGlow(Gfx.LayerC, 3, 4, 5);
  SizeAndFill(Gfx.LayerSheet, 900, 100, 0);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  // A drop starts at sheet offset 400 and moves 100 px per frame, so these are its three pictures:
  // foam of 100, 80 and 60 px, each centred in a 100-px cell.
  const int places[3][3] = {{400, 0, 100}, {510, 10, 80}, {620, 20, 60}};
  for (const auto& [x, y, size] : places) {
    plat::StretchBlit(Gfx.LayerSheet, x, y, size, size, Gfx.LayerC, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
}

}  // namespace

// Must run before the first ComposeWaterfallFrame and leaves LayerA, LayerB and LayerSheet in use
// until the last one. LayerC is needed only while the foam sheet is built.
Waterfall PrepareWaterfall() {
  Waterfall fall;
  fall.x0 = EffectPoint().x;
  BuildWaterTexture();
  BuildFoamSheet();
  // The window of drops in frame 39, the last one played, ends at 15 x 39 + 20 = 605, well inside
  // this pool.
  fall.drops.resize(1000);
  for (FoamDrop& d : fall.drops) {
    const int x = Random(210) + fall.x0 - 160;
    const int y = Random(50) + 300;
    d.at = {x, y};
  }
  BuildFallMask(fall.x0);
  return fall;
}

void ComposeWaterfallFrame(Waterfall& fall, int frame) {
  // The texture scrolls down and wraps. In frame 3, s is 60: the texture's top lands on row 60 and
  // its bottom 60 rows fill the gap above.
  const int s = (20 * frame) % kScreenHeight;
  RestoreFromBackdrop();
  FillScreen(Gfx.SceneSave, 0);
  const int left = fall.x0 - kTextureWidth / 2;
  plat::Blit(Gfx.SceneSave, left, s, kTextureWidth, kScreenHeight - s, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.SceneSave, left, 0, kTextureWidth, s, Gfx.LayerA, 0, kScreenHeight - s, plat::SRCCOPY);
  // SceneSave is black beside the water, where the mask and the final OR
  // change nothing: both keep to the water's columns.
  plat::Blit(Gfx.SceneSave, left, 0, kTextureWidth, kScreenHeight, Gfx.LayerB, left, 0, plat::SRCAND);
  // Each frame starts 15 drops further on and shows up to 21, so neighbouring windows overlap:
  // drop 15 appears in frame 0 at offset 400 and in frame 1 at 500. Drawing advances the drop, so
  // composing the same frame twice gives different foam.
  const int first = 15 * frame;
  for (int n = first; n <= first + 20 && n < int(fall.drops.size()); ++n) {
    FoamDrop& d = fall.drops[size_t(n)];
    if (d.offset >= 700) continue;
    plat::Blit(Gfx.BackBuffer, d.at.x, d.at.y, 100, 100, Gfx.LayerSheet, d.offset, 0, plat::SRCPAINT);
    d.offset += 100;
  }
  plat::Blit(Gfx.BackBuffer, left, 0, kTextureWidth, kScreenHeight, Gfx.SceneSave, left, 0, plat::SRCPAINT);
}

void PlayGreatWaterfall() {
  Waterfall fall = PrepareWaterfall();
  RunPhase(kFallFrames, FramePeriod::Ms90, [&](int f) { ComposeWaterfallFrame(fall, f); });
}

void PlayIaiSlash() {
  // A band bright red-white in its middle, dark at its edges.
  for (int i = 0; i <= 100; ++i) {
    // Each pass fills rows i to 200 - i over the one before, so the colours nest towards row 100,
    // which ends as (255, 198, 198). Pass 0 lays the black ground that the later OR ignores.
    const int v = i - 1;
    const uint32_t colour = i == 0 ? 0 : ColorRef(std::min(255, 5 * v), std::min(255, 2 * v), std::min(255, 2 * v));
    plat::FillPixels(Gfx.LayerB, 0, i, kScreenWidth, 200 - 2 * i + 1, plat::PixelFromColor(colour));
  }
  const int cy = EffectPoint().y;
  // The four stages are composed beforehand, with bands 0, 40, 80 and 120 rows high around the
  // cell. LayerB is not among them because each stage stretches its band from it.
  plat::Bitmap* const openings[4] = {&Gfx.LayerSheet, &Gfx.LayerC, &Gfx.LayerD, &Gfx.LayerA};
  for (int k = 0; k < 4; ++k) {
    plat::Bitmap& layer = *openings[k];
    plat::Blit(layer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneBackdrop, 0, 0, plat::SRCCOPY);
    const int d = 20 * k;
    layer.canvas.StretchMode = plat::COLORONCOLOR;
    plat::StretchBlit(layer, 0, cy - d, kScreenWidth, 2 * d, Gfx.LayerB, 0, 0, kScreenWidth, 200, plat::SRCPAINT);
  }
  // The slash opens to its widest and closes again.
  constexpr int kShown[7] = {0, 1, 2, 3, 2, 1, 0};
  RunPhase(7, FramePeriod::Ms80, [&](int f) {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, *openings[kShown[f]], 0, 0, plat::SRCCOPY);
  });
  if (Quitting()) return;
  RestoreFromBackdrop();
  PresentBackBuffer();
}

void PlayEarthShake() {
  // A small cyan wedge for the sparks and a full-height bar for the beams.
  constexpr uint32_t kCyan = plat::PixelFromColor(ColorRef(0, 200, 255));
  FillScreen(Gfx.LayerA, 0);
  // Column i is 40 - i rows high. A spark of size e + 1 is cut at x = 38 - e, so e = 2 takes
  // columns 36 to 38 with heights 4, 3 and 2.
  for (int i = 0; i < 40; ++i) plat::FillPixels(Gfx.LayerA, i, 0, 1, 40 - i, kCyan);
  plat::FillPixels(Gfx.LayerA, 40, 0, 40, kScreenHeight, kCyan);
  // LayerB collects the sparks and beams of all frames and is not restored, while the back buffer
  // is rebuilt from it each time with the current shake.
  plat::Blit(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  auto period_of = [](int i) { return i <= 48 ? FramePeriod::Ms45 : i <= 64 ? FramePeriod::Ms65 : FramePeriod::Ms80; };
  RunPacedPhase(81, period_of, [](int i) {
    const int e = Random(3);
    const int f = Random(400);
    // The same f is added to x and taken from y, so the sparks scatter along one diagonal that
    // rises to the right.
    const int x = f + Battle.EffectCellX * kCell - 180;
    const int y = Battle.EffectCellY * kCell - f - e + 319;
    plat::Blit(Gfx.LayerB, x, y, e + 1, e + 1, Gfx.LayerA, 38 - e, 0, plat::SRCPAINT);
    // The 431 rows end at row y, so the beam stands on its spark.
    plat::Blit(Gfx.LayerB, x, y - 430, e + 1, 431, Gfx.LayerA, 40, 0, plat::SRCPAINT);
    // The shake grows: right, still, left, still.
    const int swing[4] = {i, 0, -i, 0};
    // The shifted copy leaves a strip uncovered at one side; clearing first keeps that strip black
    // instead of showing the previous frame.
    FillScreen(Gfx.BackBuffer, 0);
    plat::Blit(Gfx.BackBuffer, swing[i % 4] / 2, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCCOPY);
    // Whitens the last 16 frames: 16 at i = 65, rising to 255 at i = 80.
    if (i >= 65) CombineColour(Gfx.BackBuffer, GreyColour(std::min(255, 16 * (i - 64))), plat::SRCPAINT);
  });
  Hold(800);
}

void PlayAbnormalExplosion() {
  FillScreen(Gfx.LayerA, 0);
  // The step is at least 1, so the loop ends; its random part and the random top ends make the
  // streaks uneven.
  for (int x = 0; x <= kScreenWidth; x += 1 + Random(3)) {
    DrawLine(Gfx.LayerA, x, Random(50), x + 1, kScreenHeight, ColorRef(0, 128, 255));
  }
  // Brightest on the cell's column, fading over 300 px to each side.
  const int centre = EffectPoint().x;
  FillScreen(Gfx.LayerB, 0);
  for (int k = 0; k <= 300; ++k) {
    // Stays at full white for the first 45 columns to each side and then falls by one per column,
    // reaching black at k = 300.
    const uint32_t grey = plat::PixelFromColor(GreyColour(std::min(255, 300 - k)));
    plat::FillPixels(Gfx.LayerB, centre - k, 0, 1, kScreenHeight, grey);
    plat::FillPixels(Gfx.LayerB, centre + k, 0, 1, kScreenHeight, grey);
  }
  plat::Blit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCAND);
  const int left = Battle.EffectCellX * kCell - 180;
  RunPhase(13, FramePeriod::Ms80, [&](int i) {
    // The screen is not restored between frames, so the 100-row strips pile up from row 400 to row
    // -80 and the light column grows upwards.
    plat::Blit(Gfx.BackBuffer, left, 400 - 40 * i, 400, 100, Gfx.LayerA, left, 0, plat::SRCPAINT);
  });
  if (!Hold(800)) return;
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    const int v = 32 * i;
    CombineColour(Gfx.BackBuffer, ColorRef(0, v / 2, v), plat::SRCPAINT);
  });
  Hold(800);
}

namespace {

constexpr int kCrushWidth = 450;
constexpr int kCrushHeight = 427;

// The backdrop shaken to one side with the shadow and the landed monster.
void BuildShakeLayer(plat::Bitmap& layer, int shift, int b) {
  FillScreen(layer, 0);
  plat::Blit(layer, shift, 0, kScreenWidth, kScreenHeight, Gfx.SceneBackdrop, 0, 0, plat::SRCCOPY);
  // The shadow mask and the monster are drawn without the shift, so only the ground shakes under
  // them. The monster comes last, or the shadow would darken it.
  plat::Blit(layer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCAND);
  DrawMaskedPicture(layer, b + 35, 13, kCrushWidth, kCrushHeight, 0, 0);
}

}  // namespace

void PlayCrush() {
  LoadMaskedPicture("M202");
  const int b = Battle.EffectCellX * kCell - 205;
  FillScreen(Gfx.SceneSave, plat::kWhitePixel);
  // White leaves the backdrop unchanged under AND, and the flat black ellipse becomes the shadow.
  // It must be in SceneSave, and the picture loaded, before the shake layers are built.
  FillEllipse(Gfx.SceneSave, b + 260, 380, 250, 0, 0.3);
  BuildShakeLayer(Gfx.LayerSheet, -20, b);
  BuildShakeLayer(Gfx.LayerA, 0, b);
  BuildShakeLayer(Gfx.LayerB, 20, b);
  RunPhase(6, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // The monster drops 100 px per frame from -513 to -13; the shake layers then show it landed at
    // 13.
    DrawMaskedPicture(Gfx.BackBuffer, b + 35, -513 + 100 * i, kCrushWidth, kCrushHeight, 0, 0);
  });
  if (Quitting()) return;
  // One cycle is left, middle, right, middle, so 28 frames give seven shakes.
  const plat::Bitmap* const impact[4] = {&Gfx.LayerSheet, &Gfx.LayerA, &Gfx.LayerB, &Gfx.LayerA};
  ResetFrameClock();
  for (int i = 0; i < 28 && !Quitting(); ++i) ShowDirectFrame(*impact[i % 4]);
  Hold(1000);
}

void PlayStardustRay() {
  // A diagonal beam, wide and dark outside, thin and bright inside.
  SizeAndFill(Gfx.LayerSheet, 600, 600, 0);
  // Each line is thinner and brighter than the one beneath, from black at width 70 to (210, 255,
  // 255) at width 0. Drawn in the opposite order, the wide lines would cover the bright core.
  for (int k = 0; k <= 70; ++k) {
    DrawThickLine(Gfx.LayerSheet, 600, 0, 50, 550,
                  ColorRef(std::min(255, 3 * k), std::min(255, 6 * k), std::min(255, 8 * k)), 70 - k);
  }
  for (int ray = 0; ray < 8; ++ray) {
    // Saves the screen with the previous ray's last position, so finished rays stay while the next
    // one falls.
    KeepFrameInSceneSave();
    int x = Random(200) + Battle.EffectCellX * kCell + 190;
    RunPhase(5, FramePeriod::Ms80, [&](int i) {
      const int y = -50 + 150 * i;
      RestoreFromSceneSave();
      plat::Blit(Gfx.BackBuffer, x, y - 600, 600, 600, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
      // Moves 150 px left for every 150 px down, which keeps the ray on its own diagonal. x
      // carries over from frame to frame, so the frames must run once each and in order.
      x -= 150;
    });
    if (Quitting()) return;
  }
  Hold(1000);
}

void ComposeMindBlastFrame(int frame) {
  constexpr double kPi = 3.14159;
  // The phase moves the wave 8 rows per frame and the amplitude grows by 0.4 px, to nearly 23 px
  // in frame 57. The factor 3 in the cosine puts three waves into 360 rows.
  const int p = (8 * frame) % 360;
  const double a = 0.4 * frame;
  const int r = -20 + 3 * frame;
  FillScreen(Gfx.BackBuffer, 0);
  for (int i = 0; i < kScreenHeight; ++i) {
    const int j = (p + i + 1) % 360;
    const int shift = int(std::lround(std::cos(j * kPi / 180 * 3) * a));
    plat::Blit(Gfx.BackBuffer, shift, i, kScreenWidth, 1, Gfx.SceneSave, 0, i, plat::SRCCOPY);
  }
  // The radius first becomes positive in frame 7, with -20 + 21 = 1. From then on each ellipse
  // covers the smaller one before it, so LayerB needs no clearing between frames.
  if (r > 0) {
    const ScenePoint cell = EffectPoint();
    FillEllipse(Gfx.LayerB, cell.x, cell.y, r, ColorRef(127, 0, 127), 0.3);
    OrScreen(Gfx.BackBuffer, Gfx.LayerB);
  }
}

void PlayMindBlast() {
  // ComposeMindBlastFrame reads its rows from SceneSave and expects LayerB black, so both are
  // prepared before the phase.
  KeepFrameInSceneSave();
  FillScreen(Gfx.LayerB, 0);
  RunPhase(58, FramePeriod::Ms80, ComposeMindBlastFrame);
  if (Quitting()) return;
  CombineColour(Gfx.BackBuffer, ColorRef(255, 0, 0), plat::SRCPAINT);
  PresentBackBuffer();
  ResetFrameClock();
  for (int k = 0; k < 4 && !Quitting(); ++k) FrameWait80();
}

void PlayAllMustPerish() {
  KeepFrameInSceneSave();
  const int x = Battle.EffectCellX * kCell;
  // Top and bottom x of each beam. The two cross halfway down, at x + 20 on row 220.
  const int beams[2][2] = {{x - 280, x + 320}, {x + 120, x - 80}};
  for (const auto& beam : beams) {
    const int x1 = beam[0], x2 = beam[1];
    FillScreen(Gfx.LayerA, 0);
    RunPhase(6, FramePeriod::Ms80, [&](int i) {
      const int c = 4 * i;
      // Widest and darkest first. Frame 0 stops at k = 7 with grey 112, while frame 5 reaches k =
      // 15 with grey 240, so the beam widens and brightens together. The black line at k = 0 is
      // wider than the previous frame's beam and wipes it from LayerA.
      for (int k = 0; k <= 15 && c + 16 - 2 * k > 0; ++k) {
        const int e = c + 16 - 2 * k;
        DrawThickLine(Gfx.LayerA, x1, -100, x2, 540, GreyColour(16 * k), e + c + 16);
      }
      RestoreFromSceneSave();
      OrScreen(Gfx.BackBuffer, Gfx.LayerA);
    });
    if (Quitting()) return;
    // Keeps the finished beam as the ground for the second one and for the closing fade to white.
    KeepFrameInSceneSave();
  }
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    CombineColour(Gfx.BackBuffer, GreyColour(32 * i), plat::SRCPAINT);
  });
  Hold(100);
}
