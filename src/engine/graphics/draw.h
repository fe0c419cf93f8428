#pragma once
#include <cstdint>

#include "platform/bitmap.h"

// The small drawing primitives. Colours are colour references (red in the low
// byte). Rectangles given as two corners include both corners; everything
// clips at the bitmap's edges.

// Pen and brush set to the colour; the filled rectangle.
void FillBox(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color);
// The one-pixel outline of the rectangle, drawn with the brush.
void FrameBox(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color);
// A line in the current pen width; the end point is not drawn.
void DrawLine(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color);
// The same with the given pen width; the pen goes back to one pixel after.
void DrawThickLine(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color, int width);

// Rows y1..y2 fading from the colour to black; nothing when y2 < y1.
void FillGradientBand(plat::Bitmap& bitmap, int x1, int y1, int x2, int y2, uint32_t color);
// 600x440 black, then 101 nested one-pixel frames rising in colour towards the
// middle: orientation 0 rows i..200-i across 0..length, 1 columns i..200-i down
// 0..length; any other orientation only the black.
void DrawGradientFrames(plat::Bitmap& bitmap, int length, int orientation, double red_factor, double green_factor,
                        double blue_factor);

// A filled ellipse of the colour around (cx, cy): a circle for aspect 1, narrower
// for aspect > 1 (half-width r / aspect), flatter for aspect < 1 (half-height
// r * aspect).
void FillEllipse(plat::Bitmap& bitmap, int cx, int cy, int radius, uint32_t color, double aspect);
// 600x440 black, then a ball at (100,100), radius 100, its colour rising by
// the factors towards the centre.
void DrawGlowBall(plat::Bitmap& bitmap, double red_factor, double green_factor, double blue_factor, double aspect);
// Mode 1: the rising ball on white; mode 2: a ball falling from white towards
// its centre, on white; any other mode draws nothing.
void DrawGlowBallEx(plat::Bitmap& bitmap, int mode, double red_factor, double green_factor, double blue_factor,
                    double aspect);
// ORs a dome onto the bitmap: the upper half of a circle over the lower half
// of a flat ellipse (aspect 0.3) of the same centre, radius and colour.
void DrawDomeEllipse(plat::Bitmap& bitmap, int cx, int cy, int radius, uint32_t color);
