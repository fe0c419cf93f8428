#pragma once
#include <functional>

#include "platform/bitmap.h"

// Sprites that several scenes on units and at a point draw alike.

// The green healing ring pre-scaled to the sizes 10, 20, .. 120 in LayerSheet
// (resized to 600 x `sheet_height`), so each frame copies one size; the ring
// itself is drawn in LayerA.
void BuildHealingSizeSheet(int sheet_height);
// Size `size` (10, 20, .. 120) of that sheet with its top-left corner at (x, y), ORed.
void DrawHealingSize(plat::Bitmap& target, int x, int y, int size);

// The blue-white nuclear ring (100x100 at the layer's top left, on black).
void DrawNuclearRing(plat::Bitmap& layer);

// The sparkle texture in WorkBitmap (600x800): yellow streaks on olive.
void BuildSparkleTexture();
// One sparkle frame: the screen := `base`; the texture from row `row` seen
// through the white shapes `draw_window` paints on the black SceneSave,
// ORed over the screen.
void DrawSparklesThrough(const plat::Bitmap& base, int row, const std::function<void(plat::Bitmap&)>& draw_window);
