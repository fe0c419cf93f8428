#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Colours at the game's interface are colour references, red in the low byte
// (0x00BBGGRR); pixels are 0x00RRGGBB. These convert between the two.
constexpr uint32_t ColorRef(int r, int g, int b) {
  return uint32_t(uint8_t(r)) | (uint32_t(uint8_t(g)) << 8) | (uint32_t(uint8_t(b)) << 16);
}
constexpr int ColorRed(uint32_t color) { return int(color & 0xFF); }
constexpr int ColorGreen(uint32_t color) { return int((color >> 8) & 0xFF); }
constexpr int ColorBlue(uint32_t color) { return int((color >> 16) & 0xFF); }

constexpr uint32_t PixelRGB(int r, int g, int b) {
  return (uint32_t(uint8_t(r)) << 16) | (uint32_t(uint8_t(g)) << 8) | uint32_t(uint8_t(b));
}
constexpr int PixelRed(uint32_t pixel) { return int((pixel >> 16) & 0xFF); }
constexpr int PixelGreen(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
constexpr int PixelBlue(uint32_t pixel) { return int(pixel & 0xFF); }

// Swapping the outer bytes turns one layout into the other; the top byte is dropped.
constexpr uint32_t PixelFromColor(uint32_t color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr uint32_t ColorFromPixel(uint32_t pixel) { return PixelFromColor(pixel); }

inline constexpr uint32_t kBlackColor = 0x000000;
inline constexpr uint32_t kWhiteColor = 0xFFFFFF;
inline constexpr uint32_t kWhitePixel = 0xFFFFFF;

// Stretch modes of a canvas. Shrinking in BLACKONWHITE ANDs the dropped pixels
// into the kept ones; COLORONCOLOR just drops them. Enlarging is the same in both.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;

enum class BrushStyle { Solid, Clear };

// Font style bits.
inline constexpr uint32_t kFontBold = 1;
inline constexpr uint32_t kFontItalic = 2;
inline constexpr uint32_t kFontUnderline = 4;
inline constexpr uint32_t kFontStrikeOut = 8;

// What a bitmap's canvas remembers between drawing calls. Colours are colour
// references. The font fields are plain state for the text service.
struct CanvasState {
  uint32_t PenColor = kBlackColor;
  int PenWidth = 1;
  uint32_t BrushColor = kWhiteColor;
  plat::BrushStyle BrushStyle = BrushStyle::Solid;
  std::string FontName;  // CP932; empty = the text service's default face
  int FontHeight = 0;    // pixels; 0 = the text service's default
  uint32_t FontColor = kBlackColor;
  uint32_t FontStyle = 0;
  int StretchMode = BLACKONWHITE;
};

}  // namespace plat
