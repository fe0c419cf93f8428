// Bands swept across the whole width: the flare band along the effect row and
// its mirror, its darkening negative, the storm of blue streaks and the
// white-hot blast.
#include <algorithm>
#include <cmath>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/whole_screen/screen_textures.h"
#include "engine/graphics/draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

// Builds wide bands of light or shade in off-screen bitmaps and moves them over the battle picture
// with raster operations, restoring the backdrop under each frame so nothing smears. The flare
// scenes draw streaks into LayerA, merge them with a gradient into a band in LayerB and a tail in
// WorkBitmap, and let SweepBand scroll these pieces past end to end. The storm and the blast
// compose one screen-wide layer and scroll it with wrapping. All share the same Gfx bitmaps as
// scratch space, so the building steps depend on their order.
constexpr int kBandRows = 200;
constexpr int kHead = 100;  // the head block's width
constexpr int kPassFrames = 10;

// The cast keeps only the low eight bits, so `v` must stay within 0 to 255; 300 would come out as
// 44.
uint32_t Grey(int v) { return plat::ColorRef(uint8_t(v), uint8_t(v), uint8_t(v)); }

void FillAll(plat::Bitmap& b, uint32_t color) { FillBox(b, 0, 0, b.Width() - 1, b.Height() - 1, color); }

void Combine(plat::Bitmap& target, int x, int y, int w, int h, const plat::Bitmap& source, int sx, int sy,
             uint32_t rop) {
  plat::Blit(target, x, y, w, h, source, sx, sy, rop);
}

// The flare band's pieces: the top and bottom halves of LayerB and WorkBitmap.
enum class Piece { None, BandTop, BandBottom, TailTop, TailBottom };

const plat::Bitmap* PieceSource(Piece p, int& sy) {
  sy = (p == Piece::BandBottom || p == Piece::TailBottom) ? kBandRows : 0;
  if (p == Piece::BandTop || p == Piece::BandBottom) return &Gfx.LayerB;
  if (p == Piece::TailTop || p == Piece::TailBottom) return &Gfx.WorkBitmap;
  return nullptr;
}

// Eight passes of ten frames: the band enters head first, runs across and
// leaves with its tail. `passes` cuts the sweep short; `skip` is a piece
// never drawn.
void SweepBand(bool mirrored, uint32_t rop, int passes, Piece skip) {
  using P = Piece;
  // Each trailing piece leads the next pass, which keeps the band unbroken when x falls from 540
  // back to 0. With eight entries a table, `passes` must not exceed 8.
  static constexpr Piece kLeading[] = {P::None, P::BandTop, P::BandBottom, P::BandBottom,
                                       P::BandBottom, P::TailTop, P::TailBottom, P::None};
  static constexpr Piece kTrailing[] = {P::BandTop, P::BandBottom, P::BandBottom, P::BandBottom,
                                        P::TailTop, P::TailBottom, P::None, P::None};
  // Centres the 200 rows on a 40-pixel cell row: EffectCellY 5 gives y 120 and a centre at 220.
  const int y = Battle.EffectCellY * 40 - 80;
  RunPhase(passes * kPassFrames, FramePeriod::Ms80, [&](int f) {
    const int pass = f / kPassFrames;
    // Frame 23 is pass 2 with x 180: unmirrored, the leading piece has slid 180 pixels right and
    // the last 180 columns of the trailing piece fill the gap on the left.
    const int x = 60 * (f % kPassFrames);
    RestoreFromBackdrop();
    int sy = 0;
    if (kLeading[pass] != skip) {
      if (const plat::Bitmap* lead = PieceSource(kLeading[pass], sy)) {
        if (mirrored) Combine(Gfx.BackBuffer, 0, y, kScreenWidth - x, kBandRows, *lead, x, sy, rop);
        else Combine(Gfx.BackBuffer, x, y, kScreenWidth - x, kBandRows, *lead, 0, sy, rop);
      }
    }
    if (kTrailing[pass] != skip) {
      if (const plat::Bitmap* trail = PieceSource(kTrailing[pass], sy)) {
        if (mirrored) Combine(Gfx.BackBuffer, kScreenWidth - x, y, x, kBandRows, *trail, 0, sy, rop);
        else Combine(Gfx.BackBuffer, 0, y, x, kBandRows, *trail, kScreenWidth - x, sy, rop);
      }
    }
  });
}

// The band's cross-section in SceneSave: rows i .. 200 - i in colour(i - 1),
// the first row in `first`.
template <typename Colour>
void BuildBandGradient(uint32_t first, Colour&& colour) {
  // Each box overwrites the inside of the one before, so rows i and 200 - i share a colour and
  // `colour` receives 0 to 99. Whatever SceneSave held is lost.
  plat::Bitmap& g = Gfx.SceneSave;
  for (int i = 0; i <= 100; ++i) FillBox(g, 0, i, kScreenWidth - 1, kBandRows - i, i == 0 ? first : colour(i - 1));
}

// `negative` goes with an unmirrored band: its head is cut from the glow's right half and its tail
// whitened from the left, whatever `mirrored` says.
struct FlareLook {
  bool mirrored;    // the head on the left (119)
  bool negative;    // the darkening band (184)
};

int HeadX(const FlareLook& look) { return look.mirrored ? 0 : kScreenWidth - kHead; }

// LayerB: the streaked band with its glowing head over the gradient above,
// the streaks under the whole gradient below.
void BuildBandLayer(const FlareLook& look) {
  plat::Bitmap& band = Gfx.LayerB;
  band.Resize(kScreenWidth, 2 * kBandRows);
  Combine(band, 0, 0, kScreenWidth, kBandRows, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  const int head = HeadX(look);
  // Clears the streaks under the head to the neutral colour of the operation that follows: white
  // for AND, black for OR.
  FillBox(band, head, 0, head + kHead - 1, kBandRows - 1, look.negative ? plat::kWhiteColor : plat::kBlackColor);
  // The head: half a glow, dark for the negative band.
  if (look.negative) {
    DrawGlowBallEx(Gfx.SceneSave, 2, 5, 4, 3, 1.0);
    Combine(band, head, 0, kHead, kBandRows, Gfx.SceneSave, 100, 0, plat::SRCAND);
  } else {
    DrawGlowBall(Gfx.SceneSave, 5, 4, 3, 1.0);
    Combine(band, head, 0, kHead, kBandRows, Gfx.SceneSave, look.mirrored ? 0 : 100, 0, plat::SRCPAINT);
  }
  // The gradient may overwrite SceneSave only now that the head's glow has been copied out. It
  // then stays there for BuildTailLayer.
  if (look.negative) {
    // Red falls fastest: k 20 gives (155, 175, 195), and from k 85 the colour is black, so the AND
    // darkens the middle rows most.
    BuildBandGradient(plat::kWhiteColor, [](int k) {
      return plat::ColorRef(uint8_t(std::max(0, 255 - 5 * k)), uint8_t(std::max(0, 255 - 4 * k)),
                            uint8_t(std::max(0, 255 - 3 * k)));
    });
  } else {
    // k 20 gives (100, 80, 60); from k 85 all channels are full, which makes the core white.
    BuildBandGradient(plat::kBlackColor, [](int k) {
      return plat::ColorRef(uint8_t(std::min(255, 5 * k)), uint8_t(std::min(255, 4 * k)),
                            uint8_t(std::min(255, 3 * k)));
    });
  }
  const int body_x = look.mirrored ? kHead : 0;
  Combine(band, body_x, 0, kScreenWidth - kHead, kBandRows, Gfx.SceneSave, body_x, 0, plat::SRCPAINT);
  // The lower half has no head, so SweepBand can repeat it over several passes with no break in
  // the gradient.
  Combine(band, 0, kBandRows, kScreenWidth, kBandRows, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  Combine(band, 0, kBandRows, kScreenWidth, kBandRows, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
}

// One run of a row of the gradient combined with a colour.
void RowRun(int row, int x0, int x1, uint32_t color, uint32_t rop) {
  // `x1` is exclusive. Callers may pass runs that overshoot the screen; they are cut here, and an
  // empty one is dropped.
  x0 = std::max(0, x0);
  x1 = std::min(kScreenWidth, x1);
  if (x1 <= x0) return;
  FillBox(Gfx.LayerC, 0, 0, x1 - x0 - 1, 0, color);
  Combine(Gfx.SceneSave, x0, row, x1 - x0, 1, Gfx.LayerC, 0, 0, rop);
}

// WorkBitmap: the band's ragged, fading tail.
void BuildTailLayer(const FlareLook& look) {
  plat::Bitmap& tail = Gfx.WorkBitmap;
  tail.Resize(kScreenWidth, 2 * kBandRows);
  Combine(tail, 0, 0, kScreenWidth, kBandRows, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  // Frays the gradient that BuildBandLayer left in SceneSave, so it must run after it. A random
  // length for each row makes the edge ragged.
  for (int l = 0; l <= kBandRows; ++l) {
    if (look.negative) {
      // The negative tail fades to white, because white leaves the screen unchanged under the
      // sweep's AND.
      RowRun(l, 0, 200 + Random(400), Grey(127), plat::SRCPAINT);
      RowRun(l, 0, Random(400), plat::kWhiteColor, plat::SRCPAINT);
    } else if (look.mirrored) {
      // ANDing with 127 clears each channel's top bit, so 255 becomes 127 and 200 becomes 72; the
      // black run then removes the gradient altogether.
      RowRun(l, Random(400), kScreenWidth, Grey(127), plat::SRCAND);
      const int black = 300 + Random(300);
      RowRun(l, black, black + 300, plat::kBlackColor, plat::SRCAND);
    } else {
      RowRun(l, 0, 200 + Random(400), Grey(127), plat::SRCAND);
      RowRun(l, 0, Random(300), plat::kBlackColor, plat::SRCAND);
    }
  }
  Combine(tail, 0, 0, kScreenWidth, kBandRows, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
  if (look.negative) return;
  // The lower half fades out towards the tail.
  Combine(tail, 0, kBandRows, kScreenWidth, kBandRows, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  plat::Bitmap& ramp = Gfx.LayerC;
  FillAll(ramp, plat::kWhiteColor);
  for (int i = 0; i <= 127; ++i) {
    if (look.mirrored) FillBox(ramp, 598 - 4 * i, 0, 599 - 4 * i, kBandRows - 1, Grey(i));
    else FillBox(ramp, 4 * i, 0, 4 * i + 3, kBandRows - 1, Grey(i));
  }
  // The mask works on bits, not as a multiplication: a streak of grey 75 becomes 11 under grey 63
  // but 64 under grey 64.
  Combine(tail, 0, kBandRows, kScreenWidth, kBandRows, ramp, 0, 0, plat::SRCAND);
}

void BuildFlareBand(const FlareLook& look) {
  // Both builders copy these streaks from LayerA, so they come first.
  DrawStreakLayer(Gfx.LayerA, plat::kBlackColor, 301, 1, [] { return Grey(75); });
  BuildBandLayer(look);
  BuildTailLayer(look);
}

// Nonzero puts the glow field's centre at x -200 instead of 800, and also picks the scroll
// direction in the storm and the blast.
bool EnemySide() { return Game.Action.TargetSide != 0; }

// The 19 discs of a glow field centred off the screen's edge on the side the
// scene comes from.
template <typename Colour>
void BuildGlowField(plat::Bitmap& layer, Colour&& colour) {
  FillAll(layer, plat::kBlackColor);
  // Radii shrink from 800 to 656, so the largest disc must come first; each later one leaves an
  // 8-pixel ring of the last visible.
  for (int i = 0; i <= 18; ++i)
    FillEllipse(layer, EnemySide() ? -200 : 800, 220, 8 * (100 - i), i == 0 ? plat::kBlackColor : colour(i - 1), 1.0);
}

}  // namespace

void PlaySuperFlare() {
  BuildFlareBand({false, false});
  SweepBand(false, plat::SRCPAINT, 8, Piece::None);
}

void PlaySuperFlareReverse() {
  BuildFlareBand({true, false});
  SweepBand(true, plat::SRCPAINT, 8, Piece::None);
}

void PlayInvertStreakSweep() {
  RunPhase(16, FramePeriod::Ms80, [](int i) {
    RestoreFromBackdrop();
    // The grey reaches 240, whose XOR flips the upper four bits: 200 becomes 56, almost its
    // negative.
    FillAll(Gfx.LayerA, Grey(16 * i));
    Combine(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCINVERT);
  });
  // The sweep restores from SceneBackdrop, so the inverted picture has to be stored there first.
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  BuildFlareBand({false, true});
  // BuildTailLayer draws no lower half for the negative look, hence the skipped piece. Pass 6 then
  // shows the backdrop alone.
  SweepBand(false, plat::SRCAND, 7, Piece::TailBottom);
}

void PlaySaintStorm() {
  plat::Bitmap& storm = Gfx.LayerA;
  DrawStreakLayer(storm, plat::ColorRef(0, 0, 255), 301, 2, [] { return plat::ColorRef(0, 200, 255); });
  const int y = EffectPoint().y;
  plat::Bitmap& mask = Gfx.LayerB;
  FillAll(mask, plat::kBlackColor);
  // Rows y + k and y - k share one grey, full up to k 18, 150 at k 60 and 0 at k 120. Skipped
  // pairs stay black and cut gaps into the streaks.
  for (int k = 0; k <= 120; ++k) {
    if (Random(100) <= 50) continue;
    const uint32_t grey = Grey(std::min(255, int(std::lround(300 - 2.5 * k))));
    FillBox(mask, 0, y + k, kScreenWidth - 1, y + k, grey);
    FillBox(mask, 0, y - k, kScreenWidth - 1, y - k, grey);
  }
  Combine(storm, 0, 0, kScreenWidth, kScreenHeight, mask, 0, 0, plat::SRCAND);
  plat::Bitmap& sparks = Gfx.LayerSheet;
  FillAll(sparks, plat::kBlackColor);
  for (int i = 1; i <= 6; ++i) {
    const int size = 5 * i;
    StretchGlow(sparks, Gfx.WorkBitmap, 3, 4, 5, 1, 100 * i - 50 - size / 2, 50 - size / 2, size, plat::SRCPAINT);
  }
  // Added after the mask, so the sparks keep their full brightness.
  for (int i = 0; i < 80; ++i) {
    const int sx = Random(570) - 35;
    const int sy = Random(60) + y - 80;
    Combine(storm, sx, sy, 100, 100, sparks, 100 * Random(5), 0, plat::SRCPAINT);
  }
  RunPhase(41, FramePeriod::Ms80, [&storm](int f) {
    RestoreFromBackdrop();
    DrawWrappedScroll(Gfx.BackBuffer, 0, kScreenHeight, storm, 0, 50 * f % kScreenWidth, !EnemySide(),
                      plat::SRCPAINT);
  });
  WaitMs(500);
}

void PlayMegaFlareBuster() {
  plat::Bitmap& ramp = Gfx.LayerB;
  FillAll(ramp, plat::kBlackColor);
  // The ramp falls from 254 at column 0 to black at 127, and climbs again from column 173, giving
  // a streak that is darkest in its middle.
  for (int c = 0; c <= 127; ++c) {
    plat::FillPixels(ramp, c, 0, 1, 1, plat::PixelRGB(2 * (127 - c), 2 * (127 - c), 2 * (127 - c)));
    plat::FillPixels(ramp, 300 - c, 0, 1, 1, plat::PixelRGB(2 * (127 - c), 2 * (127 - c), 2 * (127 - c)));
  }
  plat::Bitmap& streaks = Gfx.LayerA;
  FillAll(streaks, plat::kWhiteColor);
  for (int i = 0; i < 201; ++i) {
    const int x = Random(kScreenWidth);
    const int y = Random(kScreenHeight);
    Combine(streaks, x, y, 300, 1, ramp, 0, 0, plat::SRCAND);
    // Carries the part beyond the right edge round to column 0, so the layer scrolls without a
    // seam: on a 600-pixel screen, x 500 leaves 200 pixels to draw from ramp column 100.
    if (x + 300 > kScreenWidth) Combine(streaks, 0, y, x + 300 - kScreenWidth, 1, ramp, kScreenWidth - x, 0, plat::SRCAND);
  }
  plat::Bitmap& vignette = Gfx.LayerSheet;
  FillAll(vignette, plat::kWhiteColor);
  for (int i = 0; i <= 127; ++i) {
    FillBox(vignette, 0, i, kScreenWidth - 1, i, Grey(2 * i));
    FillBox(vignette, 0, 440 - i, kScreenWidth - 1, 440 - i, Grey(2 * i));
  }
  Combine(streaks, 0, 0, kScreenWidth, kScreenHeight, vignette, 0, 0, plat::SRCAND);
  // LayerB held the streak ramp until here, so the glow can replace it only once the streaks are
  // finished.
  BuildGlowField(Gfx.LayerB, [](int k) { return plat::ColorRef(uint8_t(8 * k), uint8_t(6 * k), uint8_t(5 * k)); });
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  int white = 0;
  RunPhase(89, FramePeriod::Ms80, [&](int k) {
    const int s = 100 * k % kScreenWidth;
    // At k 0 the band has no rows and is not drawn; k 1 gives 20 rows on a 440-row screen, and
    // from k 22 it is full height.
    const int n = std::max(0, 220 - 10 * k);
    RestoreFromBackdrop();
    // SRCPAINT adds the layer as it is, while MERGEPAINT ORs in its inverse, so there the dark
    // streaks are what lights the screen.
    if (EnemySide()) {
      DrawWrappedScroll(Gfx.BackBuffer, 0, kScreenHeight, streaks, 0, s, false, plat::SRCPAINT);
    } else if (kScreenHeight - 2 * n > 0) {
      // The band opens from the middle row outwards.
      DrawWrappedScroll(Gfx.BackBuffer, n, kScreenHeight - 2 * n, streaks, n, s, true, plat::MERGEPAINT);
    }
    if (k >= 53) {
      // The greys build up in SceneBackdrop by OR, faster than `white` itself: once it reaches
      // 128, at k 84, every channel is at least 252. Each step shows from the next restore on.
      white = std::min(255, white + 4);
      FillAll(Gfx.LayerC, Grey(white));
      Combine(Gfx.SceneBackdrop, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerC, 0, 0, plat::SRCPAINT);
    }
    // The glow slides in from beyond the right edge and comes to rest at x 40, which 800 - 20 * k
    // reaches at k 38.
    Combine(Gfx.BackBuffer, k < 39 ? 800 - 20 * k : 40, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0,
            plat::SRCPAINT);
  });
  WaitMs(2000);
}
