// Character pictures: the walking sheets "P" and their alternate set "PX",
// the fallen pictures "BTN"/"BTNX", the portraits "K", the story figures
// "CHR" and the sleeping figures of "PutiNeru".
#include <algorithm>
#include <array>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/figure_art.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

// Facings down, left, up in 40-px columns; standing and walking rows; their
// mask 80 rows below (the speaker line of the message window cuts with it).
void DrawWalkingSheet(plat::Bitmap& b, int code, const std::string& family) {
  const Look look = LookOf(code, family == "PX");
  for (int facing = 0; facing < 3; ++facing) {
    for (int step = 0; step < 2; ++step) PaintFigure(b, facing * 40, step * 40, 1, facing, step, look);
  }
  WriteMaskBelow(b, 80);
}

// The figure turned on its back, head to the left, its eyes closed; the
// standing figure's rows `top`..`top + rows` after the turn.
plat::Bitmap Lying(const Look& look, int top, int rows) {
  plat::Bitmap standing(40, 40);
  PaintFigure(standing, 0, 0, 1, kFacingDown, 0, look, /*asleep=*/true);
  plat::Bitmap out(40, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 40; ++x) {
      const int sy = x, sx = 39 - (y + top);  // a quarter turn
      out.Row(y)[x] = sx >= 0 && sx < 40 ? standing.Row(sy)[sx] : 0;
    }
  return out;
}

// 40x40: the fallen figure lying low in its cell.
void DrawFallen(plat::Bitmap& b, int code, const std::string& family) {
  const plat::Bitmap lying = Lying(LookOf(code, family == "BTNX"), 0, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) b.Row(y)[x] = y >= 8 ? lying.Row(y - 8)[x] : 0;
}

// 140x90 portrait; a letter after the code marks another costume.
void DrawPortrait(plat::Bitmap& b, int code, char variant) {
  Look look = LookOf(code, false);
  if (variant) {
    look.cloth = CodeColor(code * 7 + variant, 0.55, 0.7);
    look.trim = CodeColor(code * 5 + variant, 0.4, 0.9);
  }
  PaintPortrait(b, look, uint32_t(code * 16 + variant));
}

// Story figures: a large standing figure on black, 160x240.
void DrawStoryFigure(plat::Bitmap& b, int number) {
  const Look look = LookOf(number * 5 + 1, number > 14);
  PaintFigure(b, -40, 0, 6, kFacingDown, 0, look);
}

// Rows of 20 px: the lying figure of the kinds that use that row.
constexpr std::array<int, 17> kSleepRowKind = {0, 13, 11, 26, 3, 40, 42, 6, 18, 29, 78, 73, 74, 9, 53, 56, 77};

void DrawSleepers(plat::Bitmap& b) {
  for (int row = 0; row < int(kSleepRowKind.size()); ++row) {
    const int kind = kSleepRowKind[size_t(row)];
    const plat::Bitmap lying = Lying(LookOf(kind ? kind : 1, false), 10, 20);
    for (int y = 0; y < 20; ++y) std::copy_n(lying.Row(y), 40, b.Row(row * 20 + y));
  }
}

}  // namespace

void AddCharacterPictures(Pictures& out) {
  for (int code = kFirstCharacterCode; code <= kLastCharacterCode; ++code) {
    const std::string c = Code3(code);
    out.push_back({"P" + c + ".bmp", 120, 160, [code](plat::Bitmap& b) { DrawWalkingSheet(b, code, "P"); }});
    out.push_back({"PX" + c + ".bmp", 120, 160, [code](plat::Bitmap& b) { DrawWalkingSheet(b, code, "PX"); }});
    out.push_back({"BTN" + c + ".bmp", 40, 40, [code](plat::Bitmap& b) { DrawFallen(b, code, "BTN"); }});
    out.push_back({"BTNX" + c + ".bmp", 40, 40, [code](plat::Bitmap& b) { DrawFallen(b, code, "BTNX"); }});
    out.push_back({"K" + c + ".jpg", 140, 90, [code](plat::Bitmap& b) { DrawPortrait(b, code, 0); }});
  }
  out.push_back({"K002B.jpg", 140, 90, [](plat::Bitmap& b) { DrawPortrait(b, 2, 'B'); }});
  for (int n = 1; n <= 14; ++n) {
    out.push_back({CodeName("CHR", n) + ".bmp", 160, 240, [n](plat::Bitmap& b) { DrawStoryFigure(b, n); }});
  }
  out.push_back({"CHR001B.bmp", 160, 240, [](plat::Bitmap& b) { DrawStoryFigure(b, 15); }});
  out.push_back({"PutiNeru.bmp", 40, 20 * int(kSleepRowKind.size()), DrawSleepers});
}

}  // namespace picgen
