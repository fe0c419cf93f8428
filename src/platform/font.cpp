/*
 * Measures and draws text one character at a time with glyphs from the shared FontCache. Measuring
 * and drawing split the text with the same CharLengthAt and step by the same glyph advance, so
 * TextWidth agrees with the width DrawString returns. Drawing sets only ink and underline pixels,
 * clipped to the bitmap, and leaves the background between them as it was. TextOut takes font and
 * colour from the target's canvas state.
 */
#include "platform/font.h"

#include <algorithm>

#include "platform/font_cache.h"

namespace plat {
namespace {

using font_detail::CharCode;
using font_detail::FontCache;
using font_detail::FontInstance;
using font_detail::Glyph;

// The lead byte ranges of CP932. Bytes 0xA1 to 0xDF lie between them and stand alone as half-width
// katakana.
bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A lead byte takes its trail byte with it, unless the text ends there.
size_t CharLengthAt(std::string_view text, size_t i) {
  // The cast matters: with a signed char, bytes from 0x80 up would be negative. A lead byte at the
  // very end counts as one byte, so callers never step past the text.
  return (IsLead(uint8_t(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

void DrawMask(Bitmap& target, int pen_x, int baseline, const Glyph& glyph, uint32_t pixel) {
  const int x0 = pen_x + glyph.left;
  const int y0 = baseline - glyph.top;
  // Clips in glyph coordinates: with x0 = -3 the first three columns are skipped, and a glyph
  // wholly outside gives an empty range, so the loops do nothing.
  const int c_begin = std::max(0, -x0);
  const int c_end = std::min(glyph.width, target.Width() - x0);
  const int r_begin = std::max(0, -y0);
  const int r_end = std::min(glyph.rows, target.Height() - y0);
  for (int r = r_begin; r < r_end; ++r) {
    const uint8_t* ink = glyph.mask.data() + size_t(r) * glyph.width;
    uint32_t* row = target.Row(y0 + r) + x0;
    for (int c = c_begin; c < c_end; ++c) {
      if (ink[c]) row[c] = pixel;
    }
  }
}

void DrawUnderline(Bitmap& target, int pen_x, int baseline, int advance, const FontInstance& font, uint32_t pixel) {
  const int top = baseline + font.underline_top;
  // The line spans the character's whole advance, not just its ink, so the underlines of
  // neighbouring characters join, spaces included.
  const int x_begin = std::max(0, pen_x);
  const int x_end = std::min(target.Width(), pen_x + advance);
  for (int y = std::max(0, top); y < std::min(target.Height(), top + font.underline_thickness); ++y) {
    uint32_t* row = target.Row(y);
    for (int x = x_begin; x < x_end; ++x) row[x] = pixel;
  }
}

int DrawOne(Bitmap& target, int x, int y, const FontRequest& font_request, const FontInstance& font,
            std::string_view character, uint32_t pixel) {
  const Glyph& glyph = FontCache::Get().GlyphFor(font, CharCode(character));
  // The caller's y is the top of the text line; glyphs and underline are placed from the baseline,
  // one ascent below it.
  const int baseline = y + font.metrics.ascent;
  // An empty bitmap gets no pixels, but the advance is still returned, so the pen moves as usual.
  if (!target.Empty()) {
    DrawMask(target, x, baseline, glyph, pixel);
    if (font_request.underline) DrawUnderline(target, x, baseline, glyph.advance, font, pixel);
  }
  return glyph.advance;
}

}  // namespace

int HeightFromPoints(int points) {
  const long long scaled = (long long)points * 96;
  // Adding or taking 36, half the divisor, rounds to nearest with halves away from zero: 9 points
  // give 864, then 900 / 72 = 12, so -12; 10 points give -13. The product is long long so that
  // large sizes do not overflow.
  return -int(scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72);
}

FontMetrics MeasureFont(const FontRequest& font) { return FontCache::Get().Instance(font).metrics; }

int CharAdvance(const FontRequest& font, std::string_view character) {
  if (character.empty()) return 0;
  const FontInstance& instance = FontCache::Get().Instance(font);
  // Only the first character counts; anything after it in the view is ignored.
  return FontCache::Get().GlyphFor(instance, CharCode(character.substr(0, CharLengthAt(character, 0)))).advance;
}

int TextWidth(const FontRequest& font, std::string_view text) {
  const FontInstance& instance = FontCache::Get().Instance(font);
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLengthAt(text, i);
    width += FontCache::Get().GlyphFor(instance, CharCode(text.substr(i, n))).advance;
    i += n;
  }
  return width;
}

int DrawChar(Bitmap& target, int x, int y, const FontRequest& font, std::string_view character, uint32_t pixel) {
  if (character.empty()) return 0;
  const FontInstance& instance = FontCache::Get().Instance(font);
  return DrawOne(target, x, y, font, instance, character.substr(0, CharLengthAt(character, 0)), pixel);
}

int DrawString(Bitmap& target, int x, int y, const FontRequest& font, std::string_view text, uint32_t pixel) {
  const FontInstance& instance = FontCache::Get().Instance(font);
  int pen = x;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLengthAt(text, i);
    // The pen moves even for characters clipped away, so the returned width does not depend on the
    // bitmap's size.
    pen += DrawOne(target, pen, y, font, instance, text.substr(i, n), pixel);
    i += n;
  }
  return pen - x;
}

// Splits the canvas's style bits into separate flags; the colour is not part of the request and is
// passed on its own.
FontRequest CanvasFont(const CanvasState& canvas) {
  FontRequest font;
  font.name = canvas.FontName;
  font.height = canvas.FontHeight;
  font.bold = (canvas.FontStyle & kFontBold) != 0;
  font.italic = (canvas.FontStyle & kFontItalic) != 0;
  font.underline = (canvas.FontStyle & kFontUnderline) != 0;
  return font;
}

int TextOut(Bitmap& target, int x, int y, std::string_view text) {
  return DrawString(target, x, y, CanvasFont(target.canvas), text, PixelFromColor(target.canvas.FontColor));
}

FaceInfo ResolvedFace(const FontRequest& font) {
  const FontInstance& instance = FontCache::Get().Instance(font);
  return {instance.family, instance.file};
}

}  // namespace plat
