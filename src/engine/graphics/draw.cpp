/*
 * Draws boxes, lines, gradients, ellipses and glow balls by setting the bitmap's canvas pen and
 * brush and then calling the platform's shape functions. The colours stay set afterwards, so each
 * shape sets the ones it needs. Glows are 101 nested shapes drawn from the outside in, with a step
 * function giving each its colour.
 */
#include "engine/graphics/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphics/graphics_state.h"
#include "platform/canvas_shapes.h"
#include "platform/raster.h"

namespace {

// Colour values are taken to the nearest integer, halves to the even one.
int RoundChannel(double v) { return int(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

// Coordinates far beyond any bitmap are pulled in so that box arithmetic
// cannot overflow; what is drawn does not change.
int ClampedCoord(long long v) { return int(std::clamp<long long>(v, -(1LL << 24), 1LL << 24)); }
// Clamping happens on the double, because casting a value outside int's range is undefined.
int RoundedCoord(double v) { return int(std::clamp(std::nearbyint(v), -double(1 << 24), double(1 << 24))); }

void SetPenAndBrush(plat::Bitmap& bitmap, uint32_t color) {
  bitmap.canvas.PenColor = color;
  bitmap.canvas.BrushColor = color;
  bitmap.canvas.BrushStyle = plat::BrushStyle::Solid;
}

void FillScreenArea(plat::Bitmap& bitmap, uint32_t pixel) {
  plat::FillPixels(bitmap, 0, 0, kScreenWidth, kScreenHeight, pixel);
}

// Step i of a glow has the colour of step i - 1 (step 0 is given), capped at 255.
uint32_t RisingStep(int i, double red_factor, double green_factor, double blue_factor) {
  // Steps 0 and 1 are both black, since k is 0 at step 1. With a factor of 3 the channel reaches
  // 255 at k = 85, step 86, and stays there.
  if (i == 0) return plat::kBlackColor;
  const double k = i - 1;
  return plat::ColorRef(RoundChannel(k * red_factor), RoundChannel(k * green_factor), RoundChannel(k * blue_factor));
}

uint32_t FallingStep(int i, double red_factor, double green_factor, double blue_factor) {
  if (i == 0) return plat::kWhiteColor;
  const double k = i - 1;
  auto channel = [k](double factor) { return std::clamp(255 - int(std::nearbyint(k * factor)), 0, 255); };
  return plat::ColorRef(channel(red_factor), channel(green_factor), channel(blue_factor));
}

template <class StepColor>
void DrawBallSteps(plat::Bitmap& bitmap, double aspect, StepColor step_color) {
  // The radius shrinks from 100 to 0, so later colours cover the middle of earlier ones. In the
  // opposite order the largest ellipse would hide all the others.
  for (int i = 0; i <= 100; ++i) FillEllipse(bitmap, 100, 100, 100 - i, step_color(i), aspect);
}

}  // namespace

void FillBox(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color) {
  SetPenAndBrush(bitmap, color);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Both corners belong to the box, while the far edges passed on are exclusive: x from 10 to 19
  // becomes 10 to 20, ten pixels. Adding 1LL keeps INT_MAX from overflowing.
  plat::Rectangle(bitmap, ClampedCoord(x1), ClampedCoord(y1), ClampedCoord(x2 + 1LL), ClampedCoord(y2 + 1LL));
}

void FrameBox(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color) {
  bitmap.canvas.BrushColor = color;
  bitmap.canvas.BrushStyle = plat::BrushStyle::Solid;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  plat::FrameRect(bitmap, ClampedCoord(x1), ClampedCoord(y1), ClampedCoord(x2 + 1LL), ClampedCoord(y2 + 1LL));
}

void DrawLine(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color) {
  bitmap.canvas.PenColor = color;
  plat::Line(bitmap, x1, y1, x2, y2);
}

void DrawThickLine(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color, int width) {
  bitmap.canvas.PenColor = color;
  bitmap.canvas.PenWidth = width;
  plat::Line(bitmap, x1, y1, x2, y2);
  // DrawLine sets only the colour and relies on the width being 1.
  bitmap.canvas.PenWidth = 1;
}

void FillGradientBand(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color) {
  if (y2 < y1) return;
  // Each channel has lost 255 by the last row, so the band ends in black. With y2 - y1 = 51 a row
  // loses 5, and a red of 100 reaches 0 at the 21st row. A single row takes step 0 to avoid
  // dividing by zero.
  const double step = y1 == y2 ? 0.0 : 255.0 / std::abs(y2 - y1);
  const int r = plat::ColorRed(color);
  const int g = plat::ColorGreen(color);
  const int b = plat::ColorBlue(color);
  double fade = 0.0;
  for (int y = y1; y <= y2; ++y) {
    DrawLine(bitmap, x1, y, x2, y, plat::ColorRef(RoundChannel(r - fade), RoundChannel(g - fade), RoundChannel(b - fade)));
    fade = std::min(255.0, fade + step);
  }
}

void DrawGradientFrames(plat::Bitmap& bitmap, int length, int orientation, double red_factor, double green_factor,
                        double blue_factor) {
  FillScreenArea(bitmap, 0);
  // The area is already cleared here, so another orientation leaves it black.
  if (orientation != 0 && orientation != 1) return;
  for (int i = 0; i <= 100; ++i) {
    const uint32_t color = RisingStep(i, red_factor, green_factor, blue_factor);
    if (orientation == 0) {
      // The frames close in from rows 0 and 200 and meet at row 100, which gets the last colour.
      FrameBox(bitmap, 0, i, length, 200 - i, color);
    } else {
      FrameBox(bitmap, i, 0, 200 - i, length, color);
    }
  }
}

void FillEllipse(plat::Bitmap& bitmap, int cx, int cy, int radius, uint32_t color, double aspect) {
  SetPenAndBrush(bitmap, color);
  // Starts as a circle's box; the longer axis keeps the radius and the other shrinks. For radius
  // 100, aspect 2 gives a half width of 50, and aspect 0.3 a half height of 30.
  int left = ClampedCoord(cx - (long long)radius);
  int top = ClampedCoord(cy - (long long)radius);
  int right = ClampedCoord(cx + (long long)radius);
  int bottom = ClampedCoord(cy + (long long)radius);
  // Fractional edges go to the nearest integer.
  if (aspect > 1) {
    const double d = radius / aspect;
    left = RoundedCoord(cx - d);
    right = RoundedCoord(cx + d);
  } else if (aspect < 1) {
    const double d = radius * aspect;
    top = RoundedCoord(cy - d);
    bottom = RoundedCoord(cy + d);
  }
  plat::Ellipse(bitmap, left, top, right, bottom);
}

void DrawGlowBall(plat::Bitmap& bitmap, double red_factor, double green_factor, double blue_factor, double aspect) {
  FillScreenArea(bitmap, 0);
  DrawBallSteps(bitmap, aspect, [&](int i) { return RisingStep(i, red_factor, green_factor, blue_factor); });
}

void DrawGlowBallEx(plat::Bitmap& bitmap, int mode, double red_factor, double green_factor, double blue_factor,
                    double aspect) {
  // Returns before the clear, so another mode leaves the bitmap as it was.
  if (mode != 1 && mode != 2) return;
  FillScreenArea(bitmap, plat::kWhitePixel);
  if (mode == 1) {
    DrawBallSteps(bitmap, aspect, [&](int i) { return RisingStep(i, red_factor, green_factor, blue_factor); });
  } else {
    DrawBallSteps(bitmap, aspect, [&](int i) { return FallingStep(i, red_factor, green_factor, blue_factor); });
  }
}

void DrawDomeEllipse(plat::Bitmap& bitmap, int cx, int cy, int radius, uint32_t color) {
  // Two scratch sheets, kept between calls so a frame loop does not allocate.
  static plat::Bitmap circle(kScreenWidth, kScreenHeight);
  static plat::Bitmap flat(kScreenWidth, kScreenHeight);
  // The sheets still hold the previous call's shapes, which would otherwise be painted again.
  FillScreenArea(circle, 0);
  FillScreenArea(flat, 0);
  FillEllipse(circle, cx, cy, radius, color, 1.0);
  FillEllipse(flat, cx, cy, radius, color, 0.3);
  const int left = ClampedCoord(cx - (long long)radius);
  const int top = ClampedCoord(cy - (long long)radius);
  // Replaces the flat ellipse's upper half with the circle's. With radius 100 this copies 200 by
  // 100 pixels ending at row cy, giving a dome 100 high over a lower part of 30.
  plat::Blit(flat, left, top, ClampedCoord(2LL * radius), ClampedCoord(radius), circle, left, top, plat::SRCCOPY);
  // SRCPAINT combines by OR, so the sheet's black ground leaves the bitmap unchanged around the
  // shape.
  plat::Blit(bitmap, 0, 0, kScreenWidth, kScreenHeight, flat, 0, 0, plat::SRCPAINT);
}
