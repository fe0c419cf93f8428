/*
 * Paints random streaks into a layer, turns a row's phase into a sideways shift, and stretches a
 * glow ball onto a target; the callers supply every bitmap.
 */
#include "effects/whole_screen/screen_textures.h"

#include <cmath>

#include "data/random.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

void DrawStreakLayer(plat::Bitmap& layer, uint32_t ground, int count, int rows, const std::function<uint32_t()>& colour,
                     int wrap_lead) {
  FillBox(layer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, ground);
  for (int i = 0; i < count; ++i) {
    const uint32_t c = colour();
    const int x = Random(kScreenWidth);
    const int y = Random(kScreenHeight);
    const int last = x + 10 + Random(100);
    FillBox(layer, x, y, std::min(last, kScreenWidth - 1), y + rows - 1, c);
    // With x 580 and last 640, the box above fills columns 580 to 599 and this one 0 to 40, plus
    // wrap_lead.
    if (last >= kScreenWidth) FillBox(layer, 0, y, last - kScreenWidth + wrap_lead, y + rows - 1, c);
  }
}

int WaveShift(int phase, double m, double amplitude) {
  constexpr double kPi = 3.14159;
  return int(std::lround(std::cos(phase * m * kPi / 180.0) * amplitude));
}

void StretchGlow(plat::Bitmap& target, plat::Bitmap& scratch, double red, double green, double blue, double aspect,
                 int x, int y, int size, uint32_t rop) {
  DrawGlowBall(scratch, red, green, blue, aspect);
  // The target's own stretch mode is put back afterwards, so later stretches onto it keep their
  // setting.
  const int mode = target.canvas.StretchMode;
  target.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(target, x, y, size, size, scratch, 0, 0, 200, 200, rop);
  target.canvas.StretchMode = mode;
}
