// The transparent button, unit ZtTransBtn.
#include "engine/controls/transparent_button.h"

#include "platform/controls/surface.h"

using plat::ctl::Rect;
using plat::ctl::Surface;

namespace {

constexpr uint32_t kBlack = plat::ctl::Rgb(0, 0, 0);
constexpr uint32_t kWhite = plat::ctl::Rgb(255, 255, 255);

// Two joined strokes by the old line rule: the corner belongs to the second,
// and neither end point is drawn.
void Stroke(Surface& s, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t color) {
  s.Line(x0, y0, x1, y1, color);
  s.Line(x1, y1, x2, y2, color);
}

void FrameOf(Surface& s, const Rect& r, uint32_t color) {
  // With no width or height, the far edges would fall outside the rectangle.
  if (r.Empty()) return;
  s.Fill(r.left, r.top, r.width, 1, color);
  s.Fill(r.left, r.bottom() - 1, r.width, 1, color);
  s.Fill(r.left, r.top, 1, r.height, color);
  s.Fill(r.right() - 1, r.top, 1, r.height, color);
}

// A negative d shrinks: {0, 0, 80, 20} with -1 becomes {1, 1, 78, 18}.
Rect Grown(const Rect& r, int d) { return {r.left - d, r.top - d, r.width + 2 * d, r.height + 2 * d}; }

}  // namespace

TZtTransBtn::TZtTransBtn(std::string name) : BitButton(std::move(name)) {
  SetLayout(plat::ctl::ButtonLayout::GlyphLeft);
  SetSpacing(4);
  SetMargin(-1);
}

void TZtTransBtn::SetStyle(int style) {
  if (style == style_) return;
  style_ = style;
  Invalidate();
}

void TZtTransBtn::DrawReleasedBevel(Surface& s) {
  // r and b lie one past the last pixel, so r - 1 and b - 1 are the outermost column and row.
  const int l = 0, t = 0, r = Width(), b = Height();
  Stroke(s, r - 1, t, r - 1, b - 1, l, b - 1, kBlack);
  Stroke(s, r - 2, t, l, t, l, b - 1, kWhite);
  Stroke(s, r - 2, t + 1, r - 2, b - 2, l + 1, b - 2, kGrey);
  Stroke(s, r - 3, t + 1, l + 1, t + 1, l + 1, b - 2, kLightGrey);
}

void TZtTransBtn::DrawPressedBevel(Surface& s, const Rect& r) {
  // The light frames go all the way round first; the dark strokes then cover their top and left
  // sides, leaving the light colours at the bottom and right.
  FrameOf(s, r, kWhite);
  FrameOf(s, Grown(r, -1), kLightGrey);
  Stroke(s, r.right() - 2, r.top, r.left, r.top, r.left, r.bottom() - 1, kBlack);
  Stroke(s, r.right() - 3, r.top + 1, r.left + 1, r.top + 1, r.left + 1, r.bottom() - 2, kGrey);
}

void TZtTransBtn::Paint(Surface& s) {
  const bool selected = Pressed();
  const Rect client{0, 0, Width(), Height()};
  Rect content = client;
  if (selected) {
    FrameOf(s, client, plat::ctl::kButtonFaceColor);
    content = Grown(client, -1);
  } else {
    DrawReleasedBevel(s);
  }
  // This replaces the pressed rectangle instead of adding to it: an 80 by 20 button gets {-1, -1,
  // 82, 22}, pressed or not. The pressed shift and bevel then follow that larger rectangle.
  if (ShowsAsDefault()) content = Grown(client, 1);
  if (selected) content = content.Moved(1, 0);
  DrawContent(s, content.left, content.top, content.width, content.height, selected);
  // The pressed bevel comes after the content and lies over its edges, while the released one is
  // drawn before it.
  if (selected) DrawPressedBevel(s, content);
}
