#include "platform/canvas_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/raster.h"

namespace plat {
namespace {

// A run of pixels lo..hi on one row, both included; empty when lo > hi.
struct Span {
  long long lo = 1;
  long long hi = 0;
  bool Empty() const { return lo > hi; }
};

void FillSpan(Bitmap& bitmap, long long y, Span s, uint32_t pixel) {
  if (y < 0 || y >= bitmap.Height()) return;
  const long long lo = std::max(s.lo, 0LL);
  const long long hi = std::min<long long>(s.hi, bitmap.Width() - 1);
  uint32_t* row = bitmap.Row(int(y));
  for (long long x = lo; x <= hi; ++x) row[x] = pixel;
}

void Plot(Bitmap& bitmap, long long x, long long y, uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height()) bitmap.Row(int(y))[x] = pixel;
}

// --- thin lines ---

// Step k along the major axis moves the minor axis by k * minor / major,
// rounded; only the steps that land on the bitmap's major range are walked,
// so a line reaching far off the bitmap costs no more than one across it.
void ThinLine(Bitmap& bitmap, long long x1, long long y1, long long x2, long long y2, uint32_t pixel) {
  const long long dx = x2 - x1;
  const long long dy = y2 - y1;
  if (dy == 0) {
    // Rows are the common case (bands, frames): one span.
    if (dx == 0) return;
    FillSpan(bitmap, y1, dx > 0 ? Span{x1, x2 - 1} : Span{x2 + 1, x1}, pixel);
    return;
  }
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long major = x_major ? std::llabs(dx) : std::llabs(dy);
  const long long minor = x_major ? std::llabs(dy) : std::llabs(dx);
  const int major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
  const int minor_step = (x_major ? dy : dx) > 0 ? 1 : -1;
  const long long major_start = x_major ? x1 : y1;
  const long long minor_start = x_major ? y1 : x1;
  const long long major_size = x_major ? bitmap.Width() : bitmap.Height();
  // Steps k in [0, major) whose major coordinate lies in [0, major_size).
  long long k_lo = major_step > 0 ? -major_start : major_start - (major_size - 1);
  long long k_hi = major_step > 0 ? major_size - 1 - major_start : major_start;
  k_lo = std::max(k_lo, 0LL);
  k_hi = std::min(k_hi, major - 1);
  for (long long k = k_lo; k <= k_hi; ++k) {
    const long long a = major_start + k * major_step;
    // Wide arithmetic: k * minor can pass 64 bits for lines across the whole int range.
    const long long offset = static_cast<long long>((__int128(2) * k * minor + major) / (__int128(2) * major));
    const long long b = minor_start + minor_step * offset;
    if (x_major) {
      Plot(bitmap, a, b, pixel);
    } else {
      Plot(bitmap, b, a, pixel);
    }
  }
}

// --- wide lines: every pixel centre within half the width of the segment ---

struct Interval {
  double lo = 1;
  double hi = 0;
  bool Empty() const { return lo > hi; }
};

// The x for which lo <= a*x + b <= hi.
Interval Solve(double a, double b, double lo, double hi) {
  if (std::fabs(a) < 1e-12) return (b >= lo && b <= hi) ? Interval{-1e18, 1e18} : Interval{};
  double x1 = (lo - b) / a;
  double x2 = (hi - b) / a;
  if (x1 > x2) std::swap(x1, x2);
  return {x1, x2};
}

Interval Intersect(Interval a, Interval b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

Interval DiscRow(double cx, double cy, double r, double y) {
  const double dy = y - cy;
  if (dy * dy > r * r) return {};
  const double half = std::sqrt(r * r - dy * dy);
  return {cx - half, cx + half};
}

void WideLine(Bitmap& bitmap, int x1, int y1, int x2, int y2, int width, uint32_t pixel) {
  const double r = width / 2.0;
  const double dx = double(x2) - x1;
  const double dy = double(y2) - y1;
  const double len2 = dx * dx + dy * dy;
  const double reach = r * std::sqrt(len2);
  const long long top = std::max<long long>(0, std::floor(std::min(y1, y2) - r));
  const long long bottom = std::min<long long>(bitmap.Height() - 1, std::ceil(std::max(y1, y2) + r));
  constexpr double kEps = 1e-9;
  for (long long y = top; y <= bottom; ++y) {
    const double py = double(y) - y1;
    // The capsule is convex: its row is one run, covered by the two end discs
    // and the band along the segment.
    Interval parts[3] = {DiscRow(x1, y1, r, double(y)), DiscRow(x2, y2, r, double(y)), {}};
    if (len2 > 0) {
      Interval along = Solve(dx, -dx * x1 + py * dy, 0, len2);           // projection within the segment
      Interval across = Solve(-dy, dy * x1 + dx * py, -reach, reach);    // distance from its axis
      parts[2] = Intersect(along, across);
    }
    Interval run;
    for (const Interval& p : parts) {
      if (p.Empty()) continue;
      run = run.Empty() ? p : Interval{std::min(run.lo, p.lo), std::max(run.hi, p.hi)};
    }
    if (run.Empty()) continue;
    FillSpan(bitmap, y, {std::llround(std::ceil(run.lo - kEps)), std::llround(std::floor(run.hi + kEps))}, pixel);
  }
}

// --- ellipses ---

Span EllipseRow(int left, int top, int right, int bottom, long long y) {
  if (y < top || y >= bottom || right <= left) return {};
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double a = (right - left) / 2.0;
  const double b = (bottom - top) / 2.0;
  const double v = (double(y) + 0.5 - cy) / b;
  if (v * v > 1.0) return {};
  const double half = a * std::sqrt(1.0 - v * v);
  Span s{std::llround(std::ceil(cx - half - 0.5)), std::llround(std::floor(cx + half - 0.5))};
  s.lo = std::max<long long>(s.lo, left);
  s.hi = std::min<long long>(s.hi, right - 1);
  return s;
}

void Normalize(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// Box corners far beyond any bitmap are pulled in so that widths cannot
// overflow; what is drawn does not change.
void PullIn(int& left, int& top, int& right, int& bottom) {
  for (int* v : {&left, &top, &right, &bottom}) *v = std::clamp(*v, -(1 << 24), 1 << 24);
}

}  // namespace

void Rectangle(Bitmap& bitmap, int left, int top, int right, int bottom) {
  PullIn(left, top, right, bottom);
  Normalize(left, right);
  Normalize(top, bottom);
  if (right <= left || bottom <= top) return;
  const CanvasState& c = bitmap.canvas;
  const uint32_t pen = PixelFromColor(c.PenColor);
  const int w = right - left;
  const int h = bottom - top;
  const int t = std::clamp(c.PenWidth, 1, std::min(w, h));
  FillPixels(bitmap, left, top, w, t, pen);
  FillPixels(bitmap, left, bottom - t, w, t, pen);
  FillPixels(bitmap, left, top + t, t, h - 2 * t, pen);
  FillPixels(bitmap, right - t, top + t, t, h - 2 * t, pen);
  if (c.BrushStyle == BrushStyle::Solid) {
    FillPixels(bitmap, left + t, top + t, w - 2 * t, h - 2 * t, PixelFromColor(c.BrushColor));
  }
}

void FrameRect(Bitmap& bitmap, int left, int top, int right, int bottom) {
  PullIn(left, top, right, bottom);
  if (right <= left || bottom <= top) return;
  const uint32_t brush = PixelFromColor(bitmap.canvas.BrushColor);
  const int w = right - left;
  const int h = bottom - top;
  FillPixels(bitmap, left, top, w, 1, brush);
  FillPixels(bitmap, left, bottom - 1, w, 1, brush);
  FillPixels(bitmap, left, top + 1, 1, h - 2, brush);
  FillPixels(bitmap, right - 1, top + 1, 1, h - 2, brush);
}

void Line(Bitmap& bitmap, int x1, int y1, int x2, int y2) {
  const uint32_t pen = PixelFromColor(bitmap.canvas.PenColor);
  if (bitmap.canvas.PenWidth > 1) {
    WideLine(bitmap, x1, y1, x2, y2, bitmap.canvas.PenWidth, pen);
  } else {
    ThinLine(bitmap, x1, y1, x2, y2, pen);
  }
}

void Ellipse(Bitmap& bitmap, int left, int top, int right, int bottom) {
  PullIn(left, top, right, bottom);
  Normalize(left, right);
  Normalize(top, bottom);
  const CanvasState& c = bitmap.canvas;
  const uint32_t pen = PixelFromColor(c.PenColor);
  const uint32_t brush = PixelFromColor(c.BrushColor);
  const bool solid = c.BrushStyle == BrushStyle::Solid;
  const long long first = std::max(top, 0);
  const long long last = std::min(bottom, bitmap.Height());
  for (long long y = first; y < last; ++y) {
    const Span s = EllipseRow(left, top, right, bottom, y);
    if (s.Empty()) continue;
    if (solid && pen == brush) {
      FillSpan(bitmap, y, s, brush);
      continue;
    }
    // The rim: pixels of the row with a neighbour outside the ellipse.
    const Span up = EllipseRow(left, top, right, bottom, y - 1);
    const Span down = EllipseRow(left, top, right, bottom, y + 1);
    const Span inner{std::max({s.lo + 1, up.lo, down.lo}), std::min({s.hi - 1, up.hi, down.hi})};
    FillSpan(bitmap, y, s, pen);
    if (solid && !up.Empty() && !down.Empty()) FillSpan(bitmap, y, inner, brush);
  }
}

void SetPixel(Bitmap& bitmap, int x, int y, uint32_t color) { Plot(bitmap, x, y, PixelFromColor(color)); }

}  // namespace plat
