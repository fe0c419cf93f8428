#pragma once
#include <string_view>

#include "platform/bitmap.h"
#include "platform/controls/font.h"
#include "platform/controls/geometry.h"

namespace plat::ctl {

// How controls write and measure their captions: through the font service.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // Draws CP932 text with its top-left at (x, y), clipped to `clip`.
  virtual void Draw(Bitmap& target, int x, int y, std::string_view cp932, const Font& font, const Rect& clip) = 0;
  virtual int Width(std::string_view cp932, const Font& font) = 0;
};

// The painter controls use; until one is set, text is measured by character
// cells (half the height for a single byte, the height for a double byte)
// and not drawn.
void SetTextPainter(TextPainter* painter);
int TextWidth(std::string_view cp932, const Font& font);
void DrawText(Bitmap& target, int x, int y, std::string_view cp932, const Font& font, const Rect& clip);

}  // namespace plat::ctl
