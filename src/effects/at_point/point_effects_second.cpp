// More scenes at the effect point: bursts of glows, the great silence seal,
// the healing burst and the poison cloud, and three special moves that travel
// from the actor to the point (a ray gun, a shock wave, a hammer of light).
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

// Offsets below such as -80 and -130 centre 200 and 300 px boxes on a cell: 20 - 200 / 2 and 20 -
// 300 / 2.
constexpr int kCell = 40;

// In the default rounding mode halves go to the even neighbour, so 6.5 gives 6 and 15.5 gives 16.
// Opposite values stay mirror images.
int Rounded(double v) { return int(std::lrint(v)); }

// The 200x200 glow of `layer` at size s centred on (x, y), ORed.
void OrGlowAt(const plat::Bitmap& layer, int x, int y, int size) {
  DrawSized(Gfx.BackBuffer, layer, 0, 0, kGlowSize, kGlowSize, x, y, size, plat::SRCPAINT);
}

// A glow by factors drawn on the scratch layer D and stretched into a
// size x size box of `sheet` centred on (cx, cy).
void PlaceGlow(plat::Bitmap& sheet, int cx, int cy, int size) {
  // LayerD must hold the wanted glow before the call. ORing lets glows that overlap in `sheet` add
  // up.
  plat::StretchBlit(sheet, cx - size / 2, cy - size / 2, size, size, Gfx.LayerD, 0, 0, kGlowSize, kGlowSize,
                    plat::SRCPAINT);
}

// Lines from A to E on a black layer: a grey double outline, then a core
// fading from white at its edge to orange in the middle.
void DrawBeamLayer(plat::Bitmap& layer, ScenePoint a, ScenePoint e, int outer, int core) {
  plat::FillPixels(layer, 0, 0, layer.Width(), layer.Height(), 0);
  const uint32_t grey = plat::ColorRef(200, 200, 200);
  const int widths[] = {outer, outer - 2, outer - 20, outer - 22};
  for (int n = 0; n < 4; ++n) DrawThickLine(layer, a.x, a.y, e.x, e.y, n % 2 ? 0 : grey, widths[n]);
  for (int w = core; w >= 1; --w) {
    const int fade = core - w;
    // The blue term stays in range for cores up to 64. A core of 50 ends at fade 49, which is
    // (255, 157, 59).
    DrawThickLine(layer, a.x, a.y, e.x, e.y, plat::ColorRef(255, 255 - 2 * fade, 255 - 4 * fade), w);
  }
}

}  // namespace

void PlayDisintegrate() {
  const ScenePoint p = EffectPoint();
  DrawRadialDome(Gfx.LayerA, [](int i) { return DiscColour{2 * i, 3 * i, 5 * i}; });
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  // There is no restore, so the 21 glows accumulate. Sizes start at 20, and the spread reaches
  // further below the point than above it.
  RunPhase(21, FramePeriod::Ms80, [&](int) {
    const int d = 20 + Random(220);
    const int x = p.x - 200 + Random(400), y = p.y - 100 + Random(300);
    OrGlowAt(Gfx.LayerA, x, y, d);
  });
  Hold(1000);
}

void PlaySilenceSealGreat() {
  constexpr int kBattleArea = 400;
  const ScenePoint p = EffectPoint();
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  LoadPicture("Magic06");
  RunPhase(5, FramePeriod::Ms80, [&](int i) {
    // Only the top 400 rows are put back each frame. The glow then grows from nothing to 400 px at
    // i = 4.
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kBattleArea, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    OrGlowAt(Gfx.WorkBitmap, p.x, p.y, 2 * (50 * i));
  });
  // Replaces the picture in WorkBitmap, so it has to wait until the glow phase is over.
  LoadPicture("Magic13");
  constexpr int kSeal = 80;
  // This is an AND mask: white leaves the screen unchanged, while the 127 disc clears the top bit
  // of each channel, turning 200 into 72.
  plat::FillPixels(Gfx.LayerA, 0, 0, kSeal, kSeal, plat::PixelRGB(255, 255, 255));
  FillEllipse(Gfx.LayerA, 40, 40, 40, plat::ColorRef(127, 127, 127), 1.0);
  // From here on SceneSave includes the finished glow, so the seal frames restore to it and not to
  // the bare backdrop.
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  if (!Hold(500)) return;
  // The seal settles on every hit unit over a darkened disc.
  const int growing[] = {40, 60, 80}, settling[] = {80, 70, 60, 50, 40};
  auto seal_frames = [&](std::initializer_list<int> halves) {
    for (int a : halves) {
      RestoreFromSceneSave();
      ForEachHitSlot([&](const UnitBox& u) {
        // Darkening comes first. With the order swapped, the AND would dim the seal as well.
        DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, kSeal, kSeal, u.centre_x, u.centre_y, 2 * a, plat::SRCAND);
        DrawSized(Gfx.BackBuffer, Gfx.WorkBitmap, 0, 0, kSeal, kSeal, u.centre_x, u.centre_y, 2 * a,
                  plat::SRCPAINT);
      });
      if (!NextFrame(FramePeriod::Ms80)) return false;
    }
    // One more frame of waiting holds the last size of each run. The result is false when the
    // player quits, which ends the scene.
    WaitFrame(FramePeriod::Ms80);
    return !Quitting();
  };
  ResetFrameClock();
  if (!seal_frames({growing[0], growing[1], growing[2]})) return;
  if (!seal_frames({settling[0], settling[1], settling[2], settling[3], settling[4]})) return;
  Hold(1200);
}

void PlayHealingBurst() {
  const ScenePoint p = EffectPoint();
  ResetFrameClock();
  for (int k : {0, 4, 8, 12}) {
    Flash(Gfx.LayerA, plat::ColorRef(0, k, 0));
    WaitFrame(FramePeriod::Ms80);
    if (Quitting()) return;
  }
  // 15 contains all the bits of the earlier greens, so the saved picture has one even tint
  // whatever was ORed before.
  Flash(Gfx.LayerA, plat::ColorRef(0, 15, 0));
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  DrawRadialGlow(Gfx.LayerB, [](int i) { return DiscColour{i, 4 * i, 2 * i}; });
  RunPhase(6, FramePeriod::Ms80, [&](int i) {
    RestoreFromSceneSave();
    OrGlowAt(Gfx.LayerB, p.x, p.y, 2 * (20 * i));
  });
  if (Quitting()) return;
  // Sixteen glows fly out along the compass and shrink.
  struct Way {
    double dx, dy;
  };
  // All directions are about 17 long, for example 12 and 12 or 15.5 and 6.5, so the glows form an
  // even circle that widens by about 17 px per frame.
  const Way ways[] = {{-17, 0},      {17, 0},      {0, -17},      {0, 17},       {12, 12},     {12, -12},
                      {-12, 12},     {-12, -12},   {15.5, 6.5},   {15.5, -6.5},  {-15.5, 6.5}, {-15.5, -6.5},
                      {6.5, 15.5},   {6.5, -15.5}, {-6.5, 15.5},  {-6.5, -15.5}};
  RunPhase(15, FramePeriod::Ms80, [&](int k) {
    const int n = 120 - 8 * k;
    RestoreFromSceneSave();
    // Rounding after the multiplication keeps errors from building up: 6.5 * 3 gives 20, where a
    // rounded step of 6 would give 18. Sizes fall from 240 to 16 px.
    for (const Way& w : ways) OrGlowAt(Gfx.LayerB, p.x + Rounded(w.dx * k), p.y + Rounded(w.dy * k), 2 * n);
  });
  RestoreFromSceneSave();
  PresentBackBuffer();
  Hold(800);
}

void PlayPoisonCloud() {
  const ScenePoint p = EffectPoint();
  Flash(Gfx.LayerA, plat::ColorRef(0, 15, 0));
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  DrawRadialGlow(Gfx.LayerB, [](int i) {
    return DiscColour{Rounded(0.4 * i), Rounded(3.6 * i), Rounded(0.7 * i)};
  });
  // The size sheet.
  constexpr int kCellSide = 200;
  plat::Bitmap& sheet = Gfx.LayerSheet;
  sheet.Resize(kScreenWidth, 400);
  plat::FillPixels(sheet, 0, 0, kScreenWidth, 400, 0);
  sheet.canvas.StretchMode = plat::COLORONCOLOR;
  // Each size sits centred in its 200x200 cell; the cell at (400,200) stays
  // black. Only the glow's own box is ORed, since black adds nothing.
  struct Cell {
    int x = 0, y = 0, size = 0;  // the glow's box in the sheet
  };
  // Positions are the cell corner plus (200 - size) / 2. kLarge, in the cell at (200, 0), starts
  // at (220, 20).
  constexpr Cell kBig{0, 0, 200}, kLarge{220, 20, 160}, kMiddle{440, 40, 120}, kSmall{60, 260, 80},
      kTiny{280, 280, 40}, kGone{};
  for (const Cell& c : {kBig, kLarge, kMiddle, kSmall, kTiny}) {
    plat::StretchBlit(sheet, c.x, c.y, c.size, c.size, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
  // Phase to cell: large, smaller, small, gone, and back; phases past 10 show nothing.
  constexpr std::array<Cell, 11> kPhaseCells = {kGone,  kBig,   kLarge, kMiddle, kSmall, kTiny,
                                                kGone,  kTiny,  kSmall, kMiddle, kLarge};
  // The range check protects the array, since phases can run past its end.
  auto cell_of = [&](int phase) { return phase >= 1 && phase <= 10 ? kPhaseCells[size_t(phase)] : kGone; };
  struct Puff {
    ScenePoint at;
    int phase = 1;
  };
  constexpr int kPuffs = 100, kShown = 45;
  std::array<Puff, kPuffs> puffs;
  for (Puff& puff : puffs) {
    puff.at = {p.x - 100 + Random(200), p.y - 100 + Random(200)};
    puff.phase = 1 + Random(11);
  }
  RunPhase(18, FramePeriod::Ms110, [&](int) {
    RestoreFromSceneSave();
    for (int n = 0; n < kShown; ++n) {
      Puff& puff = puffs[size_t(n)];
      const Cell cell = cell_of(puff.phase);
      // Finds the glow's box inside its cell, so a puff keeps its centre whatever its size. kSmall
      // has inset 60, and its 80 px box starts 40 px before puff.at. kGone has size 0 and draws
      // nothing.
      const int inset = (kCellSide - cell.size) / 2;
      plat::Blit(Gfx.BackBuffer, puff.at.x - kCellSide / 2 + inset, puff.at.y - kCellSide / 2 + inset, cell.size,
                 cell.size, sheet, cell.x, cell.y, plat::SRCPAINT);
      // The normal cycle is 1 to 9, going from middle size straight back to full. Only 9 wraps: a
      // puff that starts at 10 is drawn once as kLarge, then counts on and stays hidden.
      puff.phase = puff.phase == 9 ? 1 : puff.phase + 1;
    }
  });
  Hold(800);
}

void PlayRayGun() {
  constexpr int kSheetCell = 200;
  DrawGlow(Gfx.LayerD, 5, 3, 2);
  plat::Bitmap& sheet = Gfx.LayerA;
  plat::FillPixels(sheet, 0, 0, kScreenWidth, kScreenHeight, 0);
  sheet.canvas.StretchMode = plat::COLORONCOLOR;
  struct Size {
    int size, x, y;
  };
  const Size sizes[] = {{200, 0, 0}, {150, 200, 0}, {100, 0, 200}, {50, 200, 200}};
  for (const Size& s : sizes) PlaceGlow(sheet, s.x + kSheetCell / 2, s.y + kSheetCell / 2, s.size);
  // White patch that supplies the 3 x 3 px sparks. It lies below the four glow cells, which end at
  // row 400.
  FillBox(sheet, 0, 400, 40, 440, plat::ColorRef(255, 255, 255));

  const ScenePoint a = ActorCentre(), t = EffectPoint();
  // The beam continues well past the target: one cell of distance, 40 px, becomes 640.
  ScenePoint e{a.x + 16 * (t.x - a.x), a.y + 16 * (t.y - a.y)};
  // With actor and target on the same spot there is no direction to extend, so the beam goes level
  // towards a side chosen by TargetSide.
  if (t.x == a.x && t.y == a.y) e.x = Game.Action.TargetSide == 0 ? 800 : -800;
  DrawBeamLayer(Gfx.LayerB, a, e, 80, 50);
  DrawBeamLayer(Gfx.LayerSheet, a, e, 70, 40);
  DrawBeamLayer(Gfx.WorkBitmap, a, e, 60, 20);

  // Sparks converge on the actor: each takes nine steps from A + 8d to A + d,
  // then hides; the first nine start part of the way in.
  struct Spark {
    ScenePoint d;
    int taken = 0;
  };
  constexpr int kSparks = 101, kPlaces = 8;
  std::array<Spark, kSparks> sparks;
  for (Spark& s : sparks) s.d = {-20 + Random(40), -20 + Random(40)};
  // Puts the first sparks in the middle of their flight, so the stream is already full at frame 0:
  // sparks 2 to 9 then show at steps 1 to 8.
  for (int n = 0; n < 9; ++n) sparks[size_t(n)].taken = 9 - n;
  auto glow_size = [](int j) {
    if (j <= 1) return 50;
    if (j <= 3) return 100;
    if (j <= 5) return 150;
    if (j <= 45) return 200;
    if (j <= 47) return 150;
    if (j <= 49) return 100;
    if (j <= 51) return 50;
    return 0;
  };
  // The beam opens slowly, with three frames each of the narrow and middle layers before the wide
  // one at 24. It closes in single frames at 41 and 42.
  auto beam_of = [](int j) -> const plat::Bitmap* {
    if (j >= 18 && j <= 20) return &Gfx.WorkBitmap;
    if ((j >= 21 && j <= 23) || j == 41) return &Gfx.LayerSheet;
    if (j >= 24 && j <= 40) return &Gfx.LayerB;
    if (j == 42) return &Gfx.WorkBitmap;
    return nullptr;
  };
  const uint32_t red = plat::ColorRef(255, 0, 0);
  plat::FillPixels(Gfx.LayerC, 0, 0, kScreenWidth, kScreenHeight, 0);
  RunPhase(54, FramePeriod::Ms80, [&](int j) {
    RestoreFromBackdrop();
    // A window of ten sparks that moves on by one each frame. Spark j + 9 enters at step 8, spark
    // j + 2 is at step 1, and the two before it have passed kPlaces and stay hidden.
    for (int n = j; n <= j + 9 && n < kSparks; ++n) {
      Spark& s = sparks[size_t(n)];
      ++s.taken;
      if (s.taken > kPlaces) continue;
      const int step = 9 - s.taken;
      plat::Blit(Gfx.BackBuffer, a.x + step * s.d.x, a.y + step * s.d.y, 3, 3, sheet, 0, 400, plat::SRCPAINT);
    }
    if (const int g = glow_size(j); g > 0) {
      for (const Size& s : sizes) {
        if (s.size != g) continue;
        // Picks the glow from the middle of its cell, where PlaceGlow put it. For 150 the source
        // starts at (225, 25).
        const int sx = s.x + (kSheetCell - g) / 2, sy = s.y + (kSheetCell - g) / 2;
        plat::Blit(Gfx.BackBuffer, a.x - g / 2, a.y - g / 2, g, g, sheet, sx, sy, plat::SRCPAINT);
      }
    }
    if (const plat::Bitmap* beam = beam_of(j)) {
      plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, *beam, 0, 0, plat::SRCPAINT);
    }
    if (j >= 24) {
      // LayerC is cleared only once before this phase, because the red disc just grows, from
      // radius 8 at j = 24 to 240 at j = 53.
      FillEllipse(Gfx.LayerC, t.x, t.y, 8 * (j - 23), red, 1.0);
      plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerC, 0, 0, plat::SRCPAINT);
    }
  });
  RunPhase(8, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // Now the disc shrinks, starting from the 240 where the last phase ended, so each frame needs
    // a clean layer.
    plat::FillPixels(Gfx.LayerC, 0, 0, kScreenWidth, kScreenHeight, 0);
    FillEllipse(Gfx.LayerC, t.x, t.y, 240 - 30 * i, red, 1.0);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerC, 0, 0, plat::SRCPAINT);
  });
  if (Quitting()) return;
  RestoreFromBackdrop();
  PresentBackBuffer();
}

void PlayShockWave() {
  // The wave sprite: an orange band with a rounded, brightening front.
  plat::Bitmap& work = Gfx.LayerB;
  plat::FillPixels(work, 0, 0, kScreenWidth, kScreenHeight, 0);
  FillBox(work, 50, 0, kScreenWidth - 1, 119, plat::ColorRef(255, 127, 31));
  auto wave_colour = [](int i) {
    // i = 64 would give 256, so it is capped. The result (255, 127, 31) equals the band's colour,
    // and the brightest discs merge into it.
    const int c = std::min(4 * i, 255);
    return plat::ColorRef(c, c / 2, c / 8);
  };
  for (int i = 0; i <= 64; ++i) FillEllipse(work, 30 + i, 90, 30, wave_colour(i), 1.0);
  for (int n = 64; n >= 0; --n) FillEllipse(work, 30 + n, 30, 30, wave_colour(n), 1.0);
  FillEllipse(work, 30, 30, 30, 0, 1.0);
  constexpr int kMirrored = 121;
  // Copies the rounded left end to the right and flips it there, so the band has matching ends.
  // Source and target columns do not overlap.
  plat::Blit(work, 230, 0, kMirrored, 120, work, 0, 0, plat::SRCCOPY);
  plat::MirrorRect(work, 230, 0, kMirrored, 120);
  constexpr int kWaveW = 200, kWaveH = 240;
  plat::Bitmap wave(kWaveW, kWaveH);
  // Squeezes the 350 x 120 px band into a sprite of 200 x 240 px. After this the work layer is
  // free for reuse in the final loop.
  plat::StretchBlit(wave, 0, 0, kWaveW, kWaveH, work, 0, 0, 350, 120, plat::SRCCOPY);

  constexpr int kSheetW = 300, kSheetH = 3000;
  plat::Bitmap& sheet = Gfx.LayerSheet;
  sheet.Resize(kSheetW, kSheetH);
  plat::FillPixels(sheet, 0, 0, kSheetW, kSheetH, 0);
  // Waves fill columns 50 to 249, leaving a 50 px margin on both sides that only sparks can reach.
  for (int k = 0; k < 15; ++k) plat::Blit(sheet, 50, kWaveH * k, kWaveW, kWaveH, wave, 0, 0, plat::SRCCOPY);
  DrawGlow(Gfx.LayerD, 5, 4, 3);
  plat::Bitmap sparks(300, 100);
  const int spark_sizes[] = {30, 50, 70};
  for (int n = 0; n < 3; ++n) PlaceGlow(sparks, 100 * n + 50, 50, spark_sizes[n]);
  for (int n = 0; n < 100; ++n) {
    const int which = Random(3);
    const int x = Random(200), y = Random(kSheetH);
    plat::Blit(sheet, x, y, 100, 100, sparks, 100 * which, 0, plat::SRCPAINT);
  }
  // A round window on the effect point, soft at its rim.
  const ScenePoint p = EffectPoint();
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  // Sixteen nested discs brighten from black at radius 150 to 240 at radius 135. Used with AND,
  // they let fewer colour bits through towards the rim.
  for (int m = 0; m < 16; ++m) FillEllipse(Gfx.LayerA, p.x, p.y, 150 - m, plat::ColorRef(16 * m, 16 * m, 16 * m), 1.0);
  // The strip is 300 px wide, so -130 centres it on the cell and it just holds the window of
  // radius 150.
  const int x = Battle.EffectCellX * kCell - 130;
  RunPhase(31, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    plat::FillPixels(work, 0, 0, kScreenWidth, kScreenHeight, 0);
    // Reading 70 px further down each frame makes the waves run up the screen. The last frame
    // reads from row 2100, so kSheetH must cover that plus a screen height.
    plat::Blit(work, x, 0, kSheetW, kScreenHeight, sheet, 0, 70 * i, plat::SRCCOPY);
    // The AND has to happen on the work layer before the OR onto the screen, or the waves would
    // show outside the round window.
    plat::Blit(work, x, 0, kSheetW, kScreenHeight, Gfx.LayerA, x, 0, plat::SRCAND);
    plat::Blit(Gfx.BackBuffer, x, 0, kSheetW, kScreenHeight, work, x, 0, plat::SRCPAINT);
  });
}

void PlayMegaHammer() {
  const ScenePoint a = ActorCentre(), p = EffectPoint();
  DrawGlow(Gfx.LayerB, 4, 4, 2);
  SwellGlow(11, FramePeriod::Ms80, Gfx.LayerB, a, 0, 10);
  if (!Hold(1000)) return;
  RunPhase(16, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // The glow rises 40 px per frame and is 600 px above the actor at the end.
    plat::Blit(Gfx.BackBuffer, a.x - 100, a.y - 40 * i - 100, kGlowSize, kGlowSize, Gfx.LayerB, 0, 0, plat::SRCPAINT);
  });
  if (!Hold(1700)) return;
  constexpr int kDome = 300;
  DrawDomeGlow(Gfx.LayerD, 5, 5, 3);
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  // The large dome goes into LayerA because LayerB still holds the small glow needed for the fall.
  plat::StretchBlit(Gfx.LayerA, 0, 0, kDome, kDome, Gfx.LayerD, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  // The small glow falls onto the effect point.
  const int fall_end = Battle.EffectCellY * kCell - 80;
  // Counts the 40 px steps from -200, just above the screen, to fall_end, both included. Row 5
  // gives fall_end 120 and 320 / 40 + 1 = 9 frames, the last one at 120. Targets above the start
  // get none.
  const int falls = fall_end < -200 ? 0 : (fall_end + 200) / 40 + 1;
  RunPhase(falls, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    plat::Blit(Gfx.BackBuffer, Battle.EffectCellX * kCell - 80, -200 + 40 * i, kGlowSize, kGlowSize, Gfx.LayerB, 0,
               0, plat::SRCPAINT);
  });
  RunPhase(10, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // The dome swells from 300 to 480 px around a centre 40 px below the effect point.
    DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, kDome, kDome, p.x, p.y + 40, 2 * (150 + 10 * i), plat::SRCPAINT);
  });
  if (Quitting()) return;
  Hold(1000);
}
