#pragma once
#include <string_view>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/controls/font.h"
#include "platform/controls/geometry.h"

namespace plat::ctl {

// Captions go through the font service: width and cell height of a control
// font, and CP932 text with its cell's top-left at (x, y), clipped to `clip`.
int TextWidth(std::string_view cp932, const Font& font);
// The font service's description of a control font.
FontRequest FontRequestOf(const Font& font);
int TextHeight(const Font& font);
void DrawText(Bitmap& target, int x, int y, std::string_view cp932, const Font& font, const Rect& clip);

}  // namespace plat::ctl
