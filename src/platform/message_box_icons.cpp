#include "platform/message_box_icons.h"

#include <cmath>

#include "platform/controls/font.h"

namespace plat {

namespace {

using ctl::Rgb;

// A disc of radius r around the centre of pixel (cx, cy) with its halves split.
void Disc(ctl::Surface& s, double cx, double cy, double r, uint32_t color) {
  for (int y = int(cy - r); y <= int(cy + r) + 1; ++y) {
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) > r) continue;
    const double half = std::sqrt(r * r - dy * dy);
    const int x0 = int(std::lround(cx - half));
    const int x1 = int(std::lround(cx + half));
    s.Fill(x0, y, x1 - x0, 1, color);
  }
}

void ErrorIcon(ctl::Surface& s) {
  Disc(s, 16, 16, 15, Rgb(128, 0, 0));
  Disc(s, 16, 16, 14, Rgb(255, 0, 0));
  // The white cross, three pixels thick.
  for (int i = 9; i < 23; ++i) {
    s.Fill(i - 1, i, 3, 1, Rgb(255, 255, 255));
    s.Fill(31 - i - 1, i, 3, 1, Rgb(255, 255, 255));
  }
}

void RoundLetterIcon(ctl::Surface& s, bool question) {
  Disc(s, 16, 16, 15, Rgb(0, 0, 128));
  Disc(s, 16, 16, 14, Rgb(255, 255, 255));
  const uint32_t blue = Rgb(0, 0, 255);
  if (!question) {
    s.Fill(14, 7, 4, 4, blue);    // the dot
    s.Fill(14, 13, 4, 12, blue);  // the stem
    s.Fill(12, 13, 2, 2, blue);
    s.Fill(12, 23, 8, 2, blue);
    return;
  }
  s.Fill(12, 7, 8, 3, blue);  // the hook of the question mark
  s.Fill(10, 9, 3, 4, blue);
  s.Fill(19, 9, 3, 6, blue);
  s.Fill(16, 14, 4, 3, blue);
  s.Fill(14, 16, 4, 4, blue);
  s.Fill(14, 22, 4, 3, blue);  // its dot
}

void WarningIcon(ctl::Surface& s) {
  // A yellow triangle with a dark rim, point up.
  for (int y = 2; y < 30; ++y) {
    const int half = (y - 2) / 2 + 1;
    s.Fill(16 - half, y, 2 * half, 1, Rgb(0, 0, 0));
    if (y > 3 && y < 29) s.Fill(17 - half, y, 2 * half - 2, 1, Rgb(255, 255, 0));
  }
  s.Fill(15, 10, 3, 11, Rgb(0, 0, 0));
  s.Fill(15, 23, 3, 3, Rgb(0, 0, 0));
}

}  // namespace

void DrawMessageIcon(ctl::Surface& s, MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: ErrorIcon(s); break;
    case MsgIcon::Information: RoundLetterIcon(s, false); break;
    case MsgIcon::Question: RoundLetterIcon(s, true); break;
    case MsgIcon::Warning: WarningIcon(s); break;
    case MsgIcon::None: break;
  }
}

}  // namespace plat
