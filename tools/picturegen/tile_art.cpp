/*
 * Paints 40 px map tiles procedurally into a caller's bitmap, coloured from a theme. PaintTile
 * wraps bitmap, offset, seed and theme in a Cell and hands it to one painter per tile kind. A
 * painter first covers the whole cell with ground or wall, then lays shadow and object over it, so
 * the order of the calls is the stacking order. Variation comes from hashes and noise keyed by
 * pixel position and seed, with no running random state. Coast colours, path edges and a tower
 * spanning several tiles have entry points of their own, built on the same helpers.
 */
#include "picturegen/tile_art.h"

#include <algorithm>
#include <cmath>

#include "platform/raster.h"

namespace picgen {
namespace {

// One full turn in radians. Waves written as sin(x * kTau / 40), or with a whole multiple of that,
// end a tile at the phase they began with, so repeated tiles meet without a step.
constexpr double kTau = 6.28318530717959;

// A tile being painted: local coordinates 0..39, clipped to the cell.
struct Cell {
  // Borrowed, like the theme below: both must outlive the Cell, which is built on the stack and
  // used within one call.
  plat::Bitmap& b;
  // Pixel position of the cell's top left corner in the bitmap. Clipping is against the cell and
  // not the bitmap, so the whole 40x40 square has to lie inside the bitmap.
  int ox, oy;
  uint32_t seed;
  const TileTheme& t;

  // Drops writes outside the cell, which lets painters run shapes over the edge without spilling
  // into a neighbour. Colours pass through NonBlack here; code that draws past Set, such as the
  // roof in Well, has to apply it itself.
  void Set(int x, int y, uint32_t c) const {
    if (x >= 0 && y >= 0 && x < kTile && y < kTile) b.Row(oy + y)[ox + x] = NonBlack(c);
  }
  // Clamps to the nearest border pixel, so a read outside the cell gives this tile's own edge
  // colour and not the neighbour's.
  uint32_t Get(int x, int y) const { return b.Row(oy + std::clamp(y, 0, kTile - 1))[ox + std::clamp(x, 0, kTile - 1)]; }
  // Calls `color` row by row, and each result is written before the next call. A callback that
  // returns Get(x, y) therefore leaves that pixel as it was.
  template <typename F>
  void Fill(F color) const {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) Set(x, y, color(x, y));
  }
  // Covers x0..x0+w-1 by y0..y0+h-1. The callback also runs for pixels outside the cell; their
  // result is dropped by Set.
  template <typename F>
  void Rect(int x0, int y0, int w, int h, F color) const {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Set(x, y, color(x, y));
  }
  // Besides the pixel, the callback gets its offset from the centre scaled to -1..1, which
  // painters use as a cheap surface direction: negative dx is left, negative dy is up. The radii
  // must not be zero.
  template <typename F>
  void Ellipse(double cx, double cy, double rx, double ry, F color) const {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        // Samples pixel centres, so a whole-number centre gives a symmetrical shape: cx 20 with rx
        // 9 spans columns 11..28 in the middle rows.
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1) Set(x, y, color(x, y, dx, dy));
      }
  }
  // Darkens what is there (a soft shadow on the ground).
  void Shadow(double cx, double cy, double rx, double ry, double factor = 0.7) const {
    // Visits each pixel once, so a single shadow darkens evenly, while overlapping shadows
    // multiply. It has to come after the ground and before the object that casts it.
    Ellipse(cx, cy, rx, ry, [&](int x, int y, double, double) { return Shade(Get(x, y), factor); });
  }
};

// A noise value that repeats every tile.
double Tex(const Cell& c, int x, int y, double cell, int octaves = 3, uint32_t salt = 0) {
  // kTile is the repeat period. Callers pass cell sizes of 5, 10 or 20, which divide it evenly.
  // Edges match only between tiles with the same seed, since the seed selects the noise field.
  // Callers subtract 0.5 to get a swing around zero.
  return Fbm(x, y, cell, c.seed * 131u + salt, octaves, kTile);
}

// ------------------------------------------------------------------ grounds

void Grass(const Cell& c, double lush = 0.5) {
  // `lush` lifts the base level: the default 0.5 gives 0.25 + 0.15 = 0.40, while TallGrass passes
  // 0.2 for 0.31, a darker bed its blades stand out from.
  const Ramp r = RampOf(c.t.grass, 0.55, 1.4, 7);
  c.Fill([&](int x, int y) {
    double v = 0.25 + lush * 0.3 + (Tex(c, x, y, 20) - 0.5) * 0.7;
    const double blade = HashUnit(x, y, c.seed + 3);
    // With hash values spread evenly over 0..1, about one pixel in ten becomes a light blade tip
    // and seven in a hundred a dark gap.
    if (blade > 0.9) v += 0.3;
    else if (blade < 0.07) v -= 0.25;
    return r.At(v, x, y);
  });
}

void Flowers(const Cell& c) {
  Grass(c);
  const uint32_t colors[] = {Rgb(250, 240, 120), Rgb(250, 250, 250), Rgb(240, 120, 150), Rgb(170, 150, 250)};
  for (int i = 0; i < 6; ++i) {
    // Centres fall in 4..35, so the petals one pixel away stay in 3..36 and no flower is cut at
    // the edge. The second hash argument keeps x, y and colour independent of each other.
    const int x = 4 + int(HashUnit(i, 1, c.seed) * 32), y = 4 + int(HashUnit(i, 2, c.seed) * 32);
    // The modulus has to match the number of entries in `colors`.
    const uint32_t col = colors[Hash(i, 3, c.seed) % 4];
    c.Set(x, y - 1, col), c.Set(x - 1, y, col), c.Set(x + 1, y, col), c.Set(x, y + 1, col);
    c.Set(x, y, Rgb(250, 200, 60));
  }
}

void TallGrass(const Cell& c) {
  Grass(c, 0.2);
  const Ramp r = RampOf(c.t.grass, 0.5, 1.5, 7);
  for (int i = 0; i < 26; ++i) {
    // Roots lie in rows 6..39 and blades are 4 to 9 px high. A blade of 9 rooted at row 6 would
    // reach row -2; Set cuts the excess.
    const int x = int(HashUnit(i, 5, c.seed) * 40), y = 6 + int(HashUnit(i, 6, c.seed) * 34);
    const int h = 4 + int(HashUnit(i, 7, c.seed) * 6);
    const int lean = HashUnit(i, 8, c.seed) < 0.5 ? -1 : 1;
    // The upper part bends one pixel sideways: with h = 6, k = 0..3 stands straight and k = 4, 5
    // leans. The level climbs from 0.4 at the root to 0.9 at that blade's tip.
    for (int k = 0; k < h; ++k) c.Set(x + (k > h / 2 ? lean : 0), y - k, r.At(0.4 + 0.6 * k / h, x, y - k));
  }
}

// `pebbles` is the share of light specks, with half as many dark ones: 0.06 gives roughly 6% and
// 3%. Gravel, fallen leaves, rubble and path edges reuse this with other colours or densities.
void Dirt(const Cell& c, uint32_t base, double pebbles) {
  const Ramp r = RampOf(base, 0.6, 1.35, 7);
  c.Fill([&](int x, int y) {
    double v = 0.5 + (Tex(c, x, y, 10) - 0.5) * 0.8;
    // Halving the coordinates gives a 2x2 block one shared hash, so specks are two pixels wide.
    const double h = HashUnit(x / 2, y / 2, c.seed + 9);
    if (h > 1 - pebbles) v += 0.35;
    else if (h < pebbles * 0.5) v -= 0.3;
    return r.At(v, x, y);
  });
}

void Sand(const Cell& c) {
  const Ramp r = RampOf(c.t.sand, 0.7, 1.2, 6);
  c.Fill([&](int x, int y) {
    // The ripple repeats every 10 px downwards and its sideways sway every 40 px, so both close
    // over the tile. The noise inside the sine bends the lines without breaking them.
    const double ripple = 0.5 + 0.5 * std::sin(y * kTau / 10 + std::sin(x * kTau / 40) * 2 + Tex(c, x, y, 20) * 3);
    return r.At(0.35 + ripple * 0.25 + (HashUnit(x, y, c.seed) - 0.5) * 0.3, x, y);
  });
}

// Stone slabs of `w` x `h` px, rows shifted by half a slab.
void Slabs(const Cell& c, uint32_t base, int w, int h, bool shifted, double wear) {
  // `w` has to divide 40, and with `shifted` the number of rows has to be even, or the pattern
  // jumps at the tile edge. The sizes used, 20x20 and 20x10, give two and four rows.
  const Ramp r = RampOf(base, 0.5, 1.3, 8);
  c.Fill([&](int x, int y) {
    const int row = y / h;
    // Wrapping keeps a slab cut by the right edge whole. With w = 20 in row 1, x = 30 gives sx =
    // 0, the start of column 0, and x = 0..9 gives sx = 10..19, the rest of the same slab with the
    // same shade.
    const int sx = (x + (shifted && row % 2 ? w / 2 : 0)) % kTile;
    const int col = sx / w;
    const int lx = sx % w, ly = y % h;
    // The joint is drawn on the left and top sides only; the next slab, or the next tile, supplies
    // the other two.
    if (lx == 0 || ly == 0) return r.At(0.05, x, y);
    double v = 0.45 + (HashUnit(col, row, c.seed) - 0.5) * 0.35 + (Tex(c, x, y, 10) - 0.5) * wear;
    // A light line inside the joint and a dark one on the far sides make the slab look raised, lit
    // from the upper left.
    if (lx == 1 || ly == 1) v += 0.25;
    if (lx == w - 1 || ly == h - 1) v -= 0.2;
    return r.At(v, x, y);
  });
}

void Checker(const Cell& c) {
  const Ramp light = RampOf(c.t.floor, 0.6, 1.4, 6), dark = RampOf(Shade(c.t.floor, 0.6), 0.6, 1.3, 6);
  c.Fill([&](int x, int y) {
    // Four 20 px squares to a tile, two of each tone, so the pattern carries on across tile
    // borders.
    const bool odd = (x / 20 + y / 20) % 2;
    double v = 0.5 + (Tex(c, x, y, 20, 2) - 0.5) * 0.3;
    if (x % 20 == 0 || y % 20 == 0) v -= 0.3;
    // Within a square both offsets are at least 3, so the remainder 3 can only come from a sum of
    // 23: one diagonal from (4, 19) up to (19, 4).
    if ((x + y) % 20 == 3 && x % 20 > 2 && y % 20 > 2) v += 0.35;  // a glint on the polish
    return odd ? dark.At(v, x, y) : light.At(v, x, y);
  });
}

// Walks three wandering lines over what is already painted, so the surface must be there first.
// `amount` sets the length: 1 gives 14 steps, 1.5 gives 21. A pixel stepped on twice is darkened
// twice.
void Cracks(const Cell& c, double amount) {
  for (int i = 0; i < 3; ++i) {
    double x = HashUnit(i, 11, c.seed) * 40, y = HashUnit(i, 12, c.seed) * 40;
    double a = HashUnit(i, 13, c.seed) * kTau;
    for (int k = 0; k < int(amount * 14); ++k) {
      c.Set(int(x), int(y), Shade(c.Get(int(x), int(y)), 0.55));
      // Turns by at most 0.6 radians either way, so a crack meanders without doubling back
      // sharply.
      a += (HashUnit(i, k, c.seed + 14) - 0.5) * 1.2;
      x += std::cos(a), y += std::sin(a);
    }
  }
}

// Round stones: the nearest of jittered centres, darker towards the gaps.
void Cobble(const Cell& c, uint32_t base, int cell) {
  const Ramp r = RampOf(base, 0.45, 1.35, 8);
  // Grid cells per side; `cell` must divide 40 for the stones to wrap. The callers use 10 (n = 4)
  // and 8 (n = 5).
  const int n = kTile / cell;
  c.Fill([&](int x, int y) {
    double best = 1e9, second = 1e9;
    int id = 0;
    for (int gy = y / cell - 1; gy <= y / cell + 1; ++gy)
      for (int gx = x / cell - 1; gx <= x / cell + 1; ++gx) {
        // The hash uses the wrapped grid cell, while the centre below uses the unwrapped one. At
        // gx = -1 with n = 4, wx is 3, so the last column's stone also appears just left of the
        // tile and the edges fit. Adding n is needed because -1 % 4 is -1 in C++.
        const int wx = (gx % n + n) % n, wy = (gy % n + n) % n;
        const double px = gx * cell + cell * (0.2 + 0.6 * HashUnit(wx, wy, c.seed));
        const double py = gy * cell + cell * (0.2 + 0.6 * HashUnit(wx, wy, c.seed + 1));
        const double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
        // The old nearest distance must move to `second` before it is overwritten. The id is
        // unique because wx and wy stay far below 31.
        if (d < best) second = best, best = d, id = wx * 31 + wy;
        else if (d < second) second = d;
      }
    // Zero halfway between two stones and growing towards a centre, so a small value marks the gap
    // and a larger one the rounded top.
    const double edge = second - best;
    if (edge < 1.4) return r.At(0.05, x, y);
    double v = 0.4 + HashUnit(id, 0, c.seed + 2) * 0.3 + std::min(edge, 6.0) * 0.03;
    return r.At(v, x, y);
  });
}

// Boards `w` px wide running across (or down with `down`), their ends staggered.
void Boards(const Cell& c, uint32_t base, int w, bool down, double wear = 0.3) {
  const Ramp r = RampOf(base, 0.5, 1.35, 8);
  c.Fill([&](int x, int y) {
    // Swapping the axes here lets the rest of the painter work for both directions. Both widths in
    // use, 8 and 10, divide 40.
    const int along = down ? y : x, across = down ? x : y;
    const int board = across / w;
    const int seam = int(HashUnit(board, 0, c.seed) * 40);
    if (across % w == 0) return r.At(0.02, x, y);
    if (along == seam) return r.At(0.1, x, y);
    // The coordinate along the board is divided by 4, which stretches the noise lengthwise so the
    // grain follows the board.
    const double grain = std::sin((across + Tex(c, down ? x : x / 4, down ? y / 4 : y, 10, 2) * 6) * 2.2);
    double v = 0.5 + (HashUnit(board, 1, c.seed) - 0.5) * 0.3 + grain * 0.12;
    if (across % w == 1) v += 0.2;
    v += (HashUnit(x, y, c.seed + 5) - 0.5) * wear * 0.4;
    // Nails sit 3 px on either side of the seam, wrapped: a seam at 38 puts them at 1 and 35. The
    // level is replaced, not adjusted, so wear cannot hide them.
    if ((along == (seam + 3) % 40 || along == (seam + 37) % 40) && across % w == w / 2) v = 0.05;  // nails
    return r.At(v, x, y);
  });
}

void CarpetPattern(const Cell& c, bool border) {
  const Ramp r = RampOf(c.t.carpet, 0.5, 1.3, 7);
  const Ramp gold = RampOf(c.t.accent, 0.6, 1.3, 5);
  c.Fill([&](int x, int y) {
    // Folds the tile into 20 px squares and measures from the middle of each. The sum of both
    // distances is constant along a diamond, so d == 4 and d == 8 are two nested outlines.
    const int dx = std::abs((x % 20) - 10), dy = std::abs((y % 20) - 10);
    const int d = dx + dy;
    double v = 0.45 + (HashUnit(x, y, c.seed) - 0.5) * 0.15;
    if (d == 8 || d == 4) return gold.At(0.5, x, y);
    if (d < 3) v += 0.3;
    // Tested after the diamonds, so their lines stay visible within the border. The border runs
    // along the top and bottom only, which lets rugs join side by side.
    if (border && (y < 5 || y > 34)) return gold.At(y % 4 == 0 ? 0.2 : 0.6, x, y);
    return r.At(v, x, y);
  });
}

void Runner(const Cell& c) {
  Slabs(c, c.t.floor, 20, 20, true, 0.3);
  const Ramp r = RampOf(c.t.carpet, 0.5, 1.3, 7);
  const Ramp gold = RampOf(c.t.accent, 0.6, 1.3, 5);
  // The strip takes the tile's full height and its diamonds repeat every 20 rows, so runner tiles
  // stacked vertically form one carpet.
  c.Rect(8, 0, 24, 40, [&](int x, int y) {
    if (x == 8 || x == 31) return r.At(0.05, x, y);
    if (x == 10 || x == 29) return gold.At(0.6, x, y);
    const int d = std::abs(x - 20) + std::abs((y % 20) - 10);
    // A comparison counts as 0 or 1 here, so 0.3 is added only in the heart of the diamond. Many
    // painters below use the same trick.
    return d == 6 ? gold.At(0.5, x, y) : r.At(0.45 + (d < 3) * 0.3, x, y);
  });
}

void Jetty(const Cell& c) {
  Boards(c, c.t.wood, 8, true, 0.5);
  const Ramp r = RampOf(c.t.wood, 0.4, 1.2, 6);
  // Overwrites the two outermost columns on each side, so the jetty keeps a clear dark rim
  // whatever grain Boards put there.
  for (int y = 0; y < 40; ++y) {
    c.Set(0, y, r.At(0.05, 0, y)), c.Set(1, y, r.At(0.2, 1, y));
    c.Set(39, y, r.At(0.05, 39, y)), c.Set(38, y, r.At(0.2, 38, y));
  }
}

void Steps(const Cell& c, bool up) {
  const Ramp r = RampOf(c.t.stone, 0.4, 1.4, 8);
  c.Fill([&](int x, int y) {
    const int step = y / 8, ly = y % 8;
    // Going down, the level rises from 0.25 on the top step to 0.77 on the fifth. With the edge
    // terms below it can leave 0..1, as in 0.25 - 0.3 = -0.05, so Ramp::At must accept such
    // values.
    double v = up ? 0.8 - step * 0.13 : 0.25 + step * 0.13;
    if (ly == 0) v += 0.25;
    if (ly == 7) v -= 0.3;
    // Replaces the level, so the side walls cut through the edges of the steps.
    if (x < 3 || x > 36) v = 0.1;
    return r.At(v + (Tex(c, x, y, 10, 2) - 0.5) * 0.2, x, y);
  });
}

void Grate(const Cell& c) {
  const Ramp r = RampOf(c.t.metal, 0.4, 1.5, 8);
  c.Fill([&](int x, int y) {
    // The dark lines are tested before the light ones, so they run unbroken through the crossings.
    // The light line next to each reads as a raised edge.
    if (x % 8 == 0 || y % 8 == 0) return r.At(0.3, x, y);
    if (x % 8 == 1 || y % 8 == 1) return r.At(0.85, x, y);
    return r.At((x + y) % 8 < 2 ? 0.15 : 0.55, x, y);
  });
}

// ------------------------------------------------------------------- walls

void Water(const Cell& c, bool deep) {
  const Ramp r = deep ? RampOf(Shade(c.t.water, 0.7), 0.5, 1.4, 7) : RampOf(Mix(c.t.water, c.t.sand, 0.25), 0.6, 1.4, 7);
  c.Fill([&](int x, int y) {
    // Two whole waves across and three down give slanted swells that still close at both tile
    // edges.
    const double wave = std::sin(x * kTau / 40 * 2 + y * kTau / 40 * 3 + Tex(c, x, y, 20, 2) * 5);
    double v = 0.45 + wave * 0.15 + (Tex(c, x, y, 10, 2) - 0.5) * 0.3;
    // Crests get a jump instead of a gradual rise, which turns them into separate glints.
    if (wave > 0.93) v += 0.35;
    return r.At(v, x, y);
  });
}

void Bricks(const Cell& c, uint32_t base, int w, int h) {
  const Ramp r = RampOf(base, 0.5, 1.3, 8);
  const Ramp mortar = RampOf(Mix(base, Rgb(200, 196, 180), 0.6), 0.6, 1.1, 4);
  c.Fill([&](int x, int y) {
    const int row = y / h;
    // Same wrap as in Slabs: a brick cut by the right edge continues at the left with the same
    // column number and shade.
    const int sx = (x + (row % 2 ? w / 2 : 0)) % kTile;
    const int lx = sx % w, ly = y % h;
    // Joints have a ramp of their own, mixed towards a pale grey, where Slabs uses the dark end of
    // the stone's ramp.
    if (lx == 0 || ly == 0) return mortar.At(0.4, x, y);
    double v = 0.45 + (HashUnit(sx / w, row, c.seed) - 0.5) * 0.4 + (Tex(c, x, y, 5, 2) - 0.5) * 0.35;
    if (ly == 1) v += 0.2;
    if (ly == h - 1) v -= 0.25;
    return r.At(v, x, y);
  });
}

void RockFace(const Cell& c, uint32_t base) {
  const Ramp r = RampOf(base, 0.4, 1.35, 8);
  c.Fill([&](int x, int y) {
    const double n = Tex(c, x, y, 20, 4);
    // Reaches 1 where the noise crosses 0.5. Above 0.93 means within 0.035 of that crossing, so
    // the darkening below follows thin, winding crevices.
    const double ridge = 1 - std::abs(n - 0.5) * 2;
    double v = 0.55 + (n - 0.5) * 0.9 - (ridge > 0.93 ? 0.45 : 0);
    // The noise two rows up gives the vertical slope. Going from 0.50 above to 0.52 here adds 0.02
    // * 3 = 0.06, so faces turned one way brighten and the others darken.
    const double above = Tex(c, x, y - 2, 20, 4);
    v += (n - above) * 3;  // lit from above
    return r.At(v, x, y);
  });
}

// Stone walls: a face of blocks with a darker top course.
void StoneWall(const Cell& c) {
  Slabs(c, c.t.stone, 20, 10, true, 0.4);
  const Ramp r = RampOf(c.t.stone, 0.4, 1.2, 6);
  // Row 3 is nearly black and separates the cap from the blocks. Windows, doors, stairs and the
  // torch start from this wall.
  c.Rect(0, 0, 40, 4, [&](int x, int y) { return r.At(y == 3 ? 0.05 : 0.35 + (Tex(c, x, y, 10) - 0.5) * 0.3, x, y); });
}

void WallWindow(const Cell& c) {
  StoneWall(c);
  const Ramp glass = RampOf(Mix(c.t.water, kWhite, 0.3), 0.5, 1.3, 6);
  const Ramp frame = RampOf(c.t.wood, 0.5, 1.2, 5);
  c.Rect(11, 8, 18, 26, [&](int x, int y) {
    // Half circle of radius 9 centred on (20, 17): the opening begins near row 8 in the middle and
    // near row 14 at its sides. The max keeps the square root's argument from going negative.
    const double top = 8 + 9 - std::sqrt(std::max(0.0, 81.0 - (x + 0.5 - 20) * (x + 0.5 - 20)));
    // Handing back the existing pixel leaves the wall standing above the arch, so the wall must
    // already be painted.
    if (y < top) return c.Get(x, y);
    if (x == 11 || x == 28 || y == 33 || y < top + 1.5) return frame.At(0.3, x, y);
    if (x == 20 || y == 22) return frame.At(0.6, x, y);
    // x - y goes down to -22 here, and a negative remainder would pass the < 3 test. Adding 40
    // keeps it positive, so only the slanted reflections light up.
    return glass.At(0.3 + 0.5 * ((x - y + 40) % 13 < 3) + (y - 8) * 0.01, x, y);
  });
}

void WallTop(const Cell& c) {
  const Ramp r = RampOf(Shade(c.t.stone, 0.7), 0.5, 1.2, 6);
  c.Fill([&](int x, int y) {
    double v = 0.4 + (Tex(c, x, y, 10) - 0.5) * 0.4;
    // Rows 35..38 form a bright lip and row 39 its dark underside, setting the top off from what
    // is drawn below.
    if (y > 34) v = y == 39 ? 0.0 : 0.75;
    return r.At(v, x, y);
  });
}

// The ground things stand on.
void Ground(const Cell& c) {
  // Fills the whole cell, so it has to be the first call of an object painter.
  if (c.t.outdoor) Grass(c);
  else Slabs(c, c.t.floor, 20, 20, true, 0.3);
}

void Fence(const Cell& c) {
  Ground(c);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.35, 6);
  // The ellipse is wider than the tile, so the shadow runs from edge to edge like the rails.
  c.Shadow(20, 33, 22, 4);
  for (int x : {6, 33}) {
    c.Rect(x - 2, 10, 5, 24, [&](int px, int py) { return r.At(px == x - 2 ? 0.8 : (px == x + 2 ? 0.1 : 0.5) + py * 0.002, px, py); });
    c.Rect(x - 2, 9, 5, 1, [&](int px, int py) { return r.At(1, px, py); });
  }
  // Drawn after the posts so the rails cross in front, and over the full width so neighbouring
  // fence tiles connect.
  for (int y : {15, 25})
    c.Rect(0, y, 40, 4, [&](int px, int py) { return r.At(py == y ? 0.85 : (py == y + 3 ? 0.1 : 0.5), px, py); });
}

// Round clusters of leaves, lit from the upper left.
void LeafBall(const Cell& c, double cx, double cy, double radius, uint32_t leaf, uint32_t salt) {
  // Eight balls on a flattened ring plus a smaller-spaced ninth in the centre, drawn last so it
  // lies on top. Ring balls of 0.55 radius sit 0.45 radius out, so the cluster stays within
  // `radius`. `salt` fixes both the turn of the balls and the leaf speckle.
  const Ramp r = RampOf(leaf, 0.4, 1.45, 8);
  for (int i = 0; i < 9; ++i) {
    const double a = i * kTau / 9 + HashUnit(i, 1, salt) * 0.5;
    const double d = i == 8 ? 0 : radius * 0.45;
    const double bx = cx + std::cos(a) * d, by = cy + std::sin(a) * d * 0.85;
    const double br = radius * (i == 8 ? 0.6 : 0.55);
    c.Ellipse(bx, by, br, br, [&](int x, int y, double dx, double dy) {
      // dx and dy light a ball by its own roundness; the last term makes the balls higher in the
      // cluster lighter as a whole.
      const double lit = 0.55 - dx * 0.25 - dy * 0.3 + (by - cy) / radius * -0.2;
      return r.At(lit + (HashUnit(x, y, salt) - 0.5) * 0.35, x, y);
    });
  }
}

void TreeOnGround(const Cell& c) {
  Ground(c);
  c.Shadow(22, 34, 15, 5, 0.6);
  const Ramp bark = RampOf(c.t.bark, 0.5, 1.3, 5);
  // The trunk goes in before the crown, which then hides its upper end.
  c.Rect(17, 22, 7, 14, [&](int x, int y) { return bark.At(x < 19 ? 0.7 : (x > 21 ? 0.2 : 0.45), x, y); });
  LeafBall(c, 20, 16, 16, c.t.leaf, c.seed);
}

void Pine(const Cell& c) {
  Ground(c);
  c.Shadow(22, 35, 13, 4, 0.6);
  const Ramp bark = RampOf(c.t.bark, 0.5, 1.3, 5);
  const Ramp leaf = RampOf(Shade(c.t.leaf, 0.85), 0.4, 1.4, 7);
  c.Rect(18, 29, 5, 8, [&](int x, int y) { return bark.At(x < 20 ? 0.7 : 0.3, x, y); });
  // The tiers start at rows 2, 10 and 18, each 16 rows high, with half widths of 8, 12 and 16.
  // Later tiers lie over the lower part of the one before, and the last ends at row 33, leaving
  // rows 34..36 of the trunk in view.
  for (int tier = 0; tier < 3; ++tier) {
    const double top = 2 + tier * 8, bottom = top + 16, half = 8 + tier * 4;
    for (int y = int(top); y < int(bottom); ++y) {
      const double w = half * (y - top) / (bottom - top);
      for (int x = int(20 - w); x <= int(20 + w); ++x) {
        // At the tip w is 0; the max prevents a division of zero by zero there.
        const double side = (x - 20) / std::max(w, 1.0);
        c.Set(x, y, leaf.At(0.6 - side * 0.35 - (y - top) / 40 + (HashUnit(x, y, c.seed) - 0.5) * 0.3, x, y));
      }
    }
  }
}

void Bush(const Cell& c) {
  Ground(c);
  c.Shadow(21, 31, 17, 6, 0.6);
  // The two lower clumps come first and the upper one overlaps them. Separate salts keep the three
  // from having the same outline.
  LeafBall(c, 13, 24, 10, Shade(c.t.leaf, 1.1), c.seed + 1);
  LeafBall(c, 27, 23, 11, c.t.leaf, c.seed + 2);
  LeafBall(c, 20, 18, 11, Shade(c.t.leaf, 1.15), c.seed + 3);
  for (int i = 0; i < 4; ++i)  // berries
    c.Set(10 + int(HashUnit(i, 0, c.seed) * 20), 14 + int(HashUnit(i, 1, c.seed) * 14), Rgb(220, 60, 70));
}

void RockLump(const Cell& c, double cx, double cy, double rx, double ry, uint32_t base) {
  const Ramp r = RampOf(base, 0.4, 1.4, 8);
  c.Ellipse(cx, cy, rx, ry, [&](int x, int y, double dx, double dy) {
    // Leaves out the tile period that Tex passes, as a lump is not meant to repeat. The grain
    // depends on position and seed, so overlapping lumps share it and differ by light and colour.
    const double n = Fbm(x, y, 8, c.seed + 40, 2);
    return r.At(0.6 - dx * 0.3 - dy * 0.35 + (n - 0.5) * 0.4, x, y);
  });
}

void Rock(const Cell& c) {
  Ground(c);
  c.Shadow(22, 30, 15, 6, 0.6);
  RockLump(c, 20, 24, 14, 10, c.t.rock);
  RockLump(c, 29, 29, 7, 5, Shade(c.t.rock, 0.9));
}

void Boulder(const Cell& c) {
  Ground(c);
  c.Shadow(21, 33, 19, 6, 0.55);
  RockLump(c, 20, 20, 19, 17, c.t.rock);
  // Last, because it darkens the finished stone.
  Cracks(c, 1);
}

void Stump(const Cell& c) {
  Ground(c);
  c.Shadow(22, 30, 12, 5, 0.6);
  const Ramp bark = RampOf(c.t.bark, 0.5, 1.3, 6);
  const Ramp ring = RampOf(Mix(c.t.wood, c.t.sand, 0.4), 0.6, 1.2, 5);
  c.Rect(11, 18, 18, 10, [&](int x, int y) { return bark.At(0.6 - (x - 11) * 0.03, x, y); });
  // The lower ellipse rounds off the base of the straight side, and the cut surface goes on last
  // to cover its top edge. The sides and both ellipses span columns 11..28.
  c.Ellipse(20, 28, 9, 4, [&](int x, int y, double, double) { return bark.At(0.25, x, y); });
  c.Ellipse(20, 18, 9, 4, [&](int x, int y, double dx, double dy) {
    // The distance runs from 0 to 1, so the sine passes through nearly two full periods, which
    // shows as growth rings.
    return ring.At(0.5 + 0.3 * std::sin(std::hypot(dx, dy) * 12), x, y);
  });
}

void Hedge(const Cell& c) {
  Ground(c);
  const Ramp r = RampOf(c.t.leaf, 0.45, 1.4, 7);
  c.Rect(0, 4, 40, 32, [&](int x, int y) {
    const double n = Tex(c, x, y, 5, 2);
    double v = 0.55 + (n - 0.5) * 0.8 - (y - 4) * 0.012;
    // The upper outline wavers around row 7 with a 20 px period, so hedges placed side by side
    // line up. Above it the ground stays.
    if (y < 7 + int(2 * std::sin(x * kTau / 20))) return c.Get(x, y);
    return r.At(v, x, y);
  });
}

void Roof(const Cell& c, bool ridge) {
  const Ramp r = RampOf(c.t.roof, 0.45, 1.3, 8);
  c.Fill([&](int x, int y) {
    const int row = y / 8, ly = y % 8;
    // Every odd row is moved by half a shingle. `round` below is 1 at a shingle's sides and about
    // 0.1 in its middle.
    const int lx = (x + (row % 2) * 5) % 10;
    const double round = std::abs(lx - 4.5) / 4.5;
    double v = 0.65 - ly * 0.06 - round * round * 0.25 + (HashUnit(x / 10, row, c.seed) - 0.5) * 0.15;
    // Besides the bottom row, only lx 0 and 9 pass the 0.85 limit. Darkening them in the lower
    // rows makes the shingle's end look rounded.
    if (ly == 7 || (ly > 4 && round > 0.85)) v = 0.05;
    if (ridge && y < 6) v = 0.85 - y * 0.08;
    if (!ridge && y > 35) v = 0.02 + (y - 36) * 0.05;  // the eave's shadow line
    return r.At(v, x, y);
  });
}

// A plastered wall between dark timbers: the walls of the houses.
void Plaster(const Cell& c) {
  const Ramp r = RampOf(c.t.plaster, 0.6, 1.15, 6);
  const Ramp beam = RampOf(c.t.bark, 0.5, 1.3, 5);
  c.Fill([&](int x, int y) {
    // Top and bottom beams are tested before the side posts, so they run through the corners. Rows
    // 4..7 of the plaster are darkened further down as the top beam's shadow.
    if (y < 4) return beam.At(y == 0 ? 0.2 : 0.5, x, y);
    if (y > 35) return beam.At(y == 36 ? 0.8 : 0.3, x, y);
    if (x < 3 || x > 36) return beam.At(x == 0 || x == 39 ? 0.15 : 0.55, x, y);
    return r.At(0.55 + (Tex(c, x, y, 10, 2) - 0.5) * 0.4 - (y < 8 ? 0.2 : 0), x, y);
  });
}

void HouseWindow(const Cell& c) {
  Plaster(c);
  // Mixing a warm yellow into the water colour makes the panes look lit from within.
  const Ramp glass = RampOf(Mix(c.t.water, Rgb(255, 230, 150), 0.45), 0.5, 1.3, 6);
  const Ramp wood = RampOf(c.t.wood, 0.45, 1.3, 5);
  c.Rect(10, 9, 20, 20, [&](int x, int y) {
    if (x < 12 || x > 27 || y < 11 || y > 26) return wood.At(0.35, x, y);
    if (x == 19 || x == 20 || y == 18) return wood.At(0.55, x, y);
    return glass.At(0.55 + ((x + y) % 9 < 2 ? 0.3 : 0) - (y - 11) * 0.02, x, y);
  });
  c.Rect(4, 9, 5, 20, [&](int x, int y) { return wood.At((y % 4 == 0) ? 0.2 : 0.6, x, y); });
  c.Rect(31, 9, 5, 20, [&](int x, int y) { return wood.At((y % 4 == 0) ? 0.2 : 0.6, x, y); });
  c.Rect(8, 29, 24, 3, [&](int x, int y) { return wood.At(y == 29 ? 0.8 : 0.3, x, y); });
  // Row 28 belongs to the frame, so the flowers have to be set after it.
  for (int i = 0; i < 5; ++i)  // a flower box
    c.Set(11 + i * 4, 28, i % 2 ? Rgb(240, 90, 110) : Rgb(250, 220, 90));
}

void Door(const Cell& c, uint32_t wood, bool iron) {
  const Ramp r = RampOf(wood, 0.45, 1.3, 7);
  const Ramp band = RampOf(c.t.metal, 0.5, 1.5, 5);
  c.Rect(9, 6, 22, 34, [&](int x, int y) {
    // Arch of radius 11 around (20, 17), from about row 6 in the middle to row 14 at the sides.
    // The wall must be painted before Door, because the pixels above the arch are kept.
    const double arch = 6 + 11 - std::sqrt(std::max(0.0, 121.0 - (x + 0.5 - 20) * (x + 0.5 - 20)));
    if (y < arch) return c.Get(x, y);
    if (y < arch + 2 || x < 11 || x > 28) return r.At(0.1, x, y);
    // Comes after the frame test, so the bands stop at the frame. They fall in pairs of rows 10 px
    // apart, the upper row of each pair lighter.
    if (iron && (y % 10 < 2)) return band.At(0.5 + (y % 10 == 0) * 0.3, x, y);
    double v = 0.5 + ((x - 11) % 6 == 0 ? -0.3 : 0) + (Tex(c, x / 3, y, 10, 2) - 0.5) * 0.3;
    return r.At(v, x, y);
  });
  // The handle lies over the planks, with one full highlight at its upper left pixel.
  c.Rect(24, 23, 3, 3, [&](int x, int y) { return band.At(x == 24 && y == 23 ? 1.0 : 0.6, x, y); });
}

void Bars(const Cell& c) {
  const Ramp dark = RampOf(c.t.void_color, 0.6, 1.6, 4);
  const Ramp r = RampOf(c.t.metal, 0.4, 1.6, 6);
  c.Fill([&](int x, int y) {
    // Five bars to a tile, each 3 px wide in columns 3..5 of its 8, shaded from light to dark so
    // they look round. The cross rails are tested first and so pass in front.
    const int lx = x % 8;
    if (y < 3 || y > 36) return r.At(y == 1 || y == 38 ? 0.9 : 0.4, x, y);
    if (lx >= 3 && lx <= 5) return r.At(lx == 3 ? 0.9 : (lx == 4 ? 0.55 : 0.25), x, y);
    return dark.At(0.3 + (Tex(c, x, y, 10) - 0.5) * 0.3, x, y);
  });
}

// -------------------------------------------------------- standing objects

void Pillar(const Cell& c) {
  Ground(c);
  c.Shadow(24, 35, 14, 4, 0.6);
  const Ramp r = RampOf(c.t.stone, 0.45, 1.4, 8);
  // The level falls from 0.85 at the left to about 0.2 at the right, and each fifth column is
  // darker as a groove. The capital and base below are drawn over its ends.
  c.Rect(12, 6, 16, 28, [&](int x, int y) { return r.At(0.85 - (x - 12) / 16.0 * 0.7 + ((x - 12) % 5 == 0) * -0.15, x, y); });
  c.Rect(9, 2, 22, 5, [&](int x, int y) { return r.At(y == 2 ? 0.95 : 0.6 - (x - 9) * 0.02, x, y); });
  c.Rect(9, 33, 22, 4, [&](int x, int y) { return r.At(y == 33 ? 0.9 : 0.4, x, y); });
}

void Barrel(const Cell& c) {
  Ground(c);
  c.Shadow(23, 35, 12, 4, 0.6);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.35, 7);
  const Ramp hoop = RampOf(c.t.metal, 0.5, 1.4, 5);
  c.Rect(10, 10, 20, 25, [&](int x, int y) {
    // A half sine over the height, 0 at the rim and close to 2 in the middle: the barrel spans
    // columns 12..27 at the top and 11..28 around its waist. Pixels outside keep the ground.
    const double bulge = std::sin((y - 10) / 25.0 * 3.14159) * 2;
    if (x < 10 + 2 - bulge || x > 29 - 2 + bulge) return c.Get(x, y);
    const double side = (x - 20) / 10.0;
    if (y == 14 || y == 15 || y == 29 || y == 30) return hoop.At(0.6 - side * 0.4, x, y);
    return r.At(0.55 - side * 0.4 + ((x - 10) % 5 == 0) * -0.2, x, y);
  });
  c.Ellipse(20, 10, 9, 3, [&](int x, int y, double dx, double) { return r.At(0.75 - dx * 0.2, x, y); });
}

void Crates(const Cell& c) {
  Ground(c);
  c.Shadow(22, 35, 17, 4, 0.6);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.4, 7);
  auto crate = [&](int x0, int y0, int s) {
    // The outline test comes first, so the planks' diagonals stop short of it. For s = 19 both
    // diagonals cross at (9, 9).
    c.Rect(x0, y0, s, s, [&](int x, int y) {
      const int lx = x - x0, ly = y - y0;
      if (lx == 0 || ly == 0 || lx == s - 1 || ly == s - 1) return r.At(0.1, x, y);
      if (lx < 3 || ly < 3 || lx > s - 4 || ly > s - 4 || lx == ly || lx == s - 1 - ly) return r.At(0.75, x, y);
      return r.At(0.45 + (ly % 4 == 0) * -0.15, x, y);
    });
  };
  crate(3, 17, 19);
  crate(19, 15, 19);
  // Last, as it stands on the other two and overlaps their top edges.
  crate(11, 2, 16);
}

void Pot(const Cell& c) {
  Ground(c);
  c.Shadow(22, 34, 11, 4, 0.6);
  const Ramp r = RampOf(Mix(c.t.brick, c.t.sand, 0.3), 0.45, 1.35, 7);
  c.Ellipse(20, 25, 11, 10, [&](int x, int y, double dx, double dy) { return r.At(0.6 - dx * 0.35 - dy * 0.2, x, y); });
  c.Rect(14, 11, 12, 6, [&](int x, int y) { return r.At(y == 11 ? 0.9 : 0.5 - (x - 20) * 0.03, x, y); });
  // The leaves come down over the neck, so they must follow it to seem to grow out of the pot.
  LeafBall(c, 20, 9, 7, c.t.leaf, c.seed);
}

void Sign(const Cell& c) {
  Ground(c);
  c.Shadow(21, 35, 9, 3, 0.6);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.35, 7);
  c.Rect(18, 18, 4, 18, [&](int x, int y) { return r.At(x == 18 ? 0.7 : 0.3, x, y); });
  // Covers the top of the post, so the board appears nailed to its front.
  c.Rect(5, 6, 30, 15, [&](int x, int y) {
    if (x == 5 || x == 34 || y == 6 || y == 20) return r.At(0.1, x, y);
    double v = 0.6 + (y % 5 == 0 ? -0.2 : 0) + (Tex(c, x / 3, y, 10, 2) - 0.5) * 0.2;
    // lines of writing, too small to read: a notice board
    if ((y == 10 || y == 13 || y == 16) && x > 8 && x < 31 && HashUnit(x / 2, y, c.seed) > 0.3) v = 0.15;
    return r.At(v, x, y);
  });
}

void Chest(const Cell& c) {
  Ground(c);
  c.Shadow(21, 35, 16, 4, 0.6);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.35, 7);
  const Ramp gold = RampOf(c.t.accent, 0.5, 1.4, 6);
  c.Rect(6, 12, 28, 22, [&](int x, int y) {
    // The order of the tests layers the chest: outline, gold fittings, lid, then body. The lock
    // plate is drawn separately over the seam at row 20.
    if (x == 6 || x == 33 || y == 33) return r.At(0.05, x, y);
    if (x < 9 || x > 30 || y == 20 || y == 21) return gold.At(y == 20 ? 0.9 : 0.55 - (x - 20) * 0.01, x, y);
    if (y < 20) return r.At(0.75 - (y - 12) * 0.04, x, y);
    return r.At(0.45 + ((x - 9) % 6 == 0) * -0.2, x, y);
  });
  c.Rect(18, 20, 5, 6, [&](int x, int y) { return gold.At(x == 18 ? 1.0 : (y == 24 ? 0.1 : 0.6), x, y); });
}

// The record crystal: a floating gem over a ring of light.
void Crystal(const Cell& c) {
  Ground(c);
  const Ramp glow = RampOf(c.t.glow, 0.5, 1.5, 7);
  c.Ellipse(20, 33, 15, 5, [&](int x, int y, double dx, double dy) {
    const double d = std::hypot(dx, dy);
    // The light fades to nothing at the rim and reaches its cap of 0.85 at about 0.47 of the
    // radius. Below the cap the ground still shows through.
    return Mix(c.Get(x, y), glow.At(0.8, x, y), std::clamp((1 - d) * 1.6, 0.0, 0.85));
  });
  const Ramp stone = RampOf(c.t.stone, 0.45, 1.3, 6);
  c.Rect(13, 29, 14, 5, [&](int x, int y) { return stone.At(y == 29 ? 0.9 : 0.45, x, y); });
  for (int y = 2; y < 28; ++y) {
    // The half width grows by one pixel a row down to row 9, where it is 7, then shrinks slowly
    // from 8.1 at row 10 to 0.45 at row 27.
    const double w = y < 10 ? (y - 2) * 1.0 : (28 - y) * 0.45;
    for (int x = int(20 - w); x <= int(20 + w); ++x) {
      const double side = (x - 20) / std::max(w, 1.0);
      // The side term changes sign at row 10: the upper facets are lighter on the left, the lower
      // ones on the right. This, with the bright centre column, gives the cut look.
      double v = 0.55 + side * (y < 10 ? -0.2 : 0.35) + (x == 20 ? 0.3 : 0) + (y < 10 ? 0.2 : 0);
      c.Set(x, y, glow.At(v, x, y));
    }
  }
  c.Set(17, 7, kWhite), c.Set(16, 8, kWhite), c.Set(18, 8, Rgb(230, 250, 255));
}

void Desk(const Cell& c, int part) {
  Ground(c);
  c.Shadow(20, 36, 20, 4, 0.6);
  const Ramp r = RampOf(c.t.wood, 0.45, 1.35, 7);
  c.Rect(0, 14, 40, 22, [&](int x, int y) {
    // The end pieces show two columns of ground on their outer side. The middle piece runs edge to
    // edge, so parts 0, 1 and 2 join into one desk.
    if ((part == 0 && x < 2) || (part == 2 && x > 37)) return c.Get(x, y);
    if (y < 20) return r.At(y == 14 ? 0.95 : 0.7, x, y);
    if (y == 20) return r.At(0.1, x, y);
    return r.At(0.4 + ((x + 6) % 13 == 0) * -0.25, x, y);
  });
  if (part == 1) {  // an oil lamp and an open book
    const Ramp page = RampOf(Rgb(240, 232, 210), 0.7, 1.05, 4);
    c.Rect(6, 10, 14, 7, [&](int x, int y) { return page.At(x == 13 ? 0.1 : ((y % 2) && x % 7 > 1 ? 0.5 : 0.9), x, y); });
    const Ramp glow = RampOf(Rgb(255, 200, 90), 0.6, 1.3, 5);
    c.Ellipse(29, 8, 5, 6, [&](int x, int y, double dx, double dy) { return glow.At(0.9 - std::hypot(dx, dy) * 0.6, x, y); });
    c.Rect(27, 12, 5, 5, [&](int x, int y) { return RampOf(c.t.metal).At(0.5, x, y); });
  } else {
    const Ramp paper = RampOf(Rgb(230, 220, 190), 0.7, 1.05, 4);
    c.Rect(12, 11, 12, 5, [&](int x, int y) { return paper.At(0.6 + (y == 11) * 0.3, x, y); });
  }
}

void Bookshelf(const Cell& c) {
  const Ramp r = RampOf(c.t.wood, 0.4, 1.3, 7);
  c.Fill([&](int x, int y) {
    if (x < 3 || x > 36 || y < 3 || y % 12 < 2) return r.At(x < 3 ? 0.7 : 0.35, x, y);
    // Books are 4 px wide, and the numbering shifts by 3 px per shelf so the spines do not line up
    // vertically. The colour is hashed from book and shelf, so it holds for the whole spine.
    const int book = (x + (y / 12) * 3) / 4;
    const uint32_t col = Hsv(HashUnit(book, y / 12, c.seed) * 360, 0.5, 0.35 + HashUnit(book, 9, c.seed) * 0.4);
    return RampOf(col).At((x % 4 == 0) ? 0.1 : 0.55, x, y);
  });
}

void Bed(const Cell& c) {
  Ground(c);
  const Ramp wood = RampOf(c.t.wood, 0.45, 1.3, 6);
  const Ramp sheet = RampOf(Mix(c.t.carpet, kWhite, 0.3), 0.5, 1.25, 6);
  c.Rect(6, 2, 28, 36, [&](int x, int y) {
    // The tests run from frame to pillow to blanket; the blanket gets a darker fold every 6 rows
    // from row 14.
    if (y < 6 || x < 8 || x > 31) return wood.At(0.5, x, y);
    if (y < 14) return RampOf(Rgb(240, 240, 232)).At(0.7 - (y - 6) * 0.03, x, y);
    return sheet.At(0.55 + ((y - 14) % 6 == 0) * -0.2 - (x - 8) * 0.01, x, y);
  });
}

void Statue(const Cell& c) {
  Ground(c);
  c.Shadow(22, 35, 13, 4, 0.6);
  const Ramp r = RampOf(c.t.stone, 0.4, 1.5, 8);
  // The plinth comes first, then body, head and arm, each over the part before it.
  c.Rect(10, 28, 20, 8, [&](int x, int y) { return r.At(y == 28 ? 0.9 : 0.45, x, y); });
  c.Ellipse(20, 19, 7, 10, [&](int x, int y, double dx, double) { return r.At(0.65 - dx * 0.4, x, y); });
  c.Ellipse(20, 7, 5, 5, [&](int x, int y, double dx, double dy) { return r.At(0.7 - dx * 0.3 - dy * 0.3, x, y); });
  c.Rect(10, 12, 4, 14, [&](int x, int y) { return r.At(0.55, x, y); });
}

void Well(const Cell& c) {
  Ground(c);
  c.Shadow(22, 34, 17, 5, 0.6);
  const Ramp stone = RampOf(c.t.stone, 0.45, 1.35, 7);
  const Ramp wood = RampOf(c.t.wood, 0.45, 1.3, 6);
  c.Ellipse(20, 25, 16, 10, [&](int x, int y, double dx, double dy) {
    // The inner 0.67 of the radius is the opening, since 0.67 squared is about 0.45; the ring
    // outside it is the stone rim.
    if (dx * dx + dy * dy < 0.45) return RampOf(c.t.water, 0.3, 1.0).At(0.3 - dy * 0.2, x, y);
    return stone.At(0.55 - dy * 0.3 + ((x + y / 3) % 6 == 0) * -0.2, x, y);
  });
  c.Rect(5, 4, 3, 22, [&](int x, int y) { return wood.At(x == 5 ? 0.7 : 0.3, x, y); });
  c.Rect(32, 4, 3, 22, [&](int x, int y) { return wood.At(x == 32 ? 0.7 : 0.3, x, y); });
  // FillPolygon takes bitmap coordinates, so the cell's offset is added by hand. Set's clipping
  // does not apply here, and the corners are chosen to stay within the cell.
  FillPolygon(c.b, {double(c.ox + 2), double(c.oy + 8), double(c.ox + 20), double(c.oy + 0), double(c.ox + 38),
                    double(c.oy + 8)}, NonBlack(Shade(c.t.roof, 0.9)));
}

// A stone basin on the ground: full of clear water with a jet in its middle
// while a fairy lives there, cracked and dusty once she is gone.
void FountainBasin(const Cell& c, bool full) {
  Ground(c);
  c.Shadow(21, 32, 18, 6, 0.6);
  const Ramp stone = RampOf(c.t.stone, 0.45, 1.4, 7);
  const Ramp water = RampOf(c.t.water, 0.35, 1.5, 6);
  const Ramp dust = RampOf(c.t.dirt, 0.5, 1.2, 6);
  c.Ellipse(20, 26, 17, 10, [&](int x, int y, double dx, double dy) {
    const double r = dx * dx + dy * dy;
    // Compares squared distance, so the rim begins at about 0.71 of the radius.
    if (r >= 0.5) return stone.At(0.6 - dy * 0.3 + ((x * 3 + y) % 7 == 0) * -0.2, x, y);
    if (!full) return dust.At(0.45 + (HashUnit(x, y, c.seed) > 0.85) * -0.35 + ((x + 2 * y) % 9 == 0) * -0.25, x, y);
    return water.At(0.45 + dy * 0.2 + (((x + y / 2) % 5 == 0) ? 0.3 : 0), x, y);
  });
  c.Rect(18, 8, 4, 16, [&](int x, int y) { return stone.At(x == 18 ? 0.8 : 0.4, x, y); });
  // The dry basin keeps its column but gets neither the jet nor the falling drops.
  if (!full) return;
  c.Ellipse(20, 8, 5, 4, [&](int x, int y, double, double dy) { return water.At(0.9 - dy * 0.2, x, y); });
  for (int y = 10; y < 22; y += 3) {
    c.Set(15, y, water.At(0.95, 15, y));
    c.Set(25, y, water.At(0.95, 25, y));
  }
}

void Rubble(const Cell& c) {
  Dirt(c, c.t.dirt, 0.1);
  // Each stone is painted together with its shadow, so a later stone's shadow falls on the earlier
  // ones. Stones near the edge are clipped by Set.
  for (int i = 0; i < 7; ++i) {
    const double x = 6 + HashUnit(i, 0, c.seed) * 28, y = 8 + HashUnit(i, 1, c.seed) * 26;
    const double s = 4 + HashUnit(i, 2, c.seed) * 6;
    c.Shadow(x + 2, y + s * 0.6, s, s * 0.4, 0.6);
    RockLump(c, x, y, s, s * 0.75, Shade(c.t.rock, 0.85 + HashUnit(i, 3, c.seed) * 0.3));
  }
}

void StairsUp(const Cell& c) {
  StoneWall(c);
  const Ramp r = RampOf(c.t.stone, 0.4, 1.4, 8);
  c.Rect(5, 4, 30, 36, [&](int x, int y) {
    // Counts from the bottom row, so step 0 is the nearest. Row 39 has ly 0 and is the dark foot
    // of a step, row 34 has ly 5 and is its bright edge. Higher steps get darker, as if receding.
    const int step = (39 - y) / 6, ly = (39 - y) % 6;
    double v = 0.75 - step * 0.1 + (ly == 5 ? 0.2 : 0) - (ly == 0 ? 0.25 : 0);
    if (x < 7 || x > 32) v = 0.2;
    return r.At(v, x, y);
  });
}

void Torch(const Cell& c) {
  StoneWall(c);
  const Ramp flame = RampOf(Rgb(250, 170, 60), 0.6, 1.4, 6);
  // The halo is blended into the wall before the holder and flame are drawn, so it does not wash
  // them out.
  c.Ellipse(20, 18, 14, 14, [&](int x, int y, double dx, double dy) {
    return Mix(c.Get(x, y), Rgb(255, 200, 120), std::clamp((1 - std::hypot(dx, dy)) * 0.5, 0.0, 0.5));
  });
  c.Rect(18, 18, 4, 12, [&](int x, int y) { return RampOf(c.t.metal).At(x == 18 ? 0.7 : 0.3, x, y); });
  c.Ellipse(20, 13, 4, 7, [&](int x, int y, double dx, double dy) { return flame.At(0.9 - std::hypot(dx, dy * 0.7) * 0.7 - dy * 0.2, x, y); });
}

void Machine(const Cell& c) {
  const Ramp r = RampOf(c.t.metal, 0.4, 1.4, 8);
  const Ramp light = RampOf(c.t.glow, 0.6, 1.5, 5);
  c.Fill([&](int x, int y) {
    if (x % 20 == 0 || y % 20 == 0) return r.At(0.1, x, y);
    double v = 0.55 - (y % 20) * 0.015 + ((x % 20 == 1 || y % 20 == 1) ? 0.3 : 0);
    // Offsets 4 and 16 in both directions put four rivets on each of the four plates.
    if ((x % 20 == 4 || x % 20 == 16) && (y % 20 == 4 || y % 20 == 16)) v = 0.95;  // rivets
    return r.At(v, x, y);
  });
  // Each group of three columns shares a hash, so lamps are lit or dark as units, depending on the
  // seed.
  c.Rect(24, 6, 10, 3, [&](int x, int y) { return light.At(HashUnit(x / 3, 0, c.seed) > 0.4 ? 0.9 : 0.3, x, y); });
  c.Rect(4, 26, 12, 8, [&](int x, int y) { return r.At((x + y) % 3 == 0 ? 0.1 : 0.35, x, y); });
}

void Pipes(const Cell& c) {
  Machine(c);
  const Ramp r = RampOf(Mix(c.t.metal, c.t.accent, 0.4), 0.4, 1.5, 7);
  // The brightest row is y0 + 3, a little above the middle of the nine, and the level drops by
  // 0.17 a row from there, which makes the pipe round. Columns 10 and 30 are darker joints, and
  // the full width lets pipes continue into the next tile.
  for (int y0 : {8, 24})
    c.Rect(0, y0, 40, 9, [&](int x, int y) { return r.At(0.9 - std::abs(y - y0 - 3) * 0.17 + (x % 20 == 10) * -0.3, x, y); });
}

void Lava(const Cell& c) {
  // Fixed colours, as in Snowfield, so the theme has no effect on this tile.
  const Ramp r(Rgb(80, 10, 8), Rgb(230, 80, 20), Rgb(255, 240, 150), 8);
  c.Fill([&](int x, int y) {
    const double n = Tex(c, x, y, 20, 3);
    const double vein = 1 - std::abs(n - 0.5) * 2;
    // Cubing narrows the veins: noise of 0.5 gives 1.1, while 0.3 gives a vein of 0.6 and a level
    // of about 0.39.
    return r.At(0.2 + vein * vein * vein * 0.9, x, y);
  });
}

void Snowfield(const Cell& c) {
  const Ramp r(Rgb(150, 170, 200), Rgb(220, 230, 245), Rgb(255, 255, 255), 6);
  c.Fill([&](int x, int y) { return r.At(0.6 + (Tex(c, x, y, 20) - 0.5) * 0.6 + (HashUnit(x, y, c.seed) > 0.96) * 0.3, x, y); });
}

}  // namespace

// Each listed kind covers the full 40x40 cell, so nothing of the former content remains. There is
// no default case: a kind not listed leaves the bitmap unchanged.
void PaintTile(plat::Bitmap& b, int ox, int oy, TileKind kind, const TileTheme& t, uint32_t seed) {
  const Cell c{b, ox, oy, seed, t};
  switch (kind) {
    case TileKind::Grass: Grass(c); break;
    case TileKind::GrassFlowers: Flowers(c); break;
    case TileKind::TallGrass: TallGrass(c); break;
    case TileKind::Dirt: Dirt(c, t.dirt, 0.06); break;
    case TileKind::Gravel: Dirt(c, Mix(t.dirt, t.stone, 0.5), 0.25); break;
    case TileKind::Sand: Sand(c); break;
    case TileKind::Flagstone: Slabs(c, t.floor, 20, 20, true, 0.35); break;
    case TileKind::Checker: Checker(c); break;
    // The slabs must come first, since Cracks darkens existing pixels.
    case TileKind::Cracked: Slabs(c, t.floor, 20, 20, true, 0.5); Cracks(c, 1.5); break;
    case TileKind::Cobble: Cobble(c, t.stone, 10); break;
    case TileKind::Planks: Boards(c, t.wood, 8, false); break;
    case TileKind::PlanksDown: Boards(c, t.wood, 10, true); break;
    case TileKind::Carpet: CarpetPattern(c, false); break;
    case TileKind::CarpetRunner: Runner(c); break;
    case TileKind::Rug: CarpetPattern(c, true); break;
    case TileKind::Jetty: Jetty(c); break;
    case TileKind::StairsDown: Steps(c, false); break;
    case TileKind::Moss: Cobble(c, Mix(t.stone, t.grass, 0.5), 8); break;
    case TileKind::Leaves: Dirt(c, Mix(t.dirt, t.leaf, 0.4), 0.3); break;
    case TileKind::Snowfield: Snowfield(c); break;
    case TileKind::Grate: Grate(c); break;
    case TileKind::Void: {
      const Ramp r = RampOf(t.void_color, 0.7, 1.6, 4);
      c.Fill([&](int x, int y) { return r.At(0.3 + (Tex(c, x, y, 20) - 0.5) * 0.4, x, y); });
      break;
    }
    case TileKind::DeepWater: Water(c, true); break;
    case TileKind::ShallowWater: Water(c, false); break;
    case TileKind::Brick: Bricks(c, t.brick, 20, 10); break;
    case TileKind::RockWall: RockFace(c, t.rock); break;
    case TileKind::WoodWall: Boards(c, Shade(t.wood, 0.85), 10, true, 0.6); break;
    case TileKind::StoneWall: StoneWall(c); break;
    case TileKind::WallWindow: WallWindow(c); break;
    case TileKind::WallTop: WallTop(c); break;
    case TileKind::Fence: Fence(c); break;
    case TileKind::Hedge: Hedge(c); break;
    // The wall goes before the door here and in the next two cases, because Door keeps the wall
    // above its arch.
    case TileKind::HouseDoor: Plaster(c); Door(c, t.wood, false); break;
    case TileKind::StoneDoor: StoneWall(c); Door(c, t.wood, false); break;
    case TileKind::IronDoor: StoneWall(c); Door(c, Shade(t.metal, 0.7), true); break;
    case TileKind::Bars: Bars(c); break;
    case TileKind::Tree: TreeOnGround(c); break;
    case TileKind::Pine: Pine(c); break;
    case TileKind::Bush: Bush(c); break;
    case TileKind::Rock: Rock(c); break;
    case TileKind::Boulder: Boulder(c); break;
    case TileKind::Stump: Stump(c); break;
    case TileKind::Roof: Roof(c, false); break;
    case TileKind::RoofRidge: Roof(c, true); break;
    case TileKind::Plaster: Plaster(c); break;
    case TileKind::HouseWindow: HouseWindow(c); break;
    case TileKind::Pillar: Pillar(c); break;
    case TileKind::Barrel: Barrel(c); break;
    case TileKind::Sign: Sign(c); break;
    case TileKind::Chest: Chest(c); break;
    case TileKind::Crystal: Crystal(c); break;
    case TileKind::DeskLeft: Desk(c, 0); break;
    case TileKind::DeskMiddle: Desk(c, 1); break;
    case TileKind::DeskRight: Desk(c, 2); break;
    case TileKind::Bookshelf: Bookshelf(c); break;
    case TileKind::Bed: Bed(c); break;
    case TileKind::Statue: Statue(c); break;
    case TileKind::Well: Well(c); break;
    case TileKind::Rubble: Rubble(c); break;
    case TileKind::StairsUp: StairsUp(c); break;
    case TileKind::Torch: Torch(c); break;
    case TileKind::Crates: Crates(c); break;
    case TileKind::Pot: Pot(c); break;
    case TileKind::Machine: Machine(c); break;
    case TileKind::Pipes: Pipes(c); break;
    case TileKind::Lava: Lava(c); break;
    case TileKind::Fountain: FountainBasin(c, true); break;
    case TileKind::DryFountain: FountainBasin(c, false); break;
  }
}

// `along` runs over 0..40 within one tile. The last sine is 0 at both ends, so the inset equals
// `depth` there whatever the salt, and neighbouring coast tiles meet. In between it strays by at
// most `wobble`, as the weights 0.6 and 0.4 add up to 1.
double CoastInset(double along, double depth, double wobble, int salt) {
  return depth + wobble * (std::sin(along * kTau / 40 + salt) * 0.6 + std::sin(along * kTau / 20 + salt * 2) * 0.4) *
                     std::sin(along * kTau / 80);
}

// `d` is the distance inland from the waterline. The tests go outwards in order, surf, rock, sand,
// grass, and the noise makes their borders uneven. For the same n the sand limit lies beyond the
// rock limit, so the bands cannot swap.
uint32_t CoastColor(double d, int x, int y, const TileTheme& t, uint32_t seed) {
  const double n = Fbm(x, y, 10, seed, 2, 40);
  if (d < 1.5) return NonBlack(Mix(Rgb(236, 246, 250), t.water, 0.15));  // surf
  if (d < 3 + n * 3) return RampOf(t.rock, 0.45, 1.3, 6).At(0.4 + n * 0.4, x, y);
  if (d < 9 + n * 4) return RampOf(t.sand, 0.7, 1.2, 6).At(0.45 + (HashUnit(x, y, seed) - 0.5) * 0.3, x, y);
  return RampOf(t.grass, 0.55, 1.4, 7).At(0.45 + (Fbm(x, y, 20, seed + 1, 3, 40) - 0.5) * 0.7 + (HashUnit(x, y, seed) > 0.9) * 0.3, x, y);
}

// `grass_sides` is a bit set: 1 top, 2 right, 4 bottom, 8 left. With no bit set the tile is plain
// dirt.
void PaintPathEdge(plat::Bitmap& b, int ox, int oy, int grass_sides, const TileTheme& t, uint32_t seed) {
  const Cell c{b, ox, oy, seed, t};
  // Laid first, because the pixels inside the path are handed back unchanged at the end of the
  // Fill below.
  Dirt(c, t.dirt, 0.06);
  const Ramp grass = RampOf(t.grass, 0.55, 1.4, 7);
  const Ramp rim = RampOf(Shade(t.dirt, 0.8), 0.6, 1.2, 5);
  // How far the grass reaches in from a side, the same at both ends of it.
  auto reach = [](double along, int salt) {
    // The second sine is 0 at both ends of a side, so the grass is 5 px deep there and edges of
    // adjoining tiles meet. In between the depth stays within 2.5..7.5.
    return 5 + 2.5 * std::sin(along * kTau / 40 * 2 + salt) * std::sin(along * kTau / 80);
  };
  c.Fill([&](int x, int y) {
    // Taking the smallest value makes corners work without a special case. Where the grass reaches
    // exactly 5 px from the top, rows 0..4 are negative and grassy, row 5 is the rim and row 6
    // onwards is path.
    double inside = 1e9;  // distance into the path from the nearest grassy side
    if (grass_sides & 1) inside = std::min(inside, y + 0.5 - reach(x + 0.5, 1));
    if (grass_sides & 2) inside = std::min(inside, 39.5 - x - reach(y + 0.5, 2));
    if (grass_sides & 4) inside = std::min(inside, 39.5 - y - reach(x + 0.5, 3));
    if (grass_sides & 8) inside = std::min(inside, x + 0.5 - reach(y + 0.5, 4));
    if (inside < 0) {
      const double v = 0.45 + (Tex(c, x, y, 20) - 0.5) * 0.7 + (HashUnit(x, y, seed + 3) > 0.9) * 0.3;
      return grass.At(v, x, y);
    }
    if (inside < 1.5) return rim.At(0.3, x, y);  // the trodden edge
    return c.Get(x, y);
  });
}

// A white tower with red bands and a lamp room, its keeper's stone house at
// its foot, on a 5x4-tile ground. Drawn whole and cut into the part asked for.
void PaintTowerPart(plat::Bitmap& b, int ox, int oy, int part_x, int part_y, const TileTheme& t) {
  // Valid parts are 0..4 across and 0..3 down. The picture is redrawn on each call with fixed
  // seeds, not a caller's, so that separately requested parts fit together. Most of it writes rows
  // directly, without Cell's clipping, so loop bounds must stay within 200x160.
  constexpr int kW = 5 * kTile, kH = 4 * kTile;
  plat::Bitmap whole(kW, kH);
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 5; ++tx) PaintTile(whole, tx * kTile, ty * kTile, t.outdoor ? TileKind::Grass : TileKind::Flagstone, t, 900 + tx);
  // The cape's edge along the top: the sea painted in above the beach, as
  // the coast tiles beside the tower show it through.
  const Ramp sea(Rgb(14, 52, 104), Rgb(36, 104, 170), Rgb(120, 196, 230), 10);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < kW; ++x) {
      // Negative above the waterline. The curve restarts in every tile column and returns to a
      // depth of 9 at the column borders, so it is continuous over the five tiles.
      const double d = y + 0.5 - CoastInset(x % kTile + 0.5, 9, 3, 1);
      if (d < 0) whole.Row(y)[x] = sea.At(0.35 + (Fbm(x, y, 20, 21, 3) - 0.5) * 0.4, x, y);
      else if (d < 12) whole.Row(y)[x] = CoastColor(d, x % kTile, y, t, 300 + 28 * 3 + 6);
    }
  const Ramp white = RampOf(Mix(t.plaster, kWhite, 0.5), 0.55, 1.1, 7);
  const Ramp red = RampOf(Mix(t.roof, Rgb(200, 40, 40), 0.5), 0.45, 1.3, 7);
  const Ramp stone = RampOf(t.stone, 0.45, 1.35, 7);
  const Ramp glow = RampOf(t.glow, 0.6, 1.4, 6);
  const Ramp metal = RampOf(t.metal, 0.4, 1.4, 6);
  const double cx = kW / 2.0;
  // The shadow the tower throws to the right.
  for (int y = 60; y < kH - 6; ++y)
    for (int x = int(cx); x < int(cx + 40); ++x) whole.Row(y)[x] = NonBlack(Shade(whole.Row(y)[x], 0.7));
  // The tower narrows as it rises.
  for (int y = 26; y < 120; ++y) {
    // Half width grows from 20 at row 26 to about 31 at the last row, 119.
    const double half = 20 + (y - 26) * 0.12;
    for (int x = int(cx - half); x < int(cx + half); ++x) {
      const double side = (x + 0.5 - cx) / half;
      // From left to right the level goes 1.0, 0.75, 0.1: the linear term sets the light's side
      // and the squared one darkens both edges, so the wall looks round.
      const double light = 0.75 - side * 0.45 - side * side * 0.2;
      // Bands are 16 rows high, beginning with white at row 26 and red at row 42.
      const bool band = ((y - 26) / 16) % 2 == 1;
      whole.Row(y)[x] = (band ? red : white).At(light, x, y);
    }
  }
  // The gallery round the lamp room, the lamp room and its cap.
  for (int y = 22; y < 27; ++y)
    for (int x = int(cx - 26); x < int(cx + 26); ++x) whole.Row(y)[x] = metal.At(y == 22 ? 0.9 : 0.35, x, y);
  for (int y = 6; y < 22; ++y)
    for (int x = int(cx - 15); x < int(cx + 15); ++x) {
      // Adding 15 shifts the range to 0..29, so the bars fall at 0, 8, 16 and 24 from the left
      // side.
      const bool mullion = (x - int(cx) + 15) % 8 == 0;
      whole.Row(y)[x] = mullion ? metal.At(0.3, x, y) : glow.At(0.95 - std::abs(x - cx) / 15 * 0.5, x, y);
    }
  // The whole cap is filled dark, then its left half is painted lighter over it; the order
  // matters. The apex at -4 is above the bitmap, so this relies on FillPolygon clipping.
  FillPolygon(whole, {cx - 19, 7, cx, -4, cx + 19, 7}, NonBlack(red.At(0.3, 0, 0)));
  FillPolygon(whole, {cx - 19, 7, cx, -4, cx, 7}, NonBlack(red.At(0.7, 0, 0)));
  // The keeper's house at the foot, the door in its middle.
  for (int y = 112; y < kH - 4; ++y)
    for (int x = 14; x < kW - 14; ++x) {
      // Blocks are 10x8 px. The house comes after the tower and covers its lowest rows.
      double v = 0.5 + (HashUnit(x / 10 + (y / 8) % 2, y / 8, 77) - 0.5) * 0.3;
      if (y % 8 == 0 || (x + (y / 8) % 2 * 5) % 10 == 0) v = 0.1;
      whole.Row(y)[x] = stone.At(v, x, y);
    }
  // The roof widens by one pixel on each side per row, from columns 19..180 at row 104 to 10..189
  // at row 113, and covers the top of the wall.
  for (int y = 104; y < 114; ++y)
    for (int x = 10 + (113 - y); x < kW - 10 - (113 - y); ++x) whole.Row(y)[x] = red.At(0.6 - (y - 104) * 0.04, x, y);
  const Ramp wood = RampOf(t.wood, 0.45, 1.3, 6);
  // The first three rows and the outer columns form the frame. x - cx is negative in the left
  // half, but a test for a zero remainder works for either sign.
  for (int y = 126; y < kH - 4; ++y)
    for (int x = int(cx - 10); x < int(cx + 10); ++x)
      whole.Row(y)[x] = wood.At(y < 129 || std::abs(x - cx) > 8 ? 0.1 : 0.5 + ((x - int(cx)) % 5 == 0) * -0.2, x, y);
  for (int x0 : {32, 150})  // the house's two windows, lit
    for (int y = 124; y < 138; ++y)
      for (int x = x0; x < x0 + 16; ++x) whole.Row(y)[x] = (x - x0) % 8 == 0 || y == 131 ? wood.At(0.3, x, y) : glow.At(0.7, x, y);
  // Copies just the requested 40x40 part and replaces what was at the target.
  plat::Blit(b, ox, oy, kTile, kTile, whole, part_x * kTile, part_y * kTile, plat::SRCCOPY);
}

}  // namespace picgen
