#pragma once
#include <cstdint>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

// Small painting helpers for the picture generator. Pixels are 0x00RRGGBB;
// everything clips at the bitmap's edges.
namespace picgen {

constexpr uint32_t Rgb(int r, int g, int b) {
  return uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}
inline constexpr uint32_t kBlack = 0;
inline constexpr uint32_t kWhite = Rgb(255, 255, 255);
// The darkest colour a body may use: black is the transparent colour.
inline constexpr uint32_t kInk = Rgb(28, 24, 36);

// Hue 0..360, saturation and value 0..1; never black for value > 0.
uint32_t Hsv(double hue, double saturation, double value);
// Each channel scaled by `factor` (clamped to 1..255 so the colour stays non-black).
uint32_t Shade(uint32_t color, double factor);
// A fixed colour per code, so one character or monster keeps its look.
uint32_t CodeColor(int code, double saturation = 0.65, double value = 0.9);

void FillRect(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color);
void FrameRect(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color);
void FillEllipse(plat::Bitmap& b, double cx, double cy, double rx, double ry, uint32_t color);
void DrawLine(plat::Bitmap& b, int x0, int y0, int x1, int y1, uint32_t color, int width = 1);
// Rows from `top` to `bottom` colour, over the rectangle.
void VerticalGradient(plat::Bitmap& b, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
// Replaces black pixels of the rectangle by `color` (keeps a backdrop free of
// transparent holes).
void FillBlack(plat::Bitmap& b, int x, int y, int w, int h, uint32_t color);

// Writes the mask of rows [0, h) into rows [h, 2h): white where the picture is
// black, black elsewhere, as a sprite sheet with its mask below holds it.
void WriteMaskBelow(plat::Bitmap& b, int h);

// Text in the built-in 5x7 font (digits, capitals, ",.-#" and space), white
// with a dark outline so it reads on black and on bodies alike.
int LabelWidth(std::string_view text, int scale = 1);
void DrawLabel(plat::Bitmap& b, int x, int y, std::string_view text, int scale = 1, uint32_t color = kWhite);

// A repeatable stream of pseudo-random numbers (the pictures must not change
// from one build to the next).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t Next();
  int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }

 private:
  uint32_t state_;
};

}  // namespace picgen

namespace picgen {

// --- Texture helpers: everything here is a pure function of its arguments,
// so a picture drawn twice from the same seed comes out byte for byte the same.

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t Hash(int x, int y, uint32_t seed);
// The hash as a number in [0, 1).
double HashUnit(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) on a lattice `cell` px apart; with `period`
// (in px, a multiple of `cell`) it repeats, so a tile of that size joins its
// neighbours without a seam.
double ValueNoise(double x, double y, double cell, uint32_t seed, int period = 0);
// Octaves of value noise, each half the cell of the one before.
double Fbm(double x, double y, double cell, uint32_t seed, int octaves, int period = 0);
// The 4x4 ordered-dither threshold of a pixel, in [0, 1).
double Bayer(int x, int y);
// a when t is 0, b when t is 1.
uint32_t Mix(uint32_t a, uint32_t b, double t);
// Black is the transparent colour: a body pixel is never black.
inline uint32_t NonBlack(uint32_t c) { return c == 0 ? Rgb(1, 1, 1) : c; }

// A few colours from dark to light; a value between them is dithered, so a
// picture keeps to a small palette and reads as shaded.
class Ramp {
 public:
  Ramp() = default;
  // `steps` colours through dark, mid and light.
  Ramp(uint32_t dark, uint32_t mid, uint32_t light, int steps = 7);
  // The colour for value v in [0, 1] at pixel (x, y).
  uint32_t At(double v, int x, int y) const;
  uint32_t Darkest() const { return colors_.front(); }
  uint32_t Lightest() const { return colors_.back(); }

 private:
  std::vector<uint32_t> colors_{kInk};
};
// A ramp around one colour: darker and lighter shades of it.
Ramp RampOf(uint32_t mid, double dark = 0.45, double light = 1.45, int steps = 7);

void PutPixel(plat::Bitmap& b, int x, int y, uint32_t color);
// Fills an ellipse with colours from `shade(x, y)` (the rest as FillEllipse).
template <typename Shade>
void ShadeEllipse(plat::Bitmap& b, double cx, double cy, double rx, double ry, Shade shade);
// A filled polygon (even-odd), points as x0, y0, x1, y1, ...
void FillPolygon(plat::Bitmap& b, const std::vector<double>& points, uint32_t color);
// Pixels of the rectangle that are not black get a dark outline around the
// shape they form (sprites read on any ground with one).
void OutlineShape(plat::Bitmap& b, int x, int y, int w, int h, uint32_t ink = kInk);

template <typename Shade>
void ShadeEllipse(plat::Bitmap& b, double cx, double cy, double rx, double ry, Shade shade) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    for (int x = int(std::lround(cx - half)); x < int(std::lround(cx + half)); ++x) {
      if (b.Contains(x, y)) b.Row(y)[x] = shade(x, y);
    }
  }
}

}  // namespace picgen
