#pragma once
#include <cstdint>
#include <string_view>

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
