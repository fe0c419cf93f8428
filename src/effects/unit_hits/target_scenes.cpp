// Scenes that draw once on every unit the action hits: the ice shards and
// wall, the beam on three fixed points, the healing rings, the mutual kill's
// stretched mark and the overdrive's sparkle burst.
#include <array>
#include <cmath>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/ports.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

using plat::ColorRef;

// The freezer's shards: each flies along its own ten-point trail into the
// sprite centre, drawing the crystal cell of its counter.
struct Shard {
  // Top-left corners for the crystal cell, from the far end at index 0 to the unit's centre at 9.
  std::array<ScenePoint, 10> trail;
  // Picks both the trail point and the cell of the strip; above 9 the flight is over.
  int counter = 0;
};
constexpr int kShardsPerUnit = 25;
constexpr int kCrystalCell = 100;

std::vector<Shard> ShardsFor(const UnitBox& unit) {
  std::vector<Shard> shards(kShardsPerUnit);
  for (int n = 0; n < kShardsPerUnit; ++n) {
    const int dx = Random(80) - 40;
    const int dy = Random(80) - 40;
    Shard& s = shards[size_t(n)];
    s.trail[9] = {unit.centre_x - kCrystalCell / 2, unit.centre_y - kCrystalCell / 2};
    // Built backwards from the end, each point one step (dx, dy) further out, so the shard moves
    // evenly: dx = 20 puts its start 180 px to the right of the centre.
    for (int k = 9; k > 0; --k) s.trail[size_t(k - 1)] = {s.trail[size_t(k)].x + dx, s.trail[size_t(k)].y + dy};
    // The first ten are already under way, so the shards arrive one by one.
    s.counter = n < 10 ? 9 - n : 0;
  }
  return shards;
}

// Overwrites LayerA, so it has to run after the opening glow is done with that bitmap.
void BuildCrystalStrip() {
  DrawGlow(Gfx.LayerA, 2, 2, 2);
  SizeAndFill(Gfx.LayerSheet, 10 * kCrystalCell, kCrystalCell, 0);
  for (int k = 0; k < 10; ++k) {
    // The glow in cell k is 100 - 10 * k px across, 100 down to 10, so a shard shrinks as its
    // counter carries it inwards.
    DrawStretchedGlow(Gfx.LayerSheet, Gfx.LayerA, kCrystalCell * k + kCrystalCell / 2, kCrystalCell / 2, 100 - 10 * k,
                      plat::SRCCOPY);
  }
}

// Seven crystal pictures stacked in a column, the left half mirrored onto the
// right: a 270-px wall centred on x 299.
void BuildIceWall() {
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  Gfx.LayerA.canvas.StretchMode = plat::COLORONCOLOR;
  // Pictures 300 px high at steps of 100 overlap their neighbours by 200, and together they cover
  // y -200 to 700 without a gap.
  for (int i = 0; i <= 6; ++i) {
    plat::StretchBlit(Gfx.LayerA, 165, 400 - 100 * i, 200, 300, Gfx.WorkBitmap, 0, 0, 200, 200, plat::SRCPAINT);
  }
  plat::Blit(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  // Column e goes to 599 - e, so 165..299 reappear as 434..300. The source is the copy in LayerB
  // because e = 300 reads column 300, which e = 299 has just overwritten in LayerA.
  for (int e = 0; e <= 300; ++e) plat::Blit(Gfx.LayerA, 599 - e, 0, 1, kScreenHeight, Gfx.LayerB, e, 0, plat::SRCCOPY);
}

void WhiteFrame() {
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, plat::kWhitePixel);
  PresentBackBuffer();
}

}  // namespace

void PlayFreezer() {
  LoadPictureResource("Magic08.jpg");
  DrawGlow(Gfx.LayerA, 1, 1, 1);
  SwellGlow(8, FramePeriod::Ms80, Gfx.LayerA, EffectPoint(), 60, 20);
  if (Quitting()) return;
  // The swollen glow becomes part of the picture over which the shards fly.
  KeepFrameAsBackdrop();

  BuildCrystalStrip();
  std::vector<std::vector<Shard>> units;
  ForEachHitSlot([&](const UnitBox& unit) { units.push_back(ShardsFor(unit)); });
  if (!Hold(800)) return;
  RunPhase(25, FramePeriod::Ms135, [&](int f) {
    RestoreFromBackdrop();
    for (std::vector<Shard>& shards : units) {
      // Up to ten shards fly at once. At frame f shard n has counter 9 - (n - f), so shard f
      // reaches the centre while shard f + 9 sets out: shard 12 starts at frame 3 and lands at
      // frame 12. Frame 24 lands the last one.
      for (int n = f; n < f + 10 && n < kShardsPerUnit; ++n) {
        Shard& s = shards[size_t(n)];
        if (s.counter <= 9) {
          const ScenePoint at = s.trail[size_t(s.counter)];
          plat::Blit(Gfx.BackBuffer, at.x, at.y, kCrystalCell, kCrystalCell, Gfx.LayerSheet, kCrystalCell * s.counter,
                     0, plat::SRCPAINT);
        }
        ++s.counter;
      }
    }
  });
  if (Quitting()) return;

  // Needs the crystal picture loaded at the start still in WorkBitmap, and takes over LayerA and
  // LayerB.
  BuildIceWall();
  WhiteFrame();
  RestoreFromBackdrop();
  // In LayerA the wall is centred near x 300, the middle of 40-px column 7 (7 * 40 + 20).
  // Subtracting 280 therefore moves it onto the column of EffectCellX.
  plat::Blit(Gfx.BackBuffer, Battle.EffectCellX * 40 - 280, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0,
             plat::SRCPAINT);
  PresentBackBuffer();
  if (!Hold(1200)) return;
  WhiteFrame();
}

namespace {

// The three fixed points the beam strikes, and the battle state that says so.
void AimAtTheThreeFixedPoints() {
  const int lift = effects_ports::SpriteLift();
  Game.Action.TargetSide = 0;
  constexpr std::array<std::array<int, 2>, 3> kPlaces = {{{280, 200}, {240, 160}, {320, 120}}};
  // The scene finds its points through these flags and rectangles, so they must be set before any
  // drawing. The writes stay in the battle state afterwards, and slots from 3 on keep their flags.
  for (int s = 0; s < 3; ++s) {
    Battle.HitFlags[size_t(s)] = 1;
    SetSlotRect(s, kPlaces[size_t(s)][0], kPlaces[size_t(s)][1] - lift, 40, 40);
  }
  // Column 7 has its middle at x 300, like the first place (280 + 20); the closing bolts take
  // their position from it.
  Battle.EffectCellX = 7;
}

// The plasma picture mirrored beside itself: a 400x60 strip in WorkBitmap.
void BuildBeamStrip() {
  LoadPictureResource("Magic11.jpg");
  // The picture is moved out first, because WorkBitmap itself is resized and becomes the strip.
  plat::Bitmap picture(200, 60);
  plat::Blit(picture, 0, 0, 200, 60, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  Gfx.WorkBitmap.Resize(400, 60);
  plat::Blit(Gfx.WorkBitmap, 0, 0, 200, 60, picture, 0, 0, plat::SRCCOPY);
  plat::MirrorRect(Gfx.WorkBitmap, 0, 0, 200, 60);
  plat::Blit(Gfx.WorkBitmap, 200, 0, 200, 60, picture, 0, 0, plat::SRCCOPY);
}

void BuildImpactGlow() {
  plat::FillPixels(Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, 0);
  for (int i = 0; i <= 98; i += 2) {
    // The colour lags one step behind the radius, so the discs of radius 100 and 98 are both
    // black. i = 12 gives v = 10 and (25, 40, 60); the innermost, v = 96, is (240, 255, 255).
    const int v = i - 2;
    const uint32_t colour =
        i == 0 ? 0 : ColorRef(std::max(0, int(std::lround(2.5 * v))), std::min(255, 4 * v), std::min(255, 6 * v));
    FillDisc(Gfx.LayerA, 100 - i, colour);
  }
}

// Frame f of the beam keeps every 16th, 8th, 4th, then 2nd row; the last all.
void BuildBeamFrame(int f) {
  SizeAndFill(Gfx.LayerSheet, 800, 120, 0);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  // Stretched anew from WorkBitmap each frame, which brings back the rows blanked for the frame
  // before. The strip must stay there until the beam is complete.
  plat::StretchBlit(Gfx.LayerSheet, 0, 0, 800, 120, Gfx.WorkBitmap, 0, 0, 400, 60, plat::SRCCOPY);
  if (f >= 4) return;
  const int kept = 16 >> f;
  for (int y = 0; y < 120; ++y) {
    if (y % kept != 0) plat::FillPixels(Gfx.LayerSheet, 0, y, 800, 1, 0);
  }
}

}  // namespace

void PlayFixedBeamAttack() {
  AimAtTheThreeFixedPoints();
  BuildBeamStrip();
  BuildImpactGlow();
  ForEachHitSlot([](const UnitBox& u) {
    plat::Blit(Gfx.BackBuffer, u.centre_x - 100, u.centre_y - 100, kGlowSize, kGlowSize, Gfx.LayerA, 0, 0,
               plat::SRCPAINT);
  });
  PresentBackBuffer();
  KeepFrameInSceneSave();
  RunPhase(5, FramePeriod::Ms90, [](int f) {
    BuildBeamFrame(f);
    ForEachHitSlot([](const UnitBox& u) {
      // ORed without a restore: the rows of one frame are among those of the next, so the beam
      // fills in.
      plat::Blit(Gfx.BackBuffer, u.centre_x - 400, u.centre_y - 46, 800, 120, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
    });
  });
  if (!Hold(1200)) return;
  // Saved with the beams complete, as the picture to which the flash returns.
  KeepFrameInSceneSave();

  RunPhase(4, FramePeriod::Ms80, [](int i) {
    // Frames 0 and 1 tint on top of each other. From frame 2 on the saved picture is put back
    // first, so frame 2 shows a faint tint and frame 3 none.
    if (i == 0) CombineColour(Gfx.BackBuffer, ColorRef(63, 63, 0), plat::SRCPAINT);
    if (i == 1) CombineColour(Gfx.BackBuffer, ColorRef(255, 255, 0), plat::SRCPAINT);
    if (i >= 2) RestoreFromSceneSave();
    if (i == 2) CombineColour(Gfx.BackBuffer, ColorRef(63, 63, 0), plat::SRCPAINT);
  });
  if (Quitting()) return;

  LoadPictureResource("Magic07.jpg");
  SizeAndFill(Gfx.LayerSheet, 399, 600, 0);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  // The 133x200 source is enlarged exactly three times to 399x600, once, so the bolts below are
  // plain copies.
  plat::StretchBlit(Gfx.LayerSheet, 0, 0, 399, 600, Gfx.WorkBitmap, 0, 0, 133, 200, plat::SRCCOPY);
  RunPhase(5, FramePeriod::Ms160, [](int) {
    const int x = Random(100) + Battle.EffectCellX * 40 - 230;
    const int y = -Random(200);
    plat::Blit(Gfx.BackBuffer, x, y, 399, 600, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
  });
  if (!Hold(800)) return;
  KeepAsLastingPicture();
}

void PlayLifeBooster() {
  KeepFrameInSceneSave();
  DrawGlowBall(Gfx.LayerA, 1, 3, 0, 0.3);
  SwellGlow(14, FramePeriod::Ms80, Gfx.LayerA, EffectPoint(), 1, 20, true);
  if (!Hold(800)) return;
  // Saved after the glow, so the discs below are drawn over a picture that includes it.
  KeepFrameInSceneSave();
  RunPhase(23, FramePeriod::Ms80, [](int i) {
    // The radius grows from 20 to 174, inside the 400-px square, while green fades from 255 to 13
    // with red at half of it. The restore leaves one disc on view at a time.
    const int r = 20 + 7 * i;
    const int c = std::max(0, 255 - 11 * i);
    RestoreFromSceneSave();
    plat::FillPixels(Gfx.LayerA, 0, 0, 400, 400, 0);
    FillEllipse(Gfx.LayerA, 200, 200, r, ColorRef(c / 2, c, 0), 1.0);
    ForEachHitSlot([](const UnitBox& u) {
      plat::Blit(Gfx.BackBuffer, u.centre_x - 200, u.centre_y - 200, 400, 400, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    });
  });
  Hold(1200);
}

void PlayMutualKill() {
  LoadPicture("Magic05");
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    // Inverted by MERGEPAINT, this adds 16 * i of red and no green or blue. The frames pile up:
    // 16, 32 and 64 have joined to 112 by i = 4, and the later ones add no new bits.
    const int n = 255 - 16 * i;
    CombineColour(Gfx.BackBuffer, ColorRef(n, 255, 255), plat::MERGEPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();
  if (!Hold(1000)) return;
  RunPhase(26, FramePeriod::Ms80, [](int i) {
    // From 200x200 to zero width and 700 high at i = 25: the mark is drawn out into a line. Past i
    // = 20 its ends fall outside the 600-px sheet.
    const int w = 200 - 8 * i;
    const int h = 200 + 20 * i;
    // Cleared each frame, or the sides of the wider mark before would remain beside the narrower
    // one.
    SizeAndFill(Gfx.LayerSheet, 200, 600, 0);
    StretchCentred(Gfx.LayerSheet, 100, 300, w, h, Gfx.WorkBitmap, 0, 0, 200, 200, plat::SRCCOPY);
    RestoreFromSceneSave();
    // Both sides: the skill takes its user down with the target.
    for (int s = 0; s < kBattleSlotCount; ++s) {
      if (Battle.HitFlags[size_t(s)] != 1) continue;
      const UnitBox u = UnitBoxOf(s);
      plat::Blit(Gfx.BackBuffer, u.centre_x - 100, u.centre_y - 300, 200, 600, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
    }
  });
  Hold(800);
}

namespace {

constexpr int kSparkleCell = 50;

// Twenty 50-px cells: five growing white sparkles, five fading large ones,
// then ten black cells.
void BuildSparkleStrip() {
  // The cells left black let a counter run past the last sparkle, since ORing them changes
  // nothing.
  SizeAndFill(Gfx.LayerSheet, 20 * kSparkleCell, kSparkleCell, 0);
  constexpr std::array<double, 5> kFading = {2.2, 1.9, 1.4, 1.0, 0.7};
  for (int k = 0; k < 10; ++k) {
    const double factor = k < 5 ? 3.0 : kFading[size_t(k - 5)];
    // Half the width: 8 to 40 px across for the growing sparkles and 48 for the fading ones, so
    // all fit the 50-px cell.
    const int r = k < 5 ? 4 * (k + 1) : 24;
    DrawGlow(Gfx.LayerA, factor, factor, factor);
    DrawStretchedGlow(Gfx.LayerSheet, Gfx.LayerA, kSparkleCell * k + kSparkleCell / 2, kSparkleCell / 2, 2 * r,
                      plat::SRCCOPY);
  }
}

// Eight copies of a sparkle cell round a point: the four diagonals at
// (+-d, +-d) and the four axes at distance a.
void DrawSparkleStar(int cx, int cy, int cell, int d, int a) {
  // PlayOverdrive passes a = 1.5 * d, close to the diagonals' distance of 1.41 * d, so the eight
  // copies lie almost on a circle.
  const std::array<ScenePoint, 8> offsets = {
      {{-d, -d}, {d, -d}, {-d, d}, {d, d}, {0, -a}, {0, a}, {-a, 0}, {a, 0}}};
  for (const ScenePoint& o : offsets) {
    plat::Blit(Gfx.BackBuffer, cx + o.x - kSparkleCell / 2, cy + o.y - kSparkleCell / 2, kSparkleCell, kSparkleCell,
               Gfx.LayerSheet, kSparkleCell * cell, 0, plat::SRCPAINT);
  }
}

}  // namespace

void PlayOverdrive() {
  DrawGlow(Gfx.LayerA, 1, 0, 1);
  SwellGlow(7, FramePeriod::Ms80, Gfx.LayerA, EffectPoint(), 100, 16);
  if (Quitting()) return;
  BuildSparkleStrip();
  if (!Hold(200)) return;
  KeepFrameInSceneSave();
  RunPhase(15, FramePeriod::Ms90, [](int i) {
    const int j = i - 3;
    const int d = 12 * i;
    RestoreFromSceneSave();
    ForEachHitSlot([&](const UnitBox& u) {
      // The leading star shows cell i and moves out 12 px a frame along each diagonal axis: at i =
      // 6, cell 6 at d = 72.
      DrawSparkleStar(u.centre_x, u.centre_y, j + 3, d, d * 3 / 2);
      // A second star follows from frame 4, three cells behind and slower: i = 6 gives j = 3, cell
      // 3 at d = 30. From i = 13 both stars use black cells, which leaves the saved picture on
      // view.
      if (j > 0) DrawSparkleStar(u.centre_x, u.centre_y, j, 10 * j, 15 * j);
    });
  });
  Hold(800);
}
