#pragma once
#include "platform/bitmap.h"

// Sprites with black as the transparent colour, and regions turned over.

// The mask of a source region drawn onto the target at (x, y): white where
// the source is black, black everywhere else.
void BlitMonoMask(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                  int sy);
// Draws a source region onto the target with black transparent: the target
// keeps its pixels where the sprite is black.
void DrawTransparent(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                     int sy);
// Doubles the height and puts the mask of the picture into the new lower half.
void AppendMask(plat::Bitmap& bitmap);

// Mirrors a region left to right, or flips it upside down, in place.
void MirrorRegion(plat::Bitmap& bitmap, int x, int y, int width, int height);
void FlipRegion(plat::Bitmap& bitmap, int x, int y, int width, int height);
