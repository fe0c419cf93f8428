#pragma once
#include <functional>

#include "platform/bitmap.h"

// Sprites that several scenes on units and at a point draw alike.

// The green healing ring (100x100 at the layer's top left, on black).
void DrawHealingRing(plat::Bitmap& layer);
// The blue-white nuclear ring (100x100 at the layer's top left, on black).
void DrawNuclearRing(plat::Bitmap& layer);

// The sparkle texture in WorkBitmap (600x800): yellow streaks on olive.
void BuildSparkleTexture();
// One sparkle frame: the screen := `base`; the texture from row `row` seen
// through the white shapes `draw_window` paints on the black SceneSave,
// ORed over the screen.
void DrawSparklesThrough(const plat::Bitmap& base, int row, const std::function<void(plat::Bitmap&)>& draw_window);
