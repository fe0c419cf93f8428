#pragma once
#include <cstdint>
#include <string_view>

#include "platform/bitmap.h"

// Writes CP932 text one character at a time from (x, y) in the colour (a
// colour reference) on a transparent background; the colour stays the
// bitmap's font colour. With h = |font height + 1 if bold|, a double-byte
// character advances h and a single byte (h div 2) + 1. A lead byte that
// ends the text (a text cut mid-character) counts as a single byte and draws
// nothing.
void DrawTextDBCS(plat::Bitmap& bitmap, int x, int y, uint32_t color, std::string_view text);

// On BackBuffer: the text in black one pixel up-left, down-right, right and
// left, then in white at (x, y).
void DrawOutlinedText(int x, int y, std::string_view text);

// Line n (0-based) of the message window, outlined in 20-pixel characters
// 22 pixels apart; line 0 first repaints the empty window. Presents.
void ShowMessageWindowLine(int n, std::string_view text);
