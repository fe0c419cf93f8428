// Character pictures: the walking sheets "P" and their alternate set "PX",
// the fallen pictures "BTN"/"BTNX", the portraits "K", the story figures
// "CHR" and the sleeping figures of "PutiNeru".
#include <array>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

struct Look {
  uint32_t body, skin, hair, legs;
};

Look CharacterLook(int code, bool alternate) {
  Look look;
  look.body = alternate ? CodeColor(code + 40, 0.8, 0.75) : CodeColor(code);
  look.skin = Rgb(240, 200, 168);
  look.hair = CodeColor(code * 7 + 3, 0.55, alternate ? 0.95 : 0.6);
  look.legs = Shade(look.body, 0.55);
  return look;
}

enum Facing { kDown = 0, kLeft = 1, kUp = 2 };

// One 40x40 frame: facing down, left or up; step 0 standing, 1 walking.
void DrawFrame(plat::Bitmap& b, int ox, int oy, int facing, int step, const Look& look) {
  const bool side = facing == kLeft;
  // Legs first so the body overlaps them.
  if (step == 0) {
    FillRect(b, ox + 15, oy + 32, 4, 8, look.legs);
    FillRect(b, ox + 21, oy + 32, 4, 8, look.legs);
  } else if (side) {
    FillRect(b, ox + 12, oy + 31, 4, 8, look.legs);
    FillRect(b, ox + 23, oy + 32, 4, 7, look.legs);
  } else {
    FillRect(b, ox + 14, oy + 32, 4, 6, look.legs);
    FillRect(b, ox + 22, oy + 33, 4, 7, look.legs);
  }
  FillRect(b, ox + (side ? 15 : 13), oy + 22, side ? 11 : 14, 11, look.body);
  if (side) {
    FillRect(b, ox + (step ? 9 : 11), oy + 24, 5, 3, look.skin);  // arm reaching forward
  } else {
    FillRect(b, ox + 10, oy + 23 + step, 3, 8, look.body);
    FillRect(b, ox + 27, oy + 24 - step, 3, 8, look.body);
  }
  FillEllipse(b, ox + 20, oy + 16, 6.5, 6.5, look.skin);
  switch (facing) {
    case kDown:
      FillEllipse(b, ox + 20, oy + 11, 7, 3.5, look.hair);
      FillRect(b, ox + 16, oy + 16, 2, 2, kInk);
      FillRect(b, ox + 22, oy + 16, 2, 2, kInk);
      break;
    case kLeft:
      FillEllipse(b, ox + 23, oy + 13, 5, 5.5, look.hair);
      FillRect(b, ox + 15, oy + 16, 2, 2, kInk);
      break;
    default:
      FillEllipse(b, ox + 20, oy + 15, 7, 7.5, look.hair);
      break;
  }
}

// Family and code in the corner; a name too wide for the space goes on two lines.
void DrawName(plat::Bitmap& b, int x, int y, const std::string& family, const std::string& code, int width,
              uint32_t color = kWhite) {
  const std::string name = family + code;
  if (LabelWidth(name) <= width) {
    DrawLabel(b, x, y, name, 1, color);
  } else {
    DrawLabel(b, x, y, family, 1, color);
    DrawLabel(b, x, y + 9, code, 1, color);
  }
}

constexpr char kFacingLetters[] = {'D', 'L', 'U'};

// Facings down, left, up in 40-px columns; standing and walking rows; their
// mask 80 rows below (the speaker line of the message window cuts with it).
void DrawWalkingSheet(plat::Bitmap& b, int code, const std::string& family) {
  const Look look = CharacterLook(code, family == "PX");
  for (int facing = 0; facing < 3; ++facing) {
    for (int step = 0; step < 2; ++step) {
      const int ox = facing * 40, oy = step * 40;
      DrawFrame(b, ox, oy, facing, step, look);
      const uint32_t ink = step ? Rgb(255, 236, 64) : kWhite;
      DrawName(b, ox + 1, oy + 1, family, Code3(code), 30, ink);
      DrawLabel(b, ox + 34, oy + 10, std::string(1, kFacingLetters[facing]), 1, ink);
    }
  }
  WriteMaskBelow(b, 80);
}

// 40x40: the figure lying on its back, head to the left.
void DrawFallen(plat::Bitmap& b, int code, const std::string& family) {
  const Look look = CharacterLook(code, family == "BTNX");
  FillRect(b, 13, 25, 16, 9, look.body);
  FillRect(b, 29, 26, 10, 3, look.legs);
  FillRect(b, 29, 31, 10, 3, look.legs);
  FillEllipse(b, 8, 29, 5.5, 5.5, look.skin);
  FillEllipse(b, 5, 29, 3, 5, look.hair);
  FillRect(b, 9, 27, 2, 1, kInk);
  FillRect(b, 9, 31, 2, 1, kInk);
  DrawName(b, 1, 1, family, Code3(code), 38);
}

// 140x90 portrait; a letter after the code marks another costume.
void DrawPortrait(plat::Bitmap& b, int code, char variant) {
  Look look = CharacterLook(code, false);
  if (variant) look.hair = CodeColor(code * 7 + 3 + variant, 0.7, 0.9);
  VerticalGradient(b, 0, 0, b.Width(), b.Height(), Shade(look.body, 0.45), Shade(look.body, 0.2));
  FillEllipse(b, 70, 100, 44, 26, look.body);
  FillEllipse(b, 70, 46, 24, 28, look.skin);
  FillEllipse(b, 70, 24, 27, 14, look.hair);
  FillRect(b, 58, 44, 6, 4, kInk);
  FillRect(b, 77, 44, 6, 4, kInk);
  FillRect(b, 66, 62, 9, 2, Rgb(190, 90, 90));
  std::string name = CodeName("K", code);
  if (variant) name += variant;
  DrawLabel(b, 4, 4, name, 2);
}

// Story figures: a large standing figure on black.
void DrawStoryFigure(plat::Bitmap& b, int number, const std::string& name) {
  const Look look = CharacterLook(number * 5 + 1, false);
  FillRect(b, 56, 190, 18, 50, look.legs);
  FillRect(b, 86, 190, 18, 50, look.legs);
  FillEllipse(b, 80, 140, 42, 56, look.body);
  FillEllipse(b, 80, 64, 30, 34, look.skin);
  FillEllipse(b, 80, 40, 34, 18, look.hair);
  FillRect(b, 66, 62, 6, 5, kInk);
  FillRect(b, 89, 62, 6, 5, kInk);
  DrawLabel(b, 4, 4, name, 2);
}

// Rows of 20 px: the lying figure of the kinds that use that row.
constexpr std::array<int, 17> kSleepRowKind = {0, 13, 11, 26, 3, 40, 42, 6, 18, 29, 78, 73, 74, 9, 53, 56, 77};

void DrawSleepers(plat::Bitmap& b) {
  for (int row = 0; row < int(kSleepRowKind.size()); ++row) {
    const int kind = kSleepRowKind[size_t(row)];
    const Look look = CharacterLook(kind ? kind : 1, false);
    const int y = row * 20;
    FillRect(b, 12, y + 8, 17, 8, look.body);
    FillRect(b, 29, y + 10, 10, 4, look.legs);
    FillEllipse(b, 7, y + 11, 5, 5, look.skin);
    FillEllipse(b, 4, y + 11, 3, 4.5, look.hair);
    DrawLabel(b, 14, y, Code3(kind), 1, Rgb(200, 230, 255));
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
    const std::string name = CodeName("CHR", n);
    out.push_back({name + ".bmp", 160, 240, [n, name](plat::Bitmap& b) { DrawStoryFigure(b, n, name); }});
  }
  out.push_back({"CHR001B.bmp", 160, 240, [](plat::Bitmap& b) { DrawStoryFigure(b, 15, "CHR001B"); }});
  out.push_back({"PutiNeru.bmp", 40, 20 * int(kSleepRowKind.size()), DrawSleepers});
}

}  // namespace picgen
