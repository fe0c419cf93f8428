#pragma once
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace plat::ctl {

// Colours are colour references: red in the low byte (0x00BBGGRR).
constexpr uint32_t Rgb(int r, int g, int b) { return ColorRef(r, g, b); }

// The system colours of the old desktop's standard scheme.
inline constexpr uint32_t kButtonFaceColor = Rgb(212, 208, 200);
inline constexpr uint32_t kButtonShadowColor = Rgb(128, 128, 128);
inline constexpr uint32_t kButtonLightColor = Rgb(255, 255, 255);
inline constexpr uint32_t kButtonDarkColor = Rgb(64, 64, 64);
inline constexpr uint32_t kWindowColor = Rgb(255, 255, 255);
inline constexpr uint32_t kWindowTextColor = Rgb(0, 0, 0);
inline constexpr uint32_t kHighlightColor = Rgb(10, 36, 106);
inline constexpr uint32_t kHighlightTextColor = Rgb(255, 255, 255);
inline constexpr uint32_t kGrayTextColor = Rgb(128, 128, 128);
inline constexpr uint32_t kCaptionColor = Rgb(10, 36, 106);

// A control's font: face name (CP932), height, colour, boldness. The height
// is the old one: negative is the character height in pixels, positive the
// whole cell's.
struct Font {
  std::string Name = DefaultFaceName();
  int Height = -12;
  uint32_t Color = kWindowTextColor;
  bool Bold = false;

  // The face controls use unless told otherwise ("ＭＳ Ｐゴシック").
  static const std::string& DefaultFaceName();
  bool operator==(const Font&) const = default;
};

}  // namespace plat::ctl
