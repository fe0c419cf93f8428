// Storms over the whole screen: red rain over a swaying picture, the dragon's
// serpentine column of scales, a flood of bubbles and a travelling tornado.
#include <array>
#include <vector>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/whole_screen/screen_textures.h"
#include "effects/whole_screen/storms.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/canvas_shapes.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr int kCell = 100;

void FillAll(plat::Bitmap& b, uint32_t color) { FillBox(b, 0, 0, b.Width() - 1, b.Height() - 1, color); }

bool FollowsEnemySide() { return Game.Action.TargetSide != 0; }

// --- blood rain ---

struct Drop {
  int x, kind, speed, y;
};

// Higher kinds fall faster but start further up: kind 0 moves 20 a frame from at most 649 above
// the top, kind 2 moves 60 from at most 2599. That is 44 frames at worst to reach row 0, within
// the 61 PlayBloodRain runs.
std::vector<Drop> MakeDrops() {
  static constexpr std::array<int, 3> kLead = {50, 100, 200};
  static constexpr std::array<int, 3> kSpread = {600, 1600, 2400};
  std::vector<Drop> drops(200);
  for (Drop& d : drops) {
    d.x = Random(kScreenWidth);
    d.kind = Random(3);
    d.speed = 20 + 20 * d.kind;
    d.y = -(kLead[size_t(d.kind)] + Random(kSpread[size_t(d.kind)]));
  }
  return drops;
}

// Each row of the backdrop, shifted by the wave.
void SwayBackdrop(int start_phase) {
  // A row shifts by up to 80 columns, and the strip it uncovers at the edge would otherwise keep
  // the previous frame's pixels.
  FillAll(Gfx.BackBuffer, kBlack);
  WavePhase phase(start_phase);
  for (int i = 0; i < kScreenHeight; ++i) {
    // The factor 3 gives one wave every 120 rows. Next() steps before it returns, so row 0 uses
    // start_phase + 1; at the wrap 360 and 0 give the same shift, so the wave does not jump.
    const int shift = WaveShift(phase.Next(), 3, 80);
    plat::Blit(Gfx.BackBuffer, shift, i, kScreenWidth, 1, Gfx.SceneBackdrop, 0, i, plat::SRCCOPY);
  }
}

// --- dragon's lair ---

struct Spark {
  int x, y, frame;
};

void BuildScaleTexture() {
  plat::Bitmap& texture = Gfx.LayerSheet;
  texture.Resize(1000, kScreenHeight);
  FillAll(texture, kBlack);
  LoadPictureResource("Magic14.jpg");
  for (int x = 0; x < texture.Width(); x += 80)
    plat::Blit(texture, x, 0, 80, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  Gfx.WorkBitmap = texture;
  // Shifts of 220 up and 220 down together cover all 440 rows, so the overlay still joins top to
  // bottom when scrolled. The last 40 or 60 columns miss it, but PlayDragonsLair reads only
  // columns 0 to 799 of the 1000.
  for (const auto& [dx, dy] : {std::pair{-40, -220}, {-40, 220}, {-60, -220}, {-60, 220}})
    plat::Blit(texture, dx, dy, texture.Width(), texture.Height(), Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
}

void BuildSparkSheet(plat::Bitmap& scratch) {
  struct Place {
    int x, y, size;
  };
  // Each glow sits in the middle of its 100-pixel cell: 210 + 80 / 2 is 250, the centre of the
  // third. The spark swells to 80 there, then shrinks to 10.
  static constexpr std::array<Place, 7> kFrames = {
      {{30, 30, 40}, {120, 20, 60}, {210, 10, 80}, {320, 20, 60}, {430, 30, 40}, {540, 40, 20}, {645, 45, 10}}};
  Gfx.LayerC.Resize(900, kCell);
  FillAll(Gfx.LayerC, kBlack);
  for (const Place& p : kFrames) StretchGlow(Gfx.LayerC, scratch, 0.5, 3, 5, 1, p.x, p.y, p.size, plat::SRCPAINT);
}

std::vector<Spark> MakeSparks() {
  std::vector<Spark> sparks(200);
  for (size_t i = 0; i < sparks.size(); ++i) {
    const int x = Random(200) + Battle.EffectCellX * 40 - 130;
    const int y = Random(80) + Battle.EffectCellY * 40 - 40;
    // The first eight start partway through their life, so the opening frame already shows mixed
    // ages: spark 2 starts on the last picture, 6, while sparks 0 and 1 are past the end and stay
    // undrawn.
    sparks[i] = {x, y, i < 8 ? 8 - int(i) : 0};
  }
  return sparks;
}

constexpr int kSparkFrames = 7;

// --- aqua storm ---

struct Bubble {
  int x, y, cell, speed;
  bool active = true;
};

void BuildBubbleSheet(plat::Bitmap& scratch) {
  plat::Bitmap& sheet = Gfx.LayerB;
  FillAll(sheet, kBlack);
  sheet.canvas.PenColor = plat::ColorRef(0, 0, 255);
  sheet.canvas.PenWidth = 1;
  // Only the rims are wanted, so the ellipses must not be filled. The glows are then ORed round
  // the same centres, which keeps the rims visible.
  sheet.canvas.BrushStyle = plat::BrushStyle::Clear;
  struct Rim {
    int cx, r;
  };
  for (const Rim rim : {Rim{100, 80}, Rim{300, 40}, Rim{500, 20}})
    plat::Ellipse(sheet, rim.cx - rim.r, 100 - rim.r, rim.cx + rim.r, 100 + rim.r);
  sheet.canvas.BrushStyle = plat::BrushStyle::Solid;
  StretchGlow(sheet, scratch, 2, 3, 4, 1, 0, 0, 200, plat::SRCPAINT);
  StretchGlow(sheet, scratch, 2, 3, 4, 1, 250, 50, 100, plat::SRCPAINT);
  StretchGlow(sheet, scratch, 2, 3, 4, 1, 475, 75, 50, plat::SRCPAINT);
}

std::vector<Bubble> MakeBubbles() {
  std::vector<Bubble> bubbles(100);
  for (Bubble& b : bubbles) {
    const int l = Random(20);
    // Faster bubbles start further right. The extra 24 * l is used up after 24 frames, when the
    // faster ones begin to overtake.
    b.x = 600 + Random(800) + 24 * l;
    b.y = 20 + Random(220);
    b.cell = Random(2);
    b.speed = 30 + l;
  }
  return bubbles;
}

// --- big tornado ---

void BuildFunnel() {
  plat::Bitmap& funnel = Gfx.LayerA;
  FillAll(funnel, kBlack);
  // Row 2a runs from a to 420 - a, so row 200 spans 100 to 320 and row 420 is the point. Larger a
  // would widen again, but ComposeBigTornadoFrame stops at row 420. Odd rows are dimmer and 12
  // columns to the right.
  for (int a = 0; a <= 419; ++a) {
    DrawLine(funnel, a, 2 * a, 420 - a, 2 * a, plat::ColorRef(0, 160, 255));
    DrawLine(funnel, a + 12, 2 * a + 1, 432 - a, 2 * a + 1, plat::ColorRef(0, 80, 160));
  }
  plat::Bitmap& dashes = Gfx.LayerB;
  FillAll(dashes, kBlack);
  for (int i = 0; i < 3000; ++i) {
    const int v = Random(255);
    const int x = Random(380);
    const int y = Random(420);
    // Dense at the top, thinning towards the point.
    if (Random(420) >= y) FillBox(dashes, x, y, x + 16, y + 2, plat::ColorRef(uint8_t(v), uint8_t(v), uint8_t(v)));
  }
  // The AND keeps the funnel only where a dash lies; the black gaps let the backdrop through when
  // the funnel is ORed on.
  plat::Blit(funnel, 0, 0, kScreenWidth, kScreenHeight, dashes, 0, 0, plat::SRCAND);
}

// The streak layer ORed over the screen, scrolled with the side the scene follows.
void ScrollStreaks(const plat::Bitmap& streaks, int s) {
  DrawWrappedScroll(Gfx.BackBuffer, 0, kScreenHeight, streaks, 0, s, !FollowsEnemySide(), plat::SRCPAINT);
}

}  // namespace

void PlayBloodRain() {
  Gfx.LayerSheet.Resize(900, kCell);
  FillAll(Gfx.LayerSheet, kBlack);
  for (const auto& [x, y, size] : {std::array{40, 40, 20}, {125, 25, 50}, {210, 10, 80}})
    StretchGlow(Gfx.LayerSheet, Gfx.WorkBitmap, 2, 1, 1, 6, x, y, size, plat::SRCCOPY);
  std::vector<Drop> drops = MakeDrops();
  RunPhase(61, FramePeriod::Ms80, [&drops](int f) {
    SwayBackdrop(8 * f % 360);
    // Only the first hundred drops ever fall.
    for (size_t i = 0; i < 100; ++i) {
      Drop& d = drops[i];
      d.y += d.speed;
      plat::Blit(Gfx.BackBuffer, d.x, d.y, kCell, kCell, Gfx.LayerSheet, kCell * d.kind, 0, plat::SRCPAINT);
    }
  });
}

void PlayDragonsLair() {
  BuildScaleTexture();
  // This has to follow BuildScaleTexture, which still needs WorkBitmap; the glow balls overwrite
  // it.
  BuildSparkSheet(Gfx.WorkBitmap);
  std::vector<Spark> sparks = MakeSparks();
  const bool enemy_side = FollowsEnemySide();
  const int row_start = enemy_side ? 80 : 350;
  const int offset = enemy_side ? -440 : 240;
  int scroll = 439;
  RunPhase(61, FramePeriod::Ms80, [&](int f) {
    RestoreFromBackdrop();
    for (int j = 0; j < kScreenHeight; ++j) {
      // The phase is not wrapped at 360, because with 0.734 a full wave takes about 490 rows and a
      // wrap would break the column. On the enemy side row 0 gets a shift of about 228, so x is
      // about -212.
      const int x = offset + WaveShift(j + row_start, 0.734, 440);
      plat::Blit(Gfx.BackBuffer, x, j, 800, 1, Gfx.LayerSheet, 0, (scroll + j) % kScreenHeight, plat::SRCPAINT);
    }
    // The window of ten moves on by one spark a frame. From spark 9 on, each gets ten steps: seven
    // drawn, then three without a picture.
    for (size_t i = size_t(f); i < size_t(f) + 10 && i < sparks.size(); ++i) {
      Spark& s = sparks[i];
      if (s.frame < kSparkFrames)
        plat::Blit(Gfx.BackBuffer, s.x, s.y, kCell, kCell, Gfx.LayerC, kCell * s.frame, 0, plat::SRCPAINT);
      s.y -= 20;
      ++s.frame;
    }
    // A smaller scroll moves the scales down the screen. It runs 439, 409 and so on to 19, then
    // starts again, while the modulo keeps the source row within 0 to 439.
    scroll -= 30;
    if (scroll < 0) scroll = 439;
  });
}

void PlayAquaStorm() {
  plat::Bitmap& screen = Gfx.BackBuffer;
  FillAll(Gfx.LayerA, plat::ColorRef(0, 0, 255));
  plat::Blit(screen, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCAND);
  PresentBackBuffer();
  // Saved after the AND with blue, so each frame's restore brings back the tinted scene and not
  // the original colours.
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, plat::SRCCOPY);
  BuildBubbleSheet(Gfx.WorkBitmap);
  std::vector<Bubble> bubbles = MakeBubbles();
  bubbles.resize(16);  // the rest never rise
  ResetFrameClock();
  // Every bubble moves left at least 30 px a frame, so the flood drains.
  for (bool any = true; any && !Quitting();) {
    RestoreFromSceneSave();
    any = false;
    for (Bubble& b : bubbles) {
      if (!b.active) continue;
      // Set even when this step retires the last bubble, so one more frame follows that shows the
      // scene without bubbles.
      any = true;
      plat::Blit(screen, b.x, b.y, 200, 200, Gfx.LayerB, 200 * b.cell, 0, plat::SRCPAINT);
      b.x -= b.speed;
      if (b.x < -200) b.active = false;
    }
    ShowFrame(FramePeriod::Ms80);
  }
  WaitMs(700);
}

// Call this once before composing frames, which read the funnel from LayerA and the streaks from
// LayerB. BuildFunnel uses LayerB for its dashes, so the streaks must come second. Their ground is
// dark blue, not black, so the OR tints the whole screen.
void PrepareBigTornado() {
  BuildFunnel();
  DrawStreakLayer(Gfx.LayerB, plat::ColorRef(0, 0, 80), 301, 2, [] {
    const int g = Random(255);
    return plat::ColorRef(0, uint8_t(g / 2), uint8_t(g));
  });
}

void ComposeBigTornadoFrame(int f) {
  const int x = 600 - 16 * f;
  const int lift = -f;
  RestoreFromBackdrop();
  // Starting 8 phases further each frame makes the bends climb the funnel while it drifts 16
  // columns left and rises one row.
  WavePhase phase(8 * f % 360);
  for (int i = 0; i <= 420; ++i) {
    const int shift = WaveShift(phase.Next(), 1, 40);
    plat::Blit(Gfx.BackBuffer, x + shift, i + lift, kScreenWidth, 1, Gfx.LayerA, 0, i, plat::SRCPAINT);
  }
  ScrollStreaks(Gfx.LayerB, 50 * f % kScreenWidth);
}

void PlayBigTornado() {
  PrepareBigTornado();
  RunPhase(63, FramePeriod::Ms80, ComposeBigTornadoFrame);
}
