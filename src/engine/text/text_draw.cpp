/*
 * Draws mixed single- and double-byte text at fixed advances, and builds outlined text and message
 * window lines on top of that. The advance comes from the font height alone, not from measured
 * glyphs.
 */
#include "engine/text/text_draw.h"

#include <cstdlib>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/message_window.h"
#include "engine/text/text_state.h"
#include "platform/font.h"

void DrawTextDBCS(plat::Bitmap& bitmap, int x, int y, uint32_t color, std::string_view text) {
  bitmap.canvas.FontColor = color;
  const plat::FontRequest font = plat::CanvasFont(bitmap.canvas);
  const uint32_t pixel = plat::PixelFromColor(color);
  // At height 20 without bold, a double-byte character advances 20 pixels and a single byte 20 / 2
  // + 1 = 11.
  const int h = std::abs(font.height + (font.bold ? 1 : 0));
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    plat::DrawChar(bitmap, x, y, font, text.substr(i, n), pixel);
    x += n == 2 ? h : h / 2 + 1;
    i += n;
  }
}

void DrawOutlinedText(int x, int y, std::string_view text) {
  plat::Bitmap& b = Gfx.BackBuffer;
  // The four black copies must precede the white one, which would otherwise be covered.
  DrawTextDBCS(b, x - 1, y - 1, plat::kBlackColor, text);
  DrawTextDBCS(b, x + 1, y + 1, plat::kBlackColor, text);
  DrawTextDBCS(b, x + 1, y, plat::kBlackColor, text);
  DrawTextDBCS(b, x - 1, y, plat::kBlackColor, text);
  DrawTextDBCS(b, x, y, plat::kWhiteColor, text);
}

void ShowMessageWindowLine(int n, std::string_view text) {
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  const int saved_height = canvas.FontHeight;
  // BackBuffer's canvas is shared with other drawing, so its height is put back at the end.
  canvas.FontHeight = 20;
  if (n == 0) RedrawMessageWindow();
  const plat::ctl::Rect area = MessageTextArea();
  DrawOutlinedText(area.left + 10, area.top + 22 * n + 3, text);
  PresentBackBuffer();
  canvas.FontHeight = saved_height;
}
