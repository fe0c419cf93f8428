// Scenes that play at one place: the effect point, the acting unit, or the
// party on the field view. A size s centred on a point puts the sprite's
// s x s box with its top-left corner s div 2 up and left of the point.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/ports.h"
#include "effects/scene_frame.h"
#include "effects/unit_hits/hit_sprites.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

// Cell coordinates times kCell give the cell's top-left pixel and a further 20 its centre, so
// column 5 starts at 200 and is centred on 220.
constexpr int kCell = 40;

// A glow at size s (from its 200x200 square in `layer`) centred on p, ORed.
void OrGlow(const plat::Bitmap& layer, ScenePoint p, int size) {
  // ORing leaves the screen as it is wherever the source is black, so the square in `layer` must
  // be black around its disc.
  DrawSized(Gfx.BackBuffer, layer, 0, 0, kGlowSize, kGlowSize, p.x, p.y, size, plat::SRCPAINT);
}

// The whole screen filled with `color` on LayerA, ORed over `base`.
void ShowOver(const plat::Bitmap& base, uint32_t color) {
  CopyScreen(Gfx.BackBuffer, base);
  Flash(Gfx.LayerA, color);
}

}  // namespace

void PlaySelfDestructRing() {
  const ScenePoint a = ActorCentre();
  RunPhase(16, FramePeriod::Ms80, [&](int i) {
    const int s = 20 * i;
    RestoreFromBackdrop();
    plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
    // Discs go from widest to narrowest, each covering the middle of the last, so only thin rims
    // of the darker greys stay visible. At i = 1 the radii are 20, 18, 16, 14 and 13, and the
    // inside keeps grey 220.
    const std::array<std::pair<int, int>, 5> rims = {{{0, 100}, {2, 150}, {4, 200}, {6, 240}, {7, 220}}};
    for (const auto& [inset, grey] : rims) {
      // At i = 0 every inset but the first would give a negative radius.
      if (s - inset >= 0) FillEllipse(Gfx.LayerA, a.x, a.y, s - inset, plat::ColorRef(grey, grey, grey), 1.0);
    }
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  Hold(800);
}

void PlaySpiritShot() {
  plat::Bitmap& ball = Gfx.WorkBitmap;
  plat::FillPixels(ball, 0, 0, kScreenWidth, kScreenHeight, 0);
  FillEllipse(ball, 100, 100, 99, plat::ColorRef(0, 0, 255), 1.0);
  // One pixel smaller than the blue disc, so blue survives only as a thin rim.
  FillEllipse(ball, 100, 100, 98, plat::ColorRef(200, 200, 255), 1.0);
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  const ScenePoint c{Battle.EffectCellX * kCell + 20, Battle.EffectCellY * kCell + 21};
  RunPhase(9, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    DrawSized(Gfx.BackBuffer, ball, 0, 0, kGlowSize, kGlowSize, c.x, c.y, 60 + 32 * i, plat::SRCPAINT);
  });
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  // A horizontal beam with pointed ends, 23 px longer each way every frame.
  const int top = Battle.EffectCellY * kCell + 20;
  const uint32_t white = plat::PixelRGB(255, 255, 255);
  // Nothing is restored between frames because each row only grows and covers its previous length.
  // At i = 0 the rows are 1, 9, 13, 9 and 1 px long, which gives the points. By i = 23 the middle
  // row reaches 535 px to each side.
  RunPhase(24, FramePeriod::Ms80, [&](int i) {
    const int w = 23 * i;
    const int widths[] = {w, w + 4, w + 6, w + 4, w};
    for (int row = 0; row < 5; ++row) {
      plat::FillPixels(Gfx.BackBuffer, c.x - widths[row], top + row, 2 * widths[row] + 1, 1, white);
    }
  });
  if (!NextFrame(FramePeriod::Ms80)) return;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, white);
  PresentBackBuffer();
  Hold(160);
}

void PlayCampHealing() {
  constexpr int kSheetHeight = 400;
  BuildHealingSizeSheet(kSheetHeight);
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  RunPhase(12, FramePeriod::Ms65, [](int frame) {
    const int i = frame + 1, size = 10 * i;
    RestoreFromSceneSave();
    // PartyLast is an index, not a count, so the loop includes it. Members without a sprite place
    // are skipped.
    for (int m = 0; m <= Game.PartyLast; ++m) {
      const auto place = effects_ports::MemberSpritePlace(m);
      if (!place) continue;
      // The offset shrinks by half of what the size gains, which keeps the sprite centred on the
      // member's cell. At i = 12 a 120 px sprite starts 40 px before the place and ends 80 px
      // after it, still centred on + 20.
      DrawHealingSize(Gfx.BackBuffer, place->first + 20 - 5 * i, place->second + 20 - 5 * i, size);
    }
  });
  Hold(300);
}

void PlayHeartPulse() {
  const ScenePoint a = ActorCentre();
  ResetFrameClock();
  // Three beats, each smaller and darker than the last: they start at radius 60, 40 and 20 with
  // red 255, 215 and 175. Within a beat the radius drops by 6 and red by 16 per frame, so the
  // first beat takes ten frames, down to radius 6.
  for (int k = 3; k >= 1; --k) {
    int red = 40 * k + 135;
    for (int r = 20 * k; r > 0; r -= 6) {
      RestoreFromBackdrop();
      // The disc shrinks, so without this clear the larger disc of the previous frame would still
      // show around it.
      plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
      FillEllipse(Gfx.LayerA, a.x, a.y, r, plat::ColorRef(red, 0, 0), 1.0);
      plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
      if (!NextFrame(FramePeriod::Ms80)) return;
      red = std::max(red - 16, 0);
    }
    // One frame of bare backdrop separates the beats.
    RestoreFromBackdrop();
    if (!NextFrame(FramePeriod::Ms80)) return;
  }
  Hold(300);
}

void PlayDeathPillar() {
  LoadPicture("MAGIC05");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  RunPhase(11, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // The top edge sinks by the same 20 px that the height loses, so the foot stays 120 px below
    // the cell's top edge. The pillar goes from 400 px high to 200 at i = 10. Starting 80 px left
    // of the cell centres the 200 px width on it.
    plat::StretchBlit(Gfx.BackBuffer, Battle.EffectCellX * kCell - 80, Battle.EffectCellY * kCell + 20 * i - 280,
                      kGlowSize, 400 - 20 * i, picture, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
  });
  if (!Hold(500)) return;
  Flash(Gfx.LayerA, plat::ColorRef(255, 0, 0));
  if (!Hold(160)) return;
  Hold(500);
}

void PlayNuclearBursts() {
  const ScenePoint p = EffectPoint();
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  FillEllipse(Gfx.LayerA, 100, 100, 99, plat::ColorRef(0, 0, 255), 1.0);
  // The disc grows from 60 to 300 px without a restore, since each size covers the one before.
  RunPhase(7, FramePeriod::Ms80, [&](int i) { OrGlow(Gfx.LayerA, p, 2 * (30 + 20 * i)); });
  DrawNuclearRing(Gfx.LayerB);
  // Must follow the swell: every burst starts again from this picture with the full-size disc on
  // it.
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  ResetFrameClock();
  for (int burst = 0; burst < 7; ++burst) {
    RestoreFromSceneSave();
    const int x = p.x - 150 + Random(300);
    const int y = p.y - 150 + Random(300);
    const int e = Random(40);
    // Six frames per burst, h rising by 6 from e + 10 to e + 40. The restore sits outside this
    // loop, so the rings of one burst pile up and vanish together when the next begins.
    for (int h = e + 10; h <= e + 40; h += 6) {
      DrawScaledRing(Gfx.BackBuffer, Gfx.LayerB, 0, 0, x, y, 2 * h, plat::SRCPAINT);
      if (!NextFrame(FramePeriod::Ms80)) return;
    }
  }
  Hold(500);
}

void PlaySleepGlowDissolve() {
  const ScenePoint p = EffectPoint();
  plat::Bitmap& glow = Gfx.LayerA;
  DrawRadialGlow(glow, [](int i) {
    // 2.55 maps i = 100 to 255, the top of a colour channel.
    const int a = int(std::lrint(2.55 * i));
    return DiscColour{a, 0, a};
  });
  SwellGlow(9, FramePeriod::Ms80, glow, p, 0, 20);
  if (!Hold(800)) return;
  // The glow frays into streaks while it shrinks to nothing.
  constexpr int kRows = kGlowSize + 1;
  RunPhase(9, FramePeriod::Ms130, [&](int i) {
    const int n = 160 - 20 * i, d = 4 * i;
    RestoreFromBackdrop();
    // Shifted rows do not cover the same pixels each time, so the streaks of the last frame have
    // to be wiped first.
    plat::FillPixels(Gfx.WorkBitmap, 0, 0, kScreenWidth, kScreenHeight, 0);
    for (int row = 0; row < kRows; ++row) {
      // The jitter range d widens by 4 px per frame while the drawn size 2 * n falls from 320 to
      // 0. At i = 8, d is 32 and a row moves up to about 16 px either way.
      const int shift = Random(d) - d / 2;
      plat::Blit(Gfx.WorkBitmap, shift, row, kRows, 1, glow, 0, row, plat::SRCCOPY);
    }
    DrawSized(Gfx.BackBuffer, Gfx.WorkBitmap, 0, 0, kGlowSize, kGlowSize, p.x, p.y, 2 * n, plat::SRCPAINT);
  });
}

void PlayMeteorDot() {
  constexpr int kDot = 40;
  const int greys[] = {0, 0, 50, 100, 150, 200};
  DrawCircleSprite(Gfx.LayerA, 0, 0, kDot, {}, 0);
  for (int n = 0; n < 6; ++n) {
    // Radii run from 6 down to 1. The two widest discs are black and the inner four brighten from
    // 50 to 200 towards the centre.
    FillEllipse(Gfx.LayerA, 20, 20, 6 - n, plat::ColorRef(greys[n], greys[n], greys[n]), 1.0);
  }
  const int x = Battle.EffectCellX * kCell;
  const int end = Battle.EffectCellY * kCell + 20;
  ResetFrameClock();
  // `y` is the sprite's top edge, so the dot itself is 20 px lower. The fall takes 8 * EffectCellY
  // + 4 frames, for example 28 for row 3.
  for (int y = 0; y < end; y += 5) {
    RestoreFromBackdrop();
    plat::Blit(Gfx.BackBuffer, x, y, kDot, kDot, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    if (!NextFrame(FramePeriod::Ms65)) return;
  }
  Hold(1400);
}

void PlaySparkleCircle() {
  // Keeps the untouched screen, because the yellow flashes below are drawn onto the back buffer.
  // It is put back afterwards and also passed to the sparkle drawing.
  CopyScreen(Gfx.LayerSheet, Gfx.BackBuffer);
  // Each value contains all the bits of the one before, so ORing them in turn only brightens.
  for (int step : {63, 127, 255}) {
    Flash(Gfx.LayerA, plat::ColorRef(step, step, 0));
    if (!Hold(100)) return;
  }
  CopyScreen(Gfx.BackBuffer, Gfx.LayerSheet);
  BuildSparkleTexture();
  const ScenePoint p = EffectPoint();
  RunPhase(37, FramePeriod::Ms80, [&](int frame) {
    DrawSparklesThrough(Gfx.LayerSheet, 6 * frame, [&](plat::Bitmap& mask) {
      FillEllipse(mask, p.x, p.y, 220, plat::ColorRef(255, 255, 255), 1.0);
    });
  });
  Hold(500);
}

void PlayConvergingGlow(int variant) {
  // Every variant other than 1 is yellow.
  const bool red = variant == 1;
  const ScenePoint p = EffectPoint();
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  FillEllipse(Gfx.LayerA, 100, 100, 99, red ? plat::ColorRef(127, 0, 0) : plat::ColorRef(127, 127, 0), 1.0);
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  RunPhase(12, FramePeriod::Ms80, [&](int i) { OrGlow(Gfx.LayerA, p, 2 * (80 + 10 * i)); });
  // The full-size glow becomes part of the backdrop, so the restores below bring it back under the
  // particles.
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);

  // Particles fly in from all sides and shrink as they reach the point.
  struct Particle {
    ScenePoint start, step;
    int k = 1;
  };
  constexpr int kParticles = 100;
  std::array<Particle, kParticles> particles;
  for (Particle& q : particles) {
    q.start = {p.x - 200 + Random(400), p.y - 200 + Random(400)};
    // Integer division drops the remainder, so a particle can stop up to 9 px short on each axis:
    // a distance of 157 gives steps of 15 and ends at 150.
    q.step = {(p.x - q.start.x) / 10, (p.y - q.start.y) / 10};
  }
  DrawRadialGlow(Gfx.LayerB, [red](int i) { return DiscColour{4 * i, red ? 3 * i : 4 * i, 2 * i}; });
  constexpr int kSteps = 10, kBiggest = 140;
  RunPhase(32, FramePeriod::Ms80, [&](int frame) {
    const int f = frame + 1;
    RestoreFromBackdrop();
    // The first frame starts particles 0 and 1, and each later frame adds one more. A particle is
    // finished once k passes kSteps.
    for (int n = 0; n <= f && n < kParticles; ++n) {
      Particle& q = particles[size_t(n)];
      if (q.k > kSteps) continue;
      const int size = kBiggest / q.k;
      // The 7 is half the final size, 140 / 10 = 14, so a particle is centred on its path only at
      // its last step. Larger ones extend right and down from it.
      const int x = q.start.x + q.k * q.step.x - 7, y = q.start.y + q.k * q.step.y - 7;
      plat::StretchBlit(Gfx.BackBuffer, x, y, size, size, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCPAINT);
      ++q.k;
    }
  });
  RestoreFromBackdrop();
  PresentBackBuffer();
  ResetFrameClock();
  for (int c : {0, 64, 128, 192}) {
    // Each level starts from a fresh backdrop. ORed on top of each other, 64 and 128 would already
    // give 192 at the third step.
    ShowOver(Gfx.SceneBackdrop, red ? plat::ColorRef(c, 0, 0) : plat::ColorRef(c, c, 0));
    if (!Hold(125)) return;
  }
  Hold(800);
}
