// The 32x32 pictures of the form's image controls: the continue cursor shown
// while the text waits, and the icons of the version and quit panels. Black
// (their bottom-left colour) is left out when they are drawn.
#include <cmath>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

// A round badge lit from the upper left, with a rim.
void Badge(plat::Bitmap& b, uint32_t color) {
  const Ramp r = RampOf(color, 0.45, 1.5, 9);
  FillEllipse(b, 16, 16, 15, 15, NonBlack(Shade(color, 0.4)));
  ShadeEllipse(b, 16, 16, 13.5, 13.5, [&](int x, int y) {
    const double dx = (x + 0.5 - 16) / 13.5, dy = (y + 0.5 - 16) / 13.5;
    return r.At(0.6 - dx * 0.25 - dy * 0.35, x, y);
  });
  ShadeEllipse(b, 12, 9, 6, 3.5, [&](int x, int y) { return Mix(b.Row(y)[x], kWhite, 0.45); });
}

void DrawInfoIcon(plat::Bitmap& b) {
  Badge(b, Rgb(50, 110, 210));
  FillEllipse(b, 16, 9, 2.6, 2.6, kWhite);
  FillRect(b, 14, 13, 5, 12, kWhite);
  FillRect(b, 12, 13, 3, 2, kWhite);
  FillRect(b, 12, 23, 9, 2, kWhite);
}

void DrawQuestionIcon(plat::Bitmap& b) {
  Badge(b, Rgb(40, 150, 120));
  // The hook of the question mark: an arc of a ring, then its stem and dot.
  for (int y = 4; y < 20; ++y)
    for (int x = 8; x < 25; ++x) {
      const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 12);
      const double a = std::atan2(y + 0.5 - 12, x + 0.5 - 16);
      if (d >= 3.5 && d <= 7 && !(a > 1.75 && a < 3.15)) b.Row(y)[x] = kWhite;
    }
  FillRect(b, 14, 17, 4, 4, kWhite);
  FillEllipse(b, 16, 25, 2.5, 2.5, kWhite);
}

// A gold arrow pointing down at the next page.
void DrawWaitCursor(plat::Bitmap& b) {
  const Ramp gold = RampOf(Rgb(236, 186, 60), 0.5, 1.35, 7);
  FillPolygon(b, {4, 9, 28, 9, 16, 27}, kInk);
  for (int y = 11; y < 25; ++y)
    for (int x = 6; x < 27; ++x) {
      const double half = (25 - y) * 10.0 / 14;
      if (std::abs(x + 0.5 - 16) < half) b.Row(y)[x] = gold.At(0.85 - (x - 6) / 21.0 * 0.5 - (y - 11) / 28.0, x, y);
    }
  FillRect(b, 11, 3, 10, 5, kInk);
  FillRect(b, 12, 4, 8, 3, NonBlack(gold.At(0.9, 0, 0)));
}

}  // namespace

void AddIconPictures(Pictures& out) {
  out.push_back({"WaitCursor.bmp", 32, 32, DrawWaitCursor});
  out.push_back({"InfoIcon.bmp", 32, 32, DrawInfoIcon});
  out.push_back({"AskIcon.bmp", 32, 32, DrawQuestionIcon});
}

}  // namespace picgen
