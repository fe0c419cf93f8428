/*
 * Draws and measures the controls' text through the platform's font functions. One shared painter
 * is registered with the controls; it renders text into a mask, then colours the target where the
 * mask is set.
 */
#include "shell/control_text.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/controls/text_painter.h"
#include "platform/font.h"

namespace {

// The colour is left out because Draw applies it itself; Draw and Width both convert here, so
// measured and drawn widths use the same spec.
plat::FontSpec SpecOf(const plat::ctl::Font& font) {
  plat::FontSpec spec;
  spec.name = font.Name;
  spec.height = font.Height;
  spec.bold = font.Bold;
  return spec;
}

class FontServicePainter : public plat::ctl::TextPainter {
 public:
  void Draw(plat::Bitmap& target, int x, int y, std::string_view cp932, const plat::ctl::Font& font,
            const plat::ctl::Rect& clip) override {
    const plat::FontSpec spec = SpecOf(font);
    const int w = plat::TextWidth(spec, cp932);
    const int h = plat::MeasureFont(spec).ascent + plat::MeasureFont(spec).descent;
    if (w <= 0 || h <= 0) return;
    // The glyphs as a mask first, so that the clip applies pixel by pixel
    // whatever the text's colour.
    mask_.Resize(w, h);
    for (int row = 0; row < h; ++row) std::fill_n(mask_.Row(row), w, 0u);
    plat::DrawString(mask_, 0, 0, spec, cp932, 0xFFFFFF);
    const uint32_t pixel = plat::PixelFromColor(font.Color);
    // The overlap of text, clip and target. With x = -5 and w = 20, tx starts no lower than 0 and
    // reads mask column 5; an empty overlap runs no loop.
    const int x0 = std::max({x, clip.left, 0});
    const int y0 = std::max({y, clip.top, 0});
    const int x1 = std::min({x + w, clip.left + clip.width, target.Width()});
    const int y1 = std::min({y + h, clip.top + clip.height, target.Height()});
    for (int ty = y0; ty < y1; ++ty) {
      const uint32_t* m = mask_.Row(ty - y);
      uint32_t* out = target.Row(ty);
      for (int tx = x0; tx < x1; ++tx) {
        if (m[tx - x] != 0) out[tx] = pixel;
      }
    }
  }
  int Width(std::string_view cp932, const plat::ctl::Font& font) override {
    return plat::TextWidth(SpecOf(font), cp932);
  }

 private:
  plat::Bitmap mask_;
};

// Static, so the pointer given to SetTextPainter outlives the call that installs it.
FontServicePainter& Painter() {
  static FontServicePainter painter;
  return painter;
}

}  // namespace

void InstallControlTextPainter() { plat::ctl::SetTextPainter(&Painter()); }
void RemoveControlTextPainter() { plat::ctl::SetTextPainter(nullptr); }
