// The great waterfall "TOP008": a curtain of water pouring down a dark cliff.
// Its left 180 columns are the falling water that the waterfall scene scrolls
// down the effect cell's column, so the water repeats every 440 rows and
// joins itself when it wraps; right of it the cliff, a thin second fall and
// the spray rising from the pool.
#include <cmath>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

constexpr int kHeight = 440;
constexpr int kCurtainEdge = 250;  // the curtain's right edge, give or take its wave

// Streaks of falling water: bright foam ridges over deep blue, tall and thin.
uint32_t FallingWater(int x, int y, double brightness) {
  static const Ramp water(Rgb(16, 44, 110), Rgb(70, 150, 220), Rgb(235, 248, 255), 9);
  const double streak = Fbm(x * 2.4, y, 40, 808, 3, kHeight);
  const double ridge = 1.0 - std::fabs(Fbm(x * 2.4 + 97, y, 20, 818, 2, kHeight) * 2 - 1);
  return water.At((0.55 * streak + 0.45 * ridge * ridge) * brightness, x, y);
}

uint32_t CliffRock(int x, int y) {
  static const Ramp rock(Rgb(22, 20, 26), Rgb(70, 64, 66), Rgb(128, 120, 112), 7);
  static const Ramp moss(Rgb(18, 40, 22), Rgb(46, 90, 48), Rgb(96, 140, 80), 5);
  const double v = Fbm(x, y, 32, 828, 4);
  if (Fbm(x + 400, y, 48, 838, 2) > 0.62) return moss.At(v, x, y);
  return rock.At(v * 0.9 + (1.0 - double(y) / kHeight) * 0.1, x, y);
}

void DrawGreatWaterfall(plat::Bitmap& b) {
  for (int y = 0; y < kHeight; ++y) {
    const double wave = 14 * std::sin(y * 0.031) + 6 * std::sin(y * 0.11 + 1);
    const int edge = kCurtainEdge + int(wave);
    for (int x = 0; x < b.Width(); ++x) {
      uint32_t c;
      if (x < edge) {
        // The curtain thins and darkens towards its ragged edge.
        const double shade = x < 180 ? 1.0 : 1.0 - 0.45 * (x - 180) / double(edge - 180 + 1);
        c = FallingWater(x, y, shade);
      } else if (std::abs(x - 470 - int(wave / 2)) < 9) {
        c = FallingWater(x, y, 0.8);
      } else {
        c = CliffRock(x, y);
      }
      // Spray over the pool, off the water the scene takes.
      if (x >= 180 && y > 360) c = Mix(c, Rgb(230, 240, 250), (y - 360) / 110.0 * (0.6 + 0.4 * Fbm(x, y, 16, 848, 2)));
      PutPixel(b, x, y, NonBlack(c));
    }
  }
}

}  // namespace

void AddWaterfallPictures(Pictures& out) { out.push_back({"TOP008.jpg", 600, kHeight, DrawGreatWaterfall}); }

}  // namespace picgen
