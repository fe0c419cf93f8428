#pragma once
// Textures and motions the whole-screen scenes share: streaked layers, row
// waves, glow sprites stretched from the glow ball.
#include <cstdint>
#include <functional>

#include "platform/bitmap.h"

// `layer` (600x440) filled with `ground`, then `count` horizontal streaks at
// random points, each `rows` high and 11..110 columns long, in the colour the
// rule gives (drawn before the streak's place); a streak running past the
// right edge goes on from the left one (`wrap_lead` columns further, for the
// scenes whose wrapped pieces run longer).
void DrawStreakLayer(plat::Bitmap& layer, uint32_t ground, int count, int rows, const std::function<uint32_t()>& colour,
                     int wrap_lead = 0);

// The horizontal shift of a wave row: cos(phase degrees x m) x amplitude,
// rounded.
int WaveShift(int phase, double m, double amplitude);

// The row phases of a wave: start, start + 1, ... with 360 followed by 0.
class WavePhase {
 public:
  explicit WavePhase(int start) : phase_(start) {}
  int Next() {
    if (phase_ >= 360) phase_ = -1;
    return ++phase_;
  }

 private:
  int phase_;
};

// The glow ball of the factors (aspect as DrawGlowBall takes it) drawn in
// `scratch`, then stretched to a size x size square at (x, y) of `target`,
// colour on colour, with `rop`.
void StretchGlow(plat::Bitmap& target, plat::Bitmap& scratch, double red, double green, double blue, double aspect,
                 int x, int y, int size, uint32_t rop);

// The screen `shift` pixels right, itself, `shift` pixels left, itself,
// `rounds` times, each frame copied straight to the form; BackBuffer is kept.
void ShakeScreen(int rounds, int shift);
// The same with the screen moved by (dx, dy) and then by (-dx, -dy).
void ShakeScreenBy(int rounds, int dx, int dy);
// The edge of a huge pale disc sweeping in from the left edge (or the right),
// 17 frames restored from the backdrop.
void SweepInPaleDisc(bool from_left);
// The backdrop greying up to white over 17 frames, then the screen white.
void WhitenScreen();
