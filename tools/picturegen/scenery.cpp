// Whole-screen pictures: the title, the menu backdrop, the battle grounds and
// story backdrops "LOW", the overlay pictures "TOP", the field maps "Firld"
// and the event pictures "Qen". Painted landscapes: skies, clouds, ranges of
// hills, seas with their reflections, a few things standing in them.
#include <cmath>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"
#include "platform/font.h"
#include "shell/message_boxes.h"

namespace picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// Cave and Hall are painted by Interior; the others share the sky and horizon layers of Paint.
// Snow has no drawing code of its own and differs only through the colours SceneOf gives it.
enum class Ground { Meadow, Sea, Desert, Snow, Forest, Cave, Hall, Ruins };

// Scenes are built by position in a braced list, so reordering the fields would silently change
// what each value means.
struct Scene {
  // Outdoors far and near colour the two ranges of hills. Indoors far is the stone or rock, and
  // near the carpet or the crystals.
  uint32_t sky_top, sky_horizon, far, near, ground;
  Ground kind;
  double horizon;  // 0..1 of the height
  bool night;
  double sun_x;  // 0..1; the sun or the moon
  // Layers add their own offsets to the seed, such as 5 for clouds and 9 for land, so their noise
  // does not line up.
  uint32_t seed;
};

// Fills rows 0 to horizon - 1 and writes them without clipping, so horizon must not exceed the
// bitmap's height.
void Sky(plat::Bitmap& b, const Scene& s, int horizon) {
  const int w = b.Width();
  const Ramp sky(s.sky_top, Mix(s.sky_top, s.sky_horizon, 0.55), s.sky_horizon, 24);
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = double(y) / std::max(1, horizon);
      // The blend towards the horizon colour speeds up on the way down: halfway it has reached
      // only 0.4.
      double v = t * t * 0.4 + t * 0.6;
      // Scaling x down and y up stretches the clouds sideways: a 90 px cell covers 150 px across
      // and about 56 down.
      const double cloud = Fbm(x * 0.6, y * 1.6, 90, s.seed + 5, 4);
      // Noise below 0.55 is clear sky and cover is full from about 0.84, thinned by up to 40
      // percent towards the horizon.
      const double c = std::clamp((cloud - 0.55) * 3.5, 0.0, 1.0) * (1 - t * 0.4);
      uint32_t color = sky.At(v, x, y);
      if (c > 0) color = Mix(color, s.night ? Rgb(70, 80, 120) : Mix(Rgb(255, 250, 245), s.sky_horizon, 0.35), c * 0.85);
      b.Row(y)[x] = color;
    }
  // Stars come before the moon, so its disc and halo paint over them.
  if (s.night) {
    for (int i = 0; i < 260; ++i) {
      // HashUnit stays below 1, so x is less than w and the stars keep to the upper 85 percent of
      // the sky.
      const int x = int(HashUnit(i, 0, s.seed) * w), y = int(HashUnit(i, 1, s.seed) * horizon * 0.85);
      const double bright = HashUnit(i, 2, s.seed);
      b.Row(y)[x] = Mix(b.Row(y)[x], Rgb(255, 255, 230), 0.4 + bright * 0.6);
      // About 7 in 100 stars spread to the left, right and upper pixels; the tests keep those
      // inside the picture.
      if (bright > 0.93 && x > 0 && x + 1 < w && y > 0) {
        b.Row(y)[x - 1] = b.Row(y)[x + 1] = b.Row(y - 1)[x] = Mix(b.Row(y)[x], Rgb(255, 255, 230), 0.5);
      }
    }
  }
  // The sun or the moon with its halo.
  const double cx = s.sun_x * w, cy = horizon * (s.night ? 0.28 : 0.45), r = s.night ? 22 : 30;
  for (int y = std::max(0, int(cy - r * 4)); y < std::min(horizon, int(cy + r * 4)); ++y)
    for (int x = std::max(0, int(cx - r * 4)); x < std::min(w, int(cx + r * 4)); ++x) {
      // Distance is measured in radii. The halo starts at a mix of 0.38 at the rim and has faded
      // to 0.02 at 4 radii, where the loops end, so the edge of the square hardly shows.
      const double d = std::hypot(x - cx, y - cy) / r;
      if (d < 1) b.Row(y)[x] = s.night ? Mix(Rgb(250, 246, 220), Rgb(200, 200, 190), Fbm(x, y, 8, 3, 2) * 0.6) : Rgb(255, 250, 220);
      else b.Row(y)[x] = Mix(b.Row(y)[x], s.night ? Rgb(200, 210, 240) : Rgb(255, 240, 200), std::max(0.0, 0.5 - d * 0.12));
    }
}

// A range of hills or mountains: its ridge from noise, darker towards its foot.
void Range(plat::Bitmap& b, const Scene& s, int base_y, double height, double roughness, uint32_t color, uint32_t seed,
           int bottom) {
  // Each column is filled from its ridge down to bottom, over whatever was there, so farther
  // ranges must be drawn first.
  const Ramp r = RampOf(color, 0.6, 1.25, 12);
  for (int x = 0; x < b.Width(); ++x) {
    // Noise is sampled along the single line y = 0, one height per column. The ridge stays between
    // 0.35 and 1 times height above base_y, and roughness adds octaves: 5 for 1.0, 3 for 0.5.
    const double ridge = base_y - height * (0.35 + 0.65 * Fbm(x, 0, 160, seed, int(2 + roughness * 3)));
    for (int y = std::max(0, int(ridge)); y < std::min(bottom, b.Height()); ++y) {
      // The divisor is at least 1, for a ridge that meets or passes the bottom.
      const double depth = (y - ridge) / std::max(1.0, bottom - ridge);
      const double face = Fbm(x, y, 30, seed + 1, 3);
      b.Row(y)[x] = r.At(0.7 - depth * 0.5 + (face - 0.5) * 0.35 * roughness, x, y);
    }
  }
  (void)s;
}

void Sea(plat::Bitmap& b, const Scene& s, int horizon) {
  const Ramp sea(Shade(s.ground, 0.45), s.ground, Mix(s.ground, s.sky_horizon, 0.6), 16);
  for (int y = horizon; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const double t = double(y - horizon) / std::max(1, b.Height() - horizon);
      // The waves lengthen towards the viewer: about 42 px at the horizon, where the factor is
      // 0.15, and about 126 px at the bottom, where it is 0.05.
      const double wave = std::sin(x * (0.05 + 0.1 * (1 - t)) + y * 0.9 + Fbm(x, y, 40, s.seed, 2) * 6);
      double v = 0.8 - t * 0.55 + wave * 0.08 * (0.3 + t);
      // The sun's path glittering on the water.
      const double path = std::abs(x - s.sun_x * b.Width()) / (30 + t * 120);
      b.Row(y)[x] = sea.At(v, x, y);
      // Glitter appears only on the higher parts of waves, within a path that widens from 30 px
      // either side of the sun at the horizon to almost 150 at the bottom.
      if (path < 1 && wave > 0.4) b.Row(y)[x] = Mix(b.Row(y)[x], Rgb(250, 246, 220), 0.7 * (1 - path));
    }
}

void Land(plat::Bitmap& b, const Scene& s, int horizon) {
  const Ramp g = RampOf(s.ground, 0.5, 1.3, 14);
  for (int y = horizon; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const double t = double(y - horizon) / std::max(1, b.Height() - horizon);
      // Patches are flattened by the 2.5 on y, and their cell grows from 24 px at the horizon to
      // nearly 84 at the bottom, which gives the ground depth.
      const double n = Fbm(x, y * 2.5, 60 * (0.4 + t), s.seed + 9, 4);
      double v = 0.75 - t * 0.35 + (n - 0.5) * 0.45;
      if (s.kind == Ground::Desert) v += 0.12 * std::sin(x * 0.02 + y * 0.15 + n * 4);
      b.Row(y)[x] = g.At(v, x, y);
    }
  if (s.kind == Ground::Meadow || s.kind == Ground::Forest) {  // trees on the slopes
    const int count = s.kind == Ground::Forest ? 70 : 14;
    for (int i = 0; i < count; ++i) {
      const double t = HashUnit(i, 3, s.seed);
      // Squaring t crowds the trees towards the horizon, where they are also smaller. For t = 0.5
      // the tree stands 22.5 percent of the way down, plus 4 px, with size 21.
      const double y = horizon + t * t * (b.Height() - horizon) * 0.9 + 4;
      const double x = HashUnit(i, 4, s.seed) * b.Width();
      const double size = 6 + t * 30;
      const Ramp leaf = RampOf(Mix(s.near, Rgb(40, 90, 40), 0.5), 0.45, 1.3, 8);
      // The shadow is the ground's own colour at 0.7 strength, read before trunk and crown go on.
      // The row is clamped because y can pass the bottom when the land is shallow.
      FillEllipse(b, x + size * 0.3, y + size * 0.9, size * 0.8, size * 0.2, NonBlack(Shade(b.Row(std::min(b.Height() - 1, int(y)))[int(x) % b.Width()], 0.7)));
      FillRect(b, int(x - size * 0.08), int(y), int(size * 0.16) + 1, int(size * 0.9), NonBlack(Rgb(80, 56, 36)));
      // The crown follows the trunk and hides its upper part: it reaches down to y + 0.6 * size,
      // the trunk to about y + 0.9 * size.
      ShadeEllipse(b, x, y - size * 0.1, size * 0.55, size * 0.7, [&](int px, int py) {
        const double dx = (px - x) / (size * 0.55), dy = (py - y + size * 0.1) / (size * 0.7);
        // Halving the pixel position gives 2x2 blocks one random tone, so the leaves look clumped
        // instead of grainy.
        return leaf.At(0.65 - dx * 0.3 - dy * 0.3 + (HashUnit(px / 2, py / 2, i) - 0.5) * 0.3, px, py);
      });
    }
  }
}

// Inside: a vaulted hall of stone, or a cave of rock; lit from the middle.
void Interior(plat::Bitmap& b, const Scene& s) {
  const int w = b.Width(), h = b.Height();
  const Ramp stone = RampOf(s.far, 0.3, 1.3, 16);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Light is 1 a little above the centre and drops below 0 in the lower corners; At clamps
      // whatever falls out of range.
      const double light = 1 - std::hypot((x - w * 0.5) / w, (y - h * 0.45) / h) * 1.6;
      double v = 0.25 + light * 0.55;
      if (s.kind == Ground::Cave) {
        const double n = Fbm(x, y, 50, s.seed, 5);
        v += (n - 0.5) * 0.6;
      } else {
        // Stones are 48 by 24 with every other course shifted by half a stone. The pair (col, row)
        // seeds the tone, so a stone has one shade throughout.
        const int row = y / 24, col = (x + (row % 2) * 24) / 48;
        if (y % 24 == 0 || (x + (row % 2) * 24) % 48 == 0) v -= 0.25;
        v += (HashUnit(col, row, s.seed) - 0.5) * 0.12;
        // The value is assigned, not added, so below 62 percent of the height the wall pattern
        // gives way to a checker of 40 by 20 tiles.
        if (y > h * 0.62) v = 0.2 + light * 0.4 + ((x / 40 + (y - int(h * 0.62)) / 20) % 2) * 0.08;  // the floor
      }
      b.Row(y)[x] = stone.At(v, x, y);
    }
  if (s.kind == Ground::Hall) {  // pillars, and a red carpet down the middle
    const Ramp pillar = RampOf(Mix(s.far, kWhite, 0.2), 0.4, 1.3, 10);
    for (int i = 0; i < 4; ++i) {
      // The four pillars stand at 12, 37, 62 and 87 percent of the width. They run on to 72
      // percent of the height, so their feet rest on the floor that begins at 62.
      const int px = int(w * (0.12 + 0.25 * i));
      for (int y = 0; y < int(h * 0.72); ++y)
        for (int x = px - 18; x < px + 18; ++x)
          if (x >= 0 && x < w) b.Row(y)[x] = pillar.At(0.8 - std::abs(x - px + 6) / 24.0, x, y);
    }
    const Ramp carpet = RampOf(s.near, 0.4, 1.3, 10);
    for (int y = int(h * 0.62); y < h; ++y) {
      const double t = (y - h * 0.62) / (h * 0.38);
      // The carpet widens from 60 px at the back to almost 240 at the front. These spans are not
      // clipped, so a hall needs a picture at least 240 px wide.
      for (int x = int(w * 0.5 - 30 - t * 90); x < int(w * 0.5 + 30 + t * 90); ++x) b.Row(y)[x] = carpet.At(0.4 + t * 0.3, x, y);
    }
  } else {  // a cave: the floor, rock teeth from above and below, glowing crystals
    const Ramp rock = RampOf(s.far, 0.35, 1.2, 12);
    for (int y = int(h * 0.66); y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double t = (y - h * 0.66) / (h * 0.34);
        b.Row(y)[x] = rock.At(0.55 - t * 0.3 + (Fbm(x, y * 3, 40, s.seed + 2, 3) - 0.5) * 0.5, x, y);
      }
    for (int i = 0; i < 22; ++i) {
      // Even teeth hang from the top edge, odd ones rise from a root in the lower 30 percent.
      const bool hanging = i % 2 == 0;
      const double x = HashUnit(i, 5, s.seed) * w, len = 30 + HashUnit(i, 6, s.seed) * (hanging ? 110 : 70);
      const double half = 8 + HashUnit(i, 7, s.seed) * 18, root = hanging ? 0 : h * (0.7 + HashUnit(i, 8, s.seed) * 0.3);
      const double tip = hanging ? len : root - len;
      for (int y = int(std::min(root, tip)); y < int(std::max(root, tip)); ++y) {
        // f is 0 at the tip and 1 at the root, so one formula tapers both the hanging and the
        // standing teeth.
        const double f = std::abs(y - tip) / len;
        for (int xx = int(x - half * f); xx < int(x + half * f); ++xx)
          if (xx >= 0 && xx < w && y >= 0 && y < h) b.Row(y)[xx] = rock.At(0.6 - (xx - x) / (half * 2) - 0.2, xx, y);
      }
    }
    for (int i = 0; i < 9; ++i) {
      const double x = HashUnit(i, 0, s.seed) * w, y = h * (0.75 + HashUnit(i, 1, s.seed) * 0.25);
      const double size = 12 + HashUnit(i, 2, s.seed) * 26;
      for (int yy = int(y - size * 3); yy < int(y + size); ++yy)
        for (int xx = int(x - size * 2); xx < int(x + size * 2); ++xx) {
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          // The glow is centred one size above the crystal's foot with a radius of two sizes,
          // which is what the loops from y - 3 * size to y + size enclose.
          const double d = std::hypot(xx - x, yy - y + size) / (size * 2);
          if (d < 1) b.Row(yy)[xx] = Mix(b.Row(yy)[xx], s.near, (1 - d) * 0.45);
        }
      FillPolygon(b, {x - size * 0.35, y, x, y - size * 1.6, x + size * 0.35, y}, NonBlack(Mix(s.near, kWhite, 0.45)));
      // The pale triangle is the whole crystal. This one then covers its right half, leaving the
      // left as the lit face.
      FillPolygon(b, {x, y, x, y - size * 1.6, x + size * 0.35, y}, NonBlack(s.near));
    }
    for (int y = 0; y < h; ++y)  // the dark round the edges
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot((x - w * 0.5) / (w * 0.6), (y - h * 0.5) / (h * 0.6));
        // Comes last so it darkens teeth and crystals as well. Full brightness holds up to d =
        // 0.7, then falls to 0.52 at d = 1 and about 0.24 in the corners.
        if (d > 0.7) b.Row(y)[x] = Shade(b.Row(y)[x], std::max(0.15, 1 - (d - 0.7) * 1.6));
      }
  }
}

// Layers go from back to front, each painting over the one before, so the order of the calls sets
// what hides what. Interiors have no horizon and leave at once.
void Paint(plat::Bitmap& b, const Scene& s) {
  if (s.kind == Ground::Cave || s.kind == Ground::Hall) return Interior(b, s);
  const int horizon = int(b.Height() * s.horizon);
  Sky(b, s, horizon);
  // The far range ends two rows below the horizon, and a sea or the nearer layers then paint over
  // its foot.
  Range(b, s, horizon + 2, b.Height() * 0.22, 1.0, s.far, s.seed + 20, horizon + 2);
  if (s.kind == Ground::Sea) {
    Sea(b, s, horizon);
  } else {
    Range(b, s, horizon + int(b.Height() * 0.08), b.Height() * 0.12, 0.5, s.near, s.seed + 30, b.Height());
    // Land starts 6 percent of the height below the horizon and covers the lower part of the near
    // range, which was filled down to the last row.
    Land(b, s, horizon + int(b.Height() * 0.06));
  }
  if (s.kind == Ground::Ruins) {
    const Ramp stone = RampOf(Mix(s.far, Rgb(200, 190, 170), 0.5), 0.4, 1.3, 10);
    for (int i = 0; i < 5; ++i) {
      // Five broken columns rise 40 to nearly 120 px above the horizon and end 40 below it. The
      // rows are not clipped, so the picture needs that much room on both sides of the horizon.
      const int px = int(b.Width() * (0.15 + i * 0.17)), top = horizon - int(40 + HashUnit(i, 0, s.seed) * 80);
      for (int y = top; y < horizon + 40; ++y)
        for (int x = px - 12; x < px + 12; ++x) b.Row(y)[x] = stone.At(0.75 - (x - px + 12) / 30.0 + (y % 16 == 0) * -0.2, x, y);
    }
  }
  // Any pixel still at 0 would count as transparent, so it becomes a near-black at the very end.
  FillBlack(b, 0, 0, b.Width(), b.Height(), Rgb(8, 8, 14));
}

// Everything follows from the seed, so a picture number keeps its scene on each run. To alter a
// single picture, change its seed where it is registered; changes here affect all backdrops.
Scene SceneOf(int seed) {
  const uint32_t h = Hash(seed, 0, 999);
  const Ground kinds[] = {Ground::Meadow, Ground::Sea, Ground::Desert, Ground::Snow, Ground::Forest,
                          Ground::Cave, Ground::Hall, Ground::Ruins};
  // The kind is simply seed modulo 8: 65 gives Sea, 83 gives Snow and 110 gives Hall. Reordering
  // the array would reassign every backdrop.
  const Ground kind = kinds[size_t(seed) % 8];
  // Two bits of the hash decide, so about one seed in four is a night scene.
  const bool night = (h >> 4) % 4 == 0;
  // The hue only nudges the palette: at 0.05 it moves the upper sky from 215 to just under 233.
  const double hue = (h >> 8) % 360;
  Scene s{Hsv(215 + hue * 0.05, 0.65, night ? 0.25 : 0.7), night ? Hsv(230, 0.4, 0.45) : Hsv(30 + hue * 0.08, 0.35, 0.98),
          Hsv(220, 0.25, night ? 0.3 : 0.62), Hsv(110, 0.45, night ? 0.25 : 0.5), Hsv(100, 0.5, 0.55), kind, 0.55, night,
          0.2 + HashUnit(seed, 1, 5) * 0.6, uint32_t(seed)};
  // These colours replace the defaults above, including the darker night tones of near and far
  // where a case sets them. Meadow keeps the defaults.
  switch (kind) {
    case Ground::Sea: s.ground = Hsv(205, 0.7, 0.6); break;
    case Ground::Desert: s.ground = Hsv(38, 0.45, 0.85), s.near = Hsv(30, 0.45, 0.7), s.far = Hsv(25, 0.3, 0.7); break;
    case Ground::Snow: s.ground = Hsv(210, 0.08, 0.95), s.near = Hsv(210, 0.12, 0.85), s.far = Hsv(220, 0.2, 0.8); break;
    case Ground::Forest: s.ground = Hsv(110, 0.55, 0.35), s.near = Hsv(120, 0.5, 0.3); break;
    case Ground::Cave: s.far = Hsv(30, 0.3, 0.5), s.near = Hsv(190 + hue * 0.3, 0.5, 0.95); break;
    case Ground::Hall: s.far = Hsv(35, 0.12, 0.72), s.near = Hsv(355, 0.7, 0.6); break;
    case Ground::Ruins: s.ground = Hsv(70, 0.35, 0.55); break;
    default: break;
  }
  return s;
}

void DrawBackdrop(plat::Bitmap& b, int seed) { Paint(b, SceneOf(seed)); }

// The game's name as a logo: gold letters with a dark edge and a glow,
// drawn from the title the program carries.
void DrawLogo(plat::Bitmap& b, int cx, int y) {
  const plat::FontRequest font{"", -52, true};
  const std::string& title = ApplicationTitle();
  const int w = plat::TextWidth(font, title), h = 64;
  // The letters are drawn into a mask with an 8 px margin, which leaves room for the glow that
  // reaches 4 px beyond them.
  plat::Bitmap mask(w + 16, h + 16);
  plat::DrawString(mask, 8, 8, font, title, 0xFFFFFF);
  const int x0 = cx - (w + 16) / 2;
  // Positions outside the mask count as empty, so the neighbour tests below need no bounds checks.
  auto on = [&](int x, int y0) { return mask.Contains(x, y0) && mask.Row(y0)[x] != 0; };
  const Ramp gold(Rgb(150, 80, 20), Rgb(240, 190, 70), Rgb(255, 250, 210), 12);
  for (int yy = 0; yy < mask.Height(); ++yy)
    for (int xx = 0; xx < mask.Width(); ++xx) {
      if (!b.Contains(x0 + xx, y + yy)) continue;
      uint32_t& p = b.Row(y + yy)[x0 + xx];
      if (on(xx, yy)) {
        // The gold runs from light at row 8 to dark at row 60. A pixel with no letter to its upper
        // left gets 0.2 more, which gives the letters a bright bevel.
        p = gold.At(1.0 - double(yy - 8) / 52 + (on(xx - 1, yy - 1) ? 0 : 0.2), xx, yy);
        continue;
      }
      int near = 0;
      // Counts letter pixels up to 4 px away in four directions, 16 at most, so the glow's mix
      // never exceeds 0.56.
      for (int d = 1; d <= 4; ++d) near += on(xx - d, yy) + on(xx + d, yy) + on(xx, yy - d) + on(xx, yy + d);
      if (on(xx - 1, yy - 1) || on(xx + 1, yy + 1) || on(xx - 1, yy) || on(xx, yy - 1) || on(xx + 1, yy) || on(xx, yy + 1) ||
          on(xx - 2, yy) || on(xx, yy + 2))
        p = Rgb(40, 16, 8);
      else if (near) p = Mix(p, Rgb(255, 220, 140), near * 0.035);
    }
}

// The title: a lighthouse on its cape at dusk, its beam over the sea, the
// name above.
void DrawTitle(plat::Bitmap& b) {
  // The sizes and positions here are fixed for a 600 by 440 picture, the size under which it is
  // registered, and the rows are written without clipping.
  Scene s{Rgb(18, 22, 70), Rgb(250, 150, 90), Rgb(70, 60, 110), Rgb(50, 70, 60), Rgb(40, 70, 130), Ground::Sea,
          0.6, true, 0.7, 86};
  const int horizon = int(440 * s.horizon);
  Sky(b, s, horizon);
  // The dusk glow low over the sea.
  for (int y = horizon / 2; y < horizon; ++y)
    for (int x = 0; x < 600; ++x) b.Row(y)[x] = Mix(b.Row(y)[x], Rgb(250, 140, 80), std::pow(double(y - horizon / 2) / (horizon / 2), 2) * 0.6);
  Range(b, s, horizon + 1, 40, 1.0, Rgb(70, 56, 96), 120, horizon + 1);
  Sea(b, s, horizon);
  // The cape: dark rock rising to the right, grass on top.
  const Ramp rock = RampOf(Rgb(60, 52, 64), 0.5, 1.4, 12), grass = RampOf(Rgb(40, 80, 56), 0.5, 1.3, 8);
  for (int x = 330; x < 600; ++x) {
    const double top = 250 - (x - 330) * 0.35 + 12 * Fbm(x, 0, 40, 4, 3) + (x > 520 ? 0 : 0);
    for (int y = int(top); y < 440; ++y) {
      const double n = Fbm(x, y, 24, 7, 4);
      // Grass covers the first 6 to 11 px below the edge, its depth varied by the same noise that
      // shades it, and rock the rest.
      b.Row(y)[x] = y < top + 6 + n * 5 ? grass.At(0.6 + (n - 0.5), x, y) : rock.At(0.55 - (y - top) / 300 + (n - 0.5) * 0.6 - (x - 330) / 900.0, x, y);
    }
  }
  // The lighthouse, and its beam.
  const double lx = 505, base = 205;
  // The tower widens downwards from a half width of 12 to almost 19, with bands of 22 rows: light
  // from row 90, red from row 112.
  for (int y = 90; y < int(base); ++y) {
    const double half = 12 + (y - 90) * 0.06;
    for (int x = int(lx - half); x < int(lx + half); ++x) {
      const double side = (x - lx) / half;
      const bool band = ((y - 90) / 22) % 2 == 1;
      b.Row(y)[x] = NonBlack(Shade(band ? Rgb(190, 50, 50) : Rgb(236, 230, 220), 0.9 - side * 0.35));
    }
  }
  FillRect(b, int(lx - 17), 84, 34, 6, Rgb(50, 50, 60));
  FillRect(b, int(lx - 10), 68, 20, 16, Rgb(255, 236, 150));
  FillPolygon(b, {lx - 13, 68, lx, 56, lx + 13, 68}, Rgb(150, 40, 40));
  for (int y = 40; y < 110; ++y)  // the beam, fanning out to the left over the sea
    for (int x = 0; x < int(lx - 10); ++x) {
      // t is 0 at the lamp and 1 at the left border. Along the way the beam's half height grows
      // from 4 to 42 px while its strength falls from 0.55 to about 0.17.
      const double t = (lx - 10 - x) / (lx - 10);
      const double mid = 76 - t * 10, half = 4 + t * 38;
      const double d = std::abs(y - mid) / half;
      if (d < 1) b.Row(y)[x] = Mix(b.Row(y)[x], Rgb(255, 244, 190), (1 - d) * (1 - t * 0.7) * 0.55);
    }
  for (int y = 40; y < 110; ++y)
    for (int x = int(lx - 40); x < int(lx + 40); ++x) {
      // The halo round the lamp reaches 40 px sideways but only about 31 up and down, because of
      // the factor 1.3.
      const double d = std::hypot(x - lx, (y - 76) * 1.3) / 40;
      if (d < 1) b.Row(y)[x] = Mix(b.Row(y)[x], Rgb(255, 240, 180), (1 - d) * 0.6);
    }
  // A ship far out, under sail.
  FillPolygon(b, {150, 268, 186, 268, 180, 274, 156, 274}, Rgb(30, 24, 30));
  FillPolygon(b, {167, 266, 167, 240, 182, 264}, Rgb(220, 210, 200));
  FillPolygon(b, {165, 266, 165, 246, 154, 264}, Rgb(200, 190, 186));
  // The name goes on after beam and halo, so their light does not wash over the letters.
  DrawLogo(b, 318, 112);
  FillBlack(b, 0, 0, 600, 440, Rgb(8, 8, 14));
}

// The menu backdrop behind every panel and its buttons: deep blue cloth.
void DrawPanelBackdrop(plat::Bitmap& b) {
  const Ramp cloth(Rgb(14, 22, 60), Rgb(34, 52, 120), Rgb(80, 110, 190), 12);
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < 600; ++x) {
      // Two crossing diagonal stripes, each two pixels on and two off, add up to a faint weave of
      // at most 0.07 either way.
      const double weave = ((x + y) % 4 < 2 ? 0.04 : -0.04) + ((x - y + 400) % 4 < 2 ? 0.03 : -0.03);
      const double marble = Fbm(x, y, 120, 33, 4);
      b.Row(y)[x] = cloth.At(0.35 + (marble - 0.5) * 0.6 + weave - double(y) / 440 * 0.15, x, y);
    }
}

// The world maps: sea, islands with beaches, forests and mountains.
void DrawWorldMap(plat::Bitmap& b, int seed) {
  const Ramp sea(Rgb(16, 50, 110), Rgb(40, 100, 170), Rgb(110, 180, 210), 12);
  const Ramp land = RampOf(Rgb(90, 150, 70), 0.5, 1.3, 10);
  const Ramp mountain = RampOf(Rgb(130, 120, 104), 0.5, 1.5, 10);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      // The falloff lowers the ground by 0.02 per 100 px from the centre, so the borders lean
      // towards sea. In a corner of the 700 by 700 map that is about 0.1.
      const double e = Fbm(x, y, 140, uint32_t(seed), 5) - 0.02 * std::hypot(x - b.Width() / 2.0, y - b.Height() / 2.0) / 100;
      uint32_t c;
      // One height field picks the terrain: sea below 0.5, a thin beach up to 0.52, land up to
      // 0.66, mountain above. Height 0.6 is land at 0.8 - 0.24 = 0.56 before the grain.
      if (e < 0.5) c = sea.At(e * 1.6 - 0.1, x, y);
      else if (e < 0.52) c = Rgb(226, 210, 160);
      else if (e < 0.66) c = land.At(0.8 - (e - 0.52) * 3 + (Fbm(x, y, 8, 3, 2) - 0.5) * 0.4, x, y);
      else c = mountain.At((e - 0.66) * 5 + (Fbm(x, y, 6, 4, 2) - 0.5) * 0.5, x, y);
      b.Row(y)[x] = NonBlack(c);
    }
}

// The island on the horizon, seen from the sea.
void DrawIsland(plat::Bitmap& b) {
  Scene s{Rgb(80, 140, 210), Rgb(210, 230, 240), Rgb(90, 120, 100), Rgb(60, 100, 60), Rgb(40, 100, 170), Ground::Sea,
          0.7, false, 0.8, 3};
  // The horizon at row 56 is 0.7 of the registered height of 80; a different size needs new
  // numbers here and below.
  Sky(b, s, 56);
  Sea(b, s, 56);
  const Ramp green = RampOf(Rgb(70, 120, 70), 0.5, 1.3, 8);
  for (int x = 40; x < 310; ++x) {
    // Half a sine wave over 270 px shapes the island. Noise varies its greatest height between 24
    // and 33 px above the waterline.
    const double top = 56 - 30 * std::sin((x - 40) / 270.0 * kPi) * (0.8 + 0.3 * Fbm(x, 0, 30, 2, 3));
    // Filling through row 56 covers the sea's first row, so the island stands in the water without
    // a gap. The sea must already be painted.
    for (int y = int(top); y < 57; ++y) b.Row(y)[x] = green.At(0.7 - (y - top) / 40, x, y);
  }
}

// The horizon panorama of the sea view, 1300 wide: it wraps around.
void DrawPanorama(plat::Bitmap& b) {
  Scene s{Rgb(60, 110, 200), Rgb(200, 224, 240), Rgb(100, 130, 120), Rgb(70, 110, 80), Rgb(30, 90, 160), Ground::Sea,
          0.62, false, 0.3, 103};
  // As a Sea scene it gets the sky, the far range and the water from Paint, with colours set by
  // hand instead of by SceneOf.
  Paint(b, s);
}

// The sea seen from above, under the village's transparent tiles: swell,
// crests and glints of the sun.
void DrawSeaFromAbove(plat::Bitmap& b) {
  const Ramp sea(Rgb(14, 52, 104), Rgb(36, 104, 170), Rgb(120, 196, 230), 10);
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.Row(y);
    for (int x = 0; x < b.Width(); ++x) {
      const double n = Fbm(x, y, 80, 21, 4);
      const double swell = std::sin(x * 0.045 + y * 0.11 + n * 7);
      double v = 0.35 + (n - 0.5) * 0.5 + swell * 0.12;
      // x / 3 gives three neighbouring pixels the same draw, so crests break into short streaks,
      // and about 70 percent of them are kept.
      if (swell > 0.96 && HashUnit(x / 3, y, 5) > 0.3) v += 0.35;  // crests
      // About 3 pixels in 1000 take the lightest colour, whatever the swell is.
      if (HashUnit(x, y, 6) > 0.997) v = 1;                         // glints
      row[x] = sea.At(v, x, y);
    }
  }
}

}  // namespace

// Registers a name, a size and a painter for each picture; nothing is painted here. Painters with
// fixed coordinates, such as DrawTitle and DrawIsland, depend on the sizes given here.
void AddSceneryPictures(Pictures& out) {
  out.push_back({"Qen86.jpg", 600, 440, DrawTitle});
  out.push_back({"BackH2.jpg", 600, 440, DrawPanelBackdrop});
  out.push_back({"Qen65h3.jpg", 600, 440, [](plat::Bitmap& b) { DrawBackdrop(b, 65); }});
  out.push_back({"Qen83h3.jpg", 600, 486, [](plat::Bitmap& b) { DrawBackdrop(b, 83); }});
  out.push_back({"LOW002.jpg", 600, 440, DrawSeaFromAbove});
  for (int n : {1, 5, 10}) {
    // n is captured by value because the painter outlives the loop. The offsets 100 and 200 keep
    // equal numbers apart: LOW 5 uses seed 105, a sea, and TOP 5 uses 205, a cave.
    out.push_back({CodeName("LOW", n) + ".jpg", 600, 440, [n](plat::Bitmap& b) { DrawBackdrop(b, 100 + n); }});
  }
  out.push_back({"LOW003.jpg", 1300, 185, DrawPanorama});
  out.push_back({"LOW007.jpg", 594, 334, [](plat::Bitmap& b) { DrawBackdrop(b, 107); }});
  for (int n : {5, 9, 10, 11, 12, 13, 14}) {  // TOP008 is the waterfall's
    out.push_back({CodeName("TOP", n) + ".jpg", 600, 440, [n](plat::Bitmap& b) { DrawBackdrop(b, 200 + n); }});
  }
  out.push_back({"Firld1.jpg", 480, 330, [](plat::Bitmap& b) { DrawWorldMap(b, 1); }});
  out.push_back({"Firld2.jpg", 700, 700, [](plat::Bitmap& b) { DrawWorldMap(b, 2); }});
  out.push_back({"Firld3.jpg", 350, 80, DrawIsland});
}

}  // namespace picgen
