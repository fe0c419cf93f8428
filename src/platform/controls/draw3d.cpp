/*
 * Draws two-tone bevels, a dotted focus frame and captions. The two-pixel edges are two nested
 * one-pixel rings, the second inset by one pixel on every side. Measuring and drawing a caption
 * both start from StripAccelerator, so the width matches the text drawn, and the byte offset it
 * reports places the underline.
 */
#include "platform/controls/draw3d.h"

#include "platform/controls/control_text.h"

namespace plat::ctl {

namespace {
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

namespace {
// One ring of a bevel: the top and left edges in one colour, the bottom and
// right edges in the other.
void EdgeRing(Surface& s, int x, int y, int w, int h, uint32_t top_left, uint32_t bottom_right) {
  // The four strips never overlap: the top-right and bottom-left corner pixels belong to the
  // bottom-right colour.
  s.Fill(x, y, w - 1, 1, top_left);
  s.Fill(x, y + 1, 1, h - 2, top_left);
  s.Fill(x, y + h - 1, w, 1, bottom_right);
  s.Fill(x + w - 1, y, 1, h - 1, bottom_right);
}
}  // namespace

void ThinEdge(Surface& s, int x, int y, int w, int h, bool raised) {
  if (raised) {
    EdgeRing(s, x, y, w, h, kButtonLightColor, kButtonShadowColor);
  } else {
    EdgeRing(s, x, y, w, h, kButtonShadowColor, kButtonLightColor);
  }
}

void RaisedEdge(Surface& s, int x, int y, int w, int h) {
  // Outer: face top-left, dark bottom-right; inner: light top-left, shadow bottom-right.
  EdgeRing(s, x, y, w, h, kButtonFaceColor, kButtonDarkColor);
  EdgeRing(s, x + 1, y + 1, w - 2, h - 2, kButtonLightColor, kButtonShadowColor);
}

void SunkenEdge(Surface& s, int x, int y, int w, int h) {
  EdgeRing(s, x, y, w, h, kButtonShadowColor, kButtonLightColor);
  EdgeRing(s, x + 1, y + 1, w - 2, h - 2, kButtonDarkColor, kButtonFaceColor);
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
    // Both bytes are copied together, since a trail byte can itself lie in the lead range and,
    // read alone, would swallow a following '&'.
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
      // The offset counts bytes of the stripped text: "Save(&S)" gives "Save(S)" and 5. With
      // several marks the last one wins; an '&' ending the caption is kept as text.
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
      // A double-byte character is measured whole, so the underline spans its full width.
      const size_t len = (IsLead(static_cast<unsigned char>(t[size_t(accel)])) && size_t(accel) + 1 < t.size()) ? 2 : 1;
      const int ux = x + dx + TextWidth(t.substr(0, size_t(accel)), f);
      const int uw = TextWidth(t.substr(size_t(accel), len), f);
      s.Fill(ux, y + dy + TextHeight(font) - 1, uw, 1, color);
    }
  };
  if (enabled) {
    draw(0, 0, font.Color);
  } else {
    // The light copy goes first, one pixel down and right, so the grey text covers it where they
    // overlap.
    draw(1, 1, kButtonLightColor);
    draw(0, 0, kGrayTextColor);
  }
}

}  // namespace plat::ctl
