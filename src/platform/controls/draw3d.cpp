#include "platform/controls/draw3d.h"

#include "platform/controls/control_text.h"

namespace plat::ctl {

namespace {
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

void ThinEdge(Surface& s, int x, int y, int w, int h, bool raised) {
  const uint32_t tl = raised ? kButtonLightColor : kButtonShadowColor;
  const uint32_t br = raised ? kButtonShadowColor : kButtonLightColor;
  s.Fill(x, y, w - 1, 1, tl);
  s.Fill(x, y + 1, 1, h - 2, tl);
  s.Fill(x, y + h - 1, w, 1, br);
  s.Fill(x + w - 1, y, 1, h - 1, br);
}

void RaisedEdge(Surface& s, int x, int y, int w, int h) {
  // Outer: light top-left, dark bottom-right; inner: face top-left, shadow bottom-right.
  s.Fill(x, y, w - 1, 1, kButtonFaceColor);
  s.Fill(x, y + 1, 1, h - 2, kButtonFaceColor);
  s.Fill(x, y + h - 1, w, 1, kButtonDarkColor);
  s.Fill(x + w - 1, y, 1, h - 1, kButtonDarkColor);
  s.Fill(x + 1, y + 1, w - 3, 1, kButtonLightColor);
  s.Fill(x + 1, y + 2, 1, h - 4, kButtonLightColor);
  s.Fill(x + 1, y + h - 2, w - 2, 1, kButtonShadowColor);
  s.Fill(x + w - 2, y + 1, 1, h - 3, kButtonShadowColor);
}

void SunkenEdge(Surface& s, int x, int y, int w, int h) {
  s.Fill(x, y, w - 1, 1, kButtonShadowColor);
  s.Fill(x, y + 1, 1, h - 2, kButtonShadowColor);
  s.Fill(x, y + h - 1, w, 1, kButtonLightColor);
  s.Fill(x + w - 1, y, 1, h - 1, kButtonLightColor);
  s.Fill(x + 1, y + 1, w - 3, 1, kButtonDarkColor);
  s.Fill(x + 1, y + 2, 1, h - 4, kButtonDarkColor);
  s.Fill(x + 1, y + h - 2, w - 2, 1, kButtonFaceColor);
  s.Fill(x + w - 2, y + 1, 1, h - 3, kButtonFaceColor);
}

void FocusFrame(Surface& s, int x, int y, int w, int h) {
  for (int i = 0; i < w; i += 2) {
    s.Pixel(x + i, y, kWindowTextColor);
    s.Pixel(x + i, y + h - 1, kWindowTextColor);
  }
  for (int j = 0; j < h; j += 2) {
    s.Pixel(x, y + j, kWindowTextColor);
    s.Pixel(x + w - 1, y + j, kWindowTextColor);
  }
}

std::string StripAccelerator(std::string_view caption, int* accel) {
  std::string out;
  if (accel) *accel = -1;
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (IsLead(static_cast<unsigned char>(c)) && i + 1 < caption.size()) {
      out += c;
      out += caption[++i];
      continue;
    }
    if (c == '&' && i + 1 < caption.size()) {
      if (caption[i + 1] == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (accel) *accel = int(out.size());
      continue;
    }
    out += c;
  }
  return out;
}

int CaptionWidth(std::string_view caption, const Font& font) { return TextWidth(StripAccelerator(caption), font); }

void DrawCaption(Surface& s, int x, int y, std::string_view caption, const Font& font, bool enabled) {
  int accel = -1;
  const std::string text = StripAccelerator(caption, &accel);
  auto draw = [&](int dx, int dy, uint32_t color) {
    Font f = font;
    f.Color = color;
    s.Text(x + dx, y + dy, text, f);
    if (accel >= 0) {
      const std::string_view t(text);
      const size_t len = (IsLead(static_cast<unsigned char>(t[size_t(accel)])) && size_t(accel) + 1 < t.size()) ? 2 : 1;
      const int ux = x + dx + TextWidth(t.substr(0, size_t(accel)), f);
      const int uw = TextWidth(t.substr(size_t(accel), len), f);
      s.Fill(ux, y + dy + TextHeight(font) - 1, uw, 1, color);
    }
  };
  if (enabled) {
    draw(0, 0, font.Color);
  } else {
    draw(1, 1, kButtonLightColor);
    draw(0, 0, kGrayTextColor);
  }
}

}  // namespace plat::ctl
