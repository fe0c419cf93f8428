#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace plat {

// A font as the game asks for it: a face name and a height in pixels, with
// style flags. Glyphs are drawn monochrome, so text drawn on black stays an
// exact black-is-transparent mask.
struct FontRequest {
  std::string name;  // CP932, e.g. "ＭＳ ゴシック"; empty = the default gothic face
  // > 0: the cell height (ascent + descent); < 0: the character (em) height;
  // 0: the default, 12-pixel characters.
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const FontRequest&) const = default;
};

// The old point sizes were taken at 96 dots per inch and became character
// heights: 9 points give -12.
int HeightFromPoints(int points);

struct FontMetrics {
  int em = 0;       // character height in pixels
  int ascent = 0;   // cell top to baseline
  int descent = 0;  // baseline to cell bottom; ascent + descent is the cell height
};
FontMetrics MeasureFont(const FontRequest& font);

// A character is one byte, or a Shift-JIS lead byte with its trail byte; a
// lead byte alone (a text cut after it) draws nothing. Fixed-pitch faces
// advance a full-width character by the em and a half-width one by half of
// it; a face drawn bold without a bold design advances one pixel more.
int CharAdvance(const FontRequest& font, std::string_view character);
// Sum of the advances of a CP932 text, walked character by character.
int TextWidth(const FontRequest& font, std::string_view text);

// Draw at (x, y), the top-left of the character cell, in one XRGB pixel
// value on a transparent background, clipped to the bitmap. They return the
// advance (the width of the text).
int DrawChar(Bitmap& target, int x, int y, const FontRequest& font, std::string_view character, uint32_t pixel);
int DrawString(Bitmap& target, int x, int y, const FontRequest& font, std::string_view text, uint32_t pixel);

// The font a canvas holds (its name, height and style bits).
FontRequest CanvasFont(const CanvasState& canvas);
// The canvas's own text output: its font and font colour, transparent
// background. Returns the width of the text.
int TextOut(Bitmap& target, int x, int y, std::string_view text);

// Which face answers for a font (family name in UTF-8 and its file); empty
// when no face on the machine covers Japanese.
struct FaceInfo {
  std::string family;
  std::string file;
};
FaceInfo ResolvedFace(const FontRequest& font);

}  // namespace plat
