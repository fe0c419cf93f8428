#include "platform/controls/control_text.h"

#include "platform/font.h"
#include "platform/raster.h"

namespace plat::ctl {

FontRequest FontRequestOf(const Font& font) {
  FontRequest font_request;
  font_request.name = font.Name;
  font_request.height = font.Height;
  font_request.bold = font.Bold;
  return font_request;
}

int TextWidth(std::string_view s, const Font& font) { return plat::TextWidth(FontRequestOf(font), s); }

int TextHeight(const Font& font) {
  const FontMetrics m = MeasureFont(FontRequestOf(font));
  return m.ascent + m.descent;
}

void DrawText(Bitmap& target, int x, int y, std::string_view s, const Font& font, const Rect& clip) {
  if (s.empty()) return;
  const FontRequest font_request = FontRequestOf(font);
  const FontMetrics m = MeasureFont(font_request);
  // A little room on the right for bold and for glyphs that overhang their advance.
  const Rect box{x, y, plat::TextWidth(font_request, s) + m.em / 2 + 2, m.ascent + m.descent};
  const Rect visible = box.Intersect(clip);
  if (visible.Empty()) return;
  const uint32_t pixel = PixelFromColor(font.Color);
  if (visible == box) {
    DrawString(target, x, y, font_request, s, pixel);
    return;
  }
  // Cut by the clip: draw on a black sheet as a mask, then keep what is inside.
  static Bitmap sheet;
  if (sheet.Width() < box.width || sheet.Height() < box.height) sheet.Resize(box.width, box.height);
  FillPixels(sheet, 0, 0, box.width, box.height, 0);
  DrawString(sheet, 0, 0, font_request, s, 0xFFFFFF);
  for (int row = visible.top; row < visible.bottom(); ++row) {
    const uint32_t* from = sheet.Row(row - y);
    uint32_t* to = target.Row(row);
    for (int col = visible.left; col < visible.right(); ++col) {
      if (from[col - x] != 0) to[col] = pixel;
    }
  }
}

}  // namespace plat::ctl
