#include "platform/controls/control_text.h"

#include "platform/font.h"
#include "platform/raster.h"

namespace plat::ctl {

FontSpec SpecOf(const Font& font) {
  FontSpec font_spec;
  font_spec.name = font.Name;
  font_spec.height = font.Height;
  font_spec.bold = font.Bold;
  return font_spec;
}

int TextWidth(std::string_view s, const Font& font) { return plat::TextWidth(SpecOf(font), s); }

int TextHeight(const Font& font) {
  const FontMetrics m = MeasureFont(SpecOf(font));
  return m.ascent + m.descent;
}

void DrawText(Bitmap& target, int x, int y, std::string_view s, const Font& font, const Rect& clip) {
  if (s.empty()) return;
  const FontSpec font_spec = SpecOf(font);
  const FontMetrics m = MeasureFont(font_spec);
  // A little room on the right for bold and for glyphs that overhang their advance.
  const Rect box{x, y, plat::TextWidth(font_spec, s) + m.em / 2 + 2, m.ascent + m.descent};
  const Rect visible = box.Intersect(clip);
  if (visible.Empty()) return;
  const uint32_t pixel = PixelFromColor(font.Color);
  if (visible == box) {
    DrawString(target, x, y, font_spec, s, pixel);
    return;
  }
  // Cut by the clip: draw on a black sheet as a mask, then keep what is inside.
  static Bitmap sheet;
  if (sheet.Width() < box.width || sheet.Height() < box.height) sheet.Resize(box.width, box.height);
  FillPixels(sheet, 0, 0, box.width, box.height, 0);
  DrawString(sheet, 0, 0, font_spec, s, 0xFFFFFF);
  for (int row = visible.top; row < visible.bottom(); ++row) {
    const uint32_t* from = sheet.Row(row - y);
    uint32_t* to = target.Row(row);
    for (int col = visible.left; col < visible.right(); ++col) {
      if (from[col - x] != 0) to[col] = pixel;
    }
  }
}

}  // namespace plat::ctl
