/*
 * Paints shapes, text and procedural texture straight into a bitmap's pixel rows. Drawing goes
 * through two clipped writers, Put for single pixels and FillRect for spans, on which the ellipse,
 * polygon, gradient and glyph code is built; FillBlack, WriteMaskBelow and OutlineShape read
 * pixels back and check their own bounds. Texture starts from an integer hash, which ValueNoise
 * smooths and Fbm layers, and Ramp turns the resulting values into a few dithered colours. Black
 * is kept apart as the transparent colour, so Shade and Ramp never return it. Apart from Noise,
 * which carries a running state, the results depend only on the arguments and on the pixels
 * already in the bitmap.
 */
#include "picturegen/paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace picgen {
namespace {

void Put(plat::Bitmap& b, int x, int y, uint32_t color) {
  if (b.Contains(x, y)) b.Row(y)[x] = color;
}

// 5x7 glyphs, one byte per row, bit 4 the left column.
struct Glyph {
  char c;
  std::array<uint8_t, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// Lower case is folded to capitals, the only letters in the table. A character without a glyph
// gives null, which DrawLabel treats as a blank.
const Glyph* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Cells outside the 5x7 grid read as off, so DrawGlyph can probe one cell past any edge without
// checks of its own.
bool GlyphBit(const Glyph& g, int col, int row) {
  return col >= 0 && col < 5 && row >= 0 && row < 7 && ((g.rows[size_t(row)] >> (4 - col)) & 1);
}

// The loops run one cell past the glyph on all sides, because the outline lies there. In the plain
// pass those border cells are off and get skipped.
void DrawGlyph(plat::Bitmap& b, int x, int y, const Glyph& g, int scale, uint32_t color, bool outline) {
  for (int row = -1; row <= 7; ++row) {
    for (int col = -1; col <= 5; ++col) {
      bool on = GlyphBit(g, col, row);
      if (outline) {
        if (on) continue;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = near || GlyphBit(g, col + dx, row + dy);
        // An outline cell is an unlit one with a lit neighbour, diagonals included, so the
        // letter's own cells are left for the colour pass.
        if (!near) continue;
      } else if (!on) {
        continue;
      }
      FillRect(b, x + col * scale, y + row * scale, scale, scale, color);
    }
  }
}

}  // namespace

uint32_t Hsv(double hue, double saturation, double value) {
  // The second fmod is for negative hues: -30 becomes 330, and 390 becomes 30, so the sector below
  // lies in 0 to 5.
  hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
  const double c = value * saturation;
  // c is the strongest channel above the floor m, and x the middle one, which rises and falls
  // within each pair of sectors. Hue 90 at full saturation and value gives c = 1, x = 0.5 in
  // sector 1, so (128, 255, 0).
  const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
  const double m = value - c;
  double r = 0, g = 0, bl = 0;
  switch (int(hue / 60.0)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, bl = x; break;
    case 3: g = x, bl = c; break;
    case 4: r = x, bl = c; break;
    default: r = c, bl = x; break;
  }
  auto channel = [&](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
  return Rgb(channel(r), channel(g), channel(bl));
}

uint32_t Shade(uint32_t color, double factor) {
  auto channel = [&](int shift) {
    // The lower bound of 1 means that even black, or a factor of 0, comes out as (1, 1, 1).
    return std::clamp(int(std::lround(double((color >> shift) & 255) * factor)), 1, 255);
  };
  return Rgb(channel(16), channel(8), channel(0));
}

// Code 3 asks for hue 412.524, which Hsv wraps to 52.524.
uint32_t CodeColor(int code, double saturation, double value) {
  // Golden-angle steps keep neighbouring codes far apart on the colour wheel.
  return Hsv(double(code) * 137.508, saturation, value);
}

void FillRect(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, b.Width()), y1 = std::min(y + h, b.Height());
  // A rectangle off to one side, or one with a negative width, would put the end before the start.
  // Taking max(x0, x1) turns it into an empty fill.
  for (int yy = y0; yy < y1; ++yy) std::fill(b.Row(yy) + x0, b.Row(yy) + std::max(x0, x1), color);
}

void FrameRect(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color) {
  FillRect(b, x, y, w, 1, color);
  FillRect(b, x, y + h - 1, w, 1, color);
  FillRect(b, x, y, 1, h, color);
  FillRect(b, x + w - 1, y, 1, h, color);
}

void FillEllipse(plat::Bitmap& b, double cx, double cy, double rx, double ry, uint32_t color) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    // Rows are sampled at their centre. With cy 10 and ry 3 the loop visits rows 7 to 13, but row
    // 13 gives 3.5 / 3 and is skipped, which also keeps the square root real.
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    const int xa = int(std::lround(cx - half)), xb = int(std::lround(cx + half));
    FillRect(b, xa, y, xb - xa, 1, color);
  }
}

void DrawLine(plat::Bitmap& b, int x0, int y0, int x1, int y1, uint32_t color, int width) {
  // One step per pixel of the longer axis leaves no gaps. The minimum of 1 avoids a division by
  // zero when both ends coincide.
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  // An even width leans right and down: 2 covers offsets 0 and 1, while 3 covers -1 to 1.
  const int lo = -(width - 1) / 2;
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    for (int dy = lo; dy < lo + width; ++dy)
      for (int dx = lo; dx < lo + width; ++dx) Put(b, x + dx, y + dy, color);
  }
}

void VerticalGradient(plat::Bitmap& b, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
  for (int row = 0; row < h; ++row) {
    // Dividing by h - 1 makes the last row exactly the bottom colour; a single row takes the top
    // colour.
    const double t = h > 1 ? double(row) / (h - 1) : 0.0;
    auto mix = [&](int shift) {
      const double a = (top >> shift) & 255, c = (bottom >> shift) & 255;
      return int(std::lround(a + (c - a) * t));
    };
    FillRect(b, x, y + row, w, 1, Rgb(mix(16), mix(8), mix(0)));
  }
}

void FillBlack(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, b.Height()); ++yy) {
    uint32_t* row = b.Row(yy);
    for (int xx = std::max(x, 0); xx < std::min(x + w, b.Width()); ++xx) {
      if (row[xx] == 0) row[xx] = color;
    }
  }
}

void WriteMaskBelow(plat::Bitmap& b, int h) {
  // Rows are read above h and written from h on, so the source is never overwritten. A bitmap
  // shorter than 2h gets only the mask rows that fit.
  for (int y = 0; y < h && y + h < b.Height(); ++y) {
    const uint32_t* src = b.Row(y);
    uint32_t* dst = b.Row(y + h);
    for (int x = 0; x < b.Width(); ++x) dst[x] = src[x] == 0 ? kWhite : kBlack;
  }
}

int LabelWidth(std::string_view text, int scale) {
  // Each character takes five columns and a gap, and the last gap is dropped: two characters at
  // scale 2 give 24 - 2 = 22. The outline sticks out by one scale unit on either side and is not
  // counted.
  return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

void DrawLabel(plat::Bitmap& b, int x, int y, std::string_view text, int scale, uint32_t color) {
  for (int pass = 0; pass < 2; ++pass) {
    int cx = x;
    for (char c : text) {
      if (const Glyph* g = FindGlyph(c)) DrawGlyph(b, cx, y, *g, scale, pass == 0 ? kInk : color, pass == 0);
      // Characters without a glyph still advance, which keeps the drawn text in step with
      // LabelWidth.
      cx += 6 * scale;
    }
  }
}

uint32_t Hash(int x, int y, uint32_t seed) {
  // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
  // way.
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Only the top 24 bits are used, so the largest result is 16777215 / 16777216. Callers rely on it
// staying below 1 when they scale it to an index.
double HashUnit(int x, int y, uint32_t seed) { return double(Hash(x, y, seed) >> 8) / double(1u << 24); }

double ValueNoise(double x, double y, double cell, uint32_t seed, int period) {
  const double fx = x / cell, fy = y / cell;
  // floor, unlike a cast, keeps the fraction positive left of zero: -0.5 lies in cell -1 with
  // fraction 0.5.
  const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  const int wrap = period > 0 ? std::max(1, int(std::lround(period / cell))) : 0;
  auto at = [&](int gx, int gy) {
    // The doubled modulo brings negative lattice indices into range: with a wrap of 4, -1 becomes
    // 3.
    if (wrap) gx = ((gx % wrap) + wrap) % wrap, gy = ((gy % wrap) + wrap) % wrap;
    return HashUnit(gx, gy, seed);
  };
  // The smoothstep weights have zero slope at lattice points, so cell borders do not show as
  // creases.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

double Fbm(double x, double y, double cell, uint32_t seed, int octaves, int period) {
  double sum = 0, weight = 1, total = 0;
  // Octaves end early once the cell is under one pixel: a start of 6 gives 6, 3 and 1.5 at most.
  // If none runs, the result is a neutral 0.5.
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    // A separate seed per octave keeps the layers from repeating one lattice at different sizes.
    sum += weight * ValueNoise(x, y, cell, seed + uint32_t(o) * 7919u, period);
    total += weight;
    weight *= 0.5;
    cell /= 2;
  }
  return total > 0 ? sum / total : 0.5;
}

double Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Masking with 3 repeats the matrix for negative coordinates too. The half step centres the
  // thresholds, from 0.03125 to 0.96875.
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [&](int shift) {
    const double u = (a >> shift) & 255, v = (b >> shift) & 255;
    return int(std::lround(u + (v - u) * t));
  };
  return Rgb(channel(16), channel(8), channel(0));
}

Ramp::Ramp(uint32_t dark, uint32_t mid, uint32_t light, int steps) {
  // Fewer than two steps would divide by zero below.
  steps = std::max(steps, 2);
  // The member initializer has already put kInk in the list, so it is emptied first.
  colors_.clear();
  for (int i = 0; i < steps; ++i) {
    const double t = double(i) / (steps - 1);
    colors_.push_back(NonBlack(t < 0.5 ? Mix(dark, mid, t * 2) : Mix(mid, light, t * 2 - 1)));
  }
}

uint32_t Ramp::At(double v, int x, int y) const {
  const int n = int(colors_.size());
  // The fraction decides how many pixels take the next colour. With 7 colours, v = 0.55 gives 3.3,
  // so the 5 of 16 pixels whose threshold is 0.7 or more use entry 4 and the others entry 3.
  const int i = int(std::clamp(v, 0.0, 1.0) * (n - 1) + Bayer(x, y));
  return colors_[size_t(std::clamp(i, 0, n - 1))];
}

Ramp RampOf(uint32_t mid, double dark, double light, int steps) {
  return Ramp(Shade(mid, dark), mid, Mix(Shade(mid, light), kWhite, 0.1), steps);
}

void PutPixel(plat::Bitmap& b, int x, int y, uint32_t color) { Put(b, x, y, color); }

void FillPolygon(plat::Bitmap& b, const std::vector<double>& points, uint32_t color) {
  const size_t n = points.size() / 2;
  if (n < 3) return;
  double top = points[1], bottom = points[1];
  for (size_t i = 0; i < n; ++i) top = std::min(top, points[2 * i + 1]), bottom = std::max(bottom, points[2 * i + 1]);
  for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      const double x0 = points[2 * i], y0 = points[2 * i + 1];
      // The modulo joins the last point back to the first, so callers need not repeat it.
      const double x1 = points[(2 * i + 2) % (2 * n)], y1 = points[(2 * i + 3) % (2 * n)];
      // The half-open test counts a corner shared by two edges once and skips level edges, so y1 -
      // y0 is never zero here. An edge from (30, 8) to (36, 14) crosses row 10 at 30 + 2.5 / 6 * 6
      // = 32.5.
      if ((y0 <= sy) != (y1 <= sy)) xs.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
    }
    // Crossings arrive in edge order; sorted, each pair bounds one inside span.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int xa = int(std::lround(xs[i])), xb = int(std::lround(xs[i + 1]));
      FillRect(b, xa, y, xb - xa, 1, color);
    }
  }
}

void OutlineShape(plat::Bitmap& b, int x, int y, int w, int h, uint32_t ink) {
  // The shape is copied before any ink is drawn. Reading the bitmap live would take fresh ink for
  // body and let the outline spread along the scan.
  std::vector<uint8_t> body(size_t(w * h));
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) body[size_t(yy * w + xx)] = b.Contains(x + xx, y + yy) && b.Row(y + yy)[x + xx] != 0;
  auto inside = [&](int xx, int yy) { return xx >= 0 && yy >= 0 && xx < w && yy < h && body[size_t(yy * w + xx)]; };
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      if (inside(xx, yy)) continue;
      // Only the four direct neighbours count, and ink stays within the rectangle, so a shape
      // touching its border gets no outline on that side.
      if (inside(xx - 1, yy) || inside(xx + 1, yy) || inside(xx, yy - 1) || inside(xx, yy + 1)) Put(b, x + xx, y + yy, ink);
    }
  }
}

uint32_t Noise::Next() {
  // These shifts map a nonzero state to another nonzero one, while zero would stay zero forever.
  // That is why the constructor replaces a zero state.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace picgen
