/*
 * Paints three simple controls: a caption of several lines, an outlined rectangle and a picture.
 * Paint works from the stored properties each time and caches nothing. Most setters ignore an
 * unchanged value and otherwise store it and call Invalidate; the two ways to change the picture
 * invalidate without comparing.
 */
#include "platform/controls/graphic.h"

#include <vector>

#include "platform/controls/draw3d.h"
#include "platform/controls/control_text.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

namespace {
// The loop runs one step past the last character, so the end of the text closes the last line.
// "a\r\nb" gives two lines, and an empty text gives one empty line. The views point into the text
// passed in.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}
}  // namespace

Label::Label(std::string name) : Control(std::move(name)) { SetTabStop(false); }

void Label::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Invalidate();
}

void Label::SetAlignment(ctl::Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void Label::Paint(Surface& s) {
  if (!transparent_) s.Fill(0, 0, Width(), Height(), Color());
  int y = 0;
  for (std::string_view line : SplitLines(Caption())) {
    const int w = CaptionWidth(line, Font());
    int x = 0;
    if (alignment_ == Alignment::Right) x = Width() - w;
    // A line wider than the label gets a negative x and loses both ends evenly: 120 in 100 starts
    // at -10.
    if (alignment_ == Alignment::Center) x = (Width() - w) / 2;
    DrawCaption(s, x, y, line, Font(), EnabledChain());
    y += TextHeight(Font());
  }
}

void Shape::SetPen(const ctl::Pen& pen) {
  if (pen == pen_) return;
  pen_ = pen;
  Invalidate();
}

void Shape::SetBrush(const ctl::Brush& brush) {
  if (brush == brush_) return;
  brush_ = brush;
  Invalidate();
}

void Shape::Paint(Surface& s) {
  // The pen lies inside the control's rectangle.
  const int pw = pen_.Style == PenStyle::Clear ? 0 : std::max(1, pen_.Width);
  // A 3 pixel pen on a 20 pixel wide shape leaves a fill 14 wide, starting at 3.
  if (brush_.Style == BrushStyle::Solid) s.Fill(pw, pw, Width() - 2 * pw, Height() - 2 * pw, brush_.Color);
  if (pw > 0) s.Frame(0, 0, Width(), Height(), pen_.Color, pw);
}

// The repaint is requested before the caller draws, so drawing later through a kept reference
// requests no further one.
Bitmap& Image::EditPicture() {
  Invalidate();
  return picture_;
}

void Image::SetPicture(const Bitmap& picture) {
  picture_ = picture;
  Invalidate();
}

void Image::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Invalidate();
}

void Image::Paint(Surface& s) {
  if (picture_.Empty()) return;
  const uint32_t key = picture_.Row(picture_.Height() - 1)[0];
  s.Draw(picture_, 0, 0, 0, 0, std::min(Width(), picture_.Width()), std::min(Height(), picture_.Height()),
         transparent_, key);
}

}  // namespace plat::ctl
