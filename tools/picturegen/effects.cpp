// Effect textures "Magic" (bright on black, for OR; the one figure that is
// ANDed is dark on white), the ship "FUNE", the small marks "Ase" and
// "Heart", and the window-button strips.
#include <cmath>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// Rings from the rim inwards, brightest in the middle.
void DrawGlow(plat::Bitmap& b, double cx, double cy, double radius, uint32_t color) {
  for (int i = 0; i < 20; ++i) {
    const double t = i / 20.0;
    FillEllipse(b, cx, cy, radius * (1 - t), radius * (1 - t), Shade(color, 0.15 + 0.85 * t));
  }
}

void DrawSlashes(plat::Bitmap& b) {  // three 40x40 frames stacked
  const uint32_t edge = Rgb(255, 255, 190);
  DrawLine(b, 4, 4, 36, 36, edge, 3);
  DrawLine(b, 36, 44, 4, 76, edge, 3);
  DrawLine(b, 2, 100, 38, 100, edge, 3);
  for (int f = 0; f < 3; ++f) DrawLabel(b, 1, f * 40 + 31, std::to_string(f + 1), 1, Rgb(255, 200, 80));
}

void DrawDeathMark(plat::Bitmap& b) {  // 200x400: the mark above, a fainter one below
  for (int half = 0; half < 2; ++half) {
    const double cy = 100 + half * 200;
    const uint32_t color = half ? Rgb(90, 40, 120) : Rgb(190, 90, 255);
    FillEllipse(b, 100, cy, 90, 90, color);
    FillEllipse(b, 100, cy, 70, 70, kBlack);
    FillEllipse(b, 75, cy - 10, 14, 16, color);
    FillEllipse(b, 125, cy - 10, 14, 16, color);
    FillRect(b, 85, int(cy) + 25, 30, 8, color);
  }
  DrawLabel(b, 4, 4, "MAGIC05");
}

void DrawLightning(plat::Bitmap& b) {  // 133x200 bolt
  const int xs[] = {70, 50, 85, 45, 80, 60};
  for (int i = 0; i + 1 < 6; ++i) {
    DrawLine(b, xs[i], i * 40, xs[i + 1], (i + 1) * 40, Rgb(120, 160, 255), 9);
    DrawLine(b, xs[i], i * 40, xs[i + 1], (i + 1) * 40, Rgb(230, 240, 255), 3);
  }
  DrawLabel(b, 2, 2, "MAGIC07");
}

void DrawCrystal(plat::Bitmap& b) {  // 200x200 six-armed ice star
  for (int arm = 0; arm < 6; ++arm) {
    const double a = arm * kPi / 3;
    DrawLine(b, 100, 100, int(100 + 90 * std::cos(a)), int(100 + 90 * std::sin(a)), Rgb(150, 220, 255), 7);
    DrawLine(b, 100, 100, int(100 + 90 * std::cos(a)), int(100 + 90 * std::sin(a)), Rgb(235, 250, 255), 2);
  }
  DrawGlow(b, 100, 100, 30, Rgb(200, 240, 255));
  DrawLabel(b, 4, 4, "MAGIC08");
}

void DrawFigureOnWhite(plat::Bitmap& b) {  // 96x153, ANDed: dark where it shows
  FillRect(b, 0, 0, b.Width(), b.Height(), kWhite);
  FillEllipse(b, 48, 30, 18, 20, Rgb(40, 30, 60));
  FillEllipse(b, 48, 95, 34, 55, Rgb(40, 30, 60));
  DrawLabel(b, 2, 2, "MAGIC10", 1, Rgb(120, 120, 120));
}

void DrawPlasmaStrip(plat::Bitmap& b) {  // 200x60, bright towards the right end
  for (int x = 0; x < 200; ++x) {
    const double t = x / 199.0;
    const double half = 6 + 22 * t;
    FillRect(b, x, int(30 - half), 1, int(2 * half), Rgb(int(60 + 120 * t), int(120 + 135 * t), 255));
  }
  DrawLabel(b, 2, 2, "MAGIC11");
}

void DrawSatellite(plat::Bitmap& b) {  // 388x178
  FillRect(b, 10, 70, 140, 38, Rgb(60, 90, 200));
  FillRect(b, 238, 70, 140, 38, Rgb(60, 90, 200));
  for (int x = 10; x < 378; x += 20) FillRect(b, x, 70, 1, 38, Rgb(150, 180, 255));
  FillRect(b, 150, 86, 88, 6, Rgb(180, 180, 180));
  FillEllipse(b, 194, 89, 44, 60, Rgb(210, 210, 220));
  FillEllipse(b, 194, 40, 10, 10, Rgb(255, 80, 80));
  DrawLabel(b, 4, 4, "MAGIC12", 2);
}

void DrawSeal(plat::Bitmap& b) {  // 80x80
  FillEllipse(b, 40, 40, 38, 38, Rgb(240, 220, 120));
  FillEllipse(b, 40, 40, 32, 32, kBlack);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    FillRect(b, int(40 + 24 * std::cos(a)) - 2, int(40 + 24 * std::sin(a)) - 2, 5, 5, Rgb(255, 240, 160));
  }
  DrawLabel(b, 20, 36, "MG13");
}

void DrawScales(plat::Bitmap& b) {  // 80x440, repeats every 80 across
  for (int y = 0; y < 440; y += 20) {
    for (int x = (y / 20) % 2 * 10 - 10; x < 80; x += 20) {
      FillEllipse(b, x + 10, y + 10, 10, 10, Hsv(140 + y / 4, 0.6, 0.8));
      FillEllipse(b, x + 10, y + 13, 7, 6, Hsv(140 + y / 4, 0.5, 0.5));
    }
  }
  DrawLabel(b, 2, 2, "MG14");
}

// Four ships of 120x60 (one per heading), their masks 60 rows below.
void DrawShips(plat::Bitmap& b) {
  for (int d = 0; d < 4; ++d) {
    const int ox = d * 120;
    const bool right = d == 2, left = d == 1;
    FillEllipse(b, ox + 60, 42, left || right ? 50 : 28, 12, Rgb(150, 90, 50));
    FillRect(b, ox + 58, 6, 4, 34, Rgb(120, 80, 40));
    FillRect(b, ox + (right ? 62 : 30), 8, 28, 24, Rgb(240, 240, 230));
    DrawLabel(b, ox + 2, 2, "FUNE" + std::to_string(d));
  }
  WriteMaskBelow(b, 60);
}

void DrawDrop(plat::Bitmap& b) {  // 10x10 sweat drop, its mask below
  FillEllipse(b, 5, 6.5, 3.5, 3.5, Rgb(120, 200, 255));
  DrawLine(b, 5, 0, 5, 4, Rgb(120, 200, 255), 2);
  WriteMaskBelow(b, 10);
}

void DrawHeart(plat::Bitmap& b) {  // 18x19
  FillEllipse(b, 5, 6, 5, 5, Rgb(255, 80, 140));
  FillEllipse(b, 13, 6, 5, 5, Rgb(255, 80, 140));
  for (int y = 7; y < 18; ++y) FillRect(b, (y - 7) * 9 / 11, y, 18 - 2 * ((y - 7) * 9 / 11), 1, Rgb(255, 80, 140));
}

void DrawWindowButton(plat::Bitmap& b, int top, char glyph) {
  FillRect(b, 0, top, 16, 14, Rgb(200, 200, 200));
  FrameRect(b, 0, top, 16, 14, Rgb(120, 120, 120));
  if (glyph == 'X') {
    DrawLine(b, 4, top + 3, 11, top + 10, kInk);
    DrawLine(b, 11, top + 3, 4, top + 10, kInk);
  } else if (glyph == 'R') {
    FrameRect(b, 4, top + 3, 8, 8, kInk);
  } else {
    FillRect(b, 4, top + 9, 8, 2, kInk);
  }
}

void DrawWindowButtons(plat::Bitmap& b) {  // 16x42: close, restore, minimise
  DrawWindowButton(b, 0, 'X');
  DrawWindowButton(b, 14, 'R');
  DrawWindowButton(b, 28, '_');
}

void DrawCloseStrip(plat::Bitmap& b) {  // 16x27 beside the message bar
  FillRect(b, 0, 0, 16, 27, Rgb(150, 150, 160));
  DrawWindowButton(b, 6, 'X');
}

}  // namespace

void AddEffectPictures(Pictures& out) {
  out.push_back({"Magic01.bmp", 40, 120, DrawSlashes});
  out.push_back({"Magic05.bmp", 200, 400, DrawDeathMark});
  out.push_back({"Magic06.jpg", 200, 200, [](plat::Bitmap& b) {
                   DrawGlow(b, 100, 100, 98, Rgb(255, 230, 120));
                   DrawLabel(b, 4, 4, "MAGIC06");
                 }});
  out.push_back({"Magic07.jpg", 133, 200, DrawLightning});
  out.push_back({"Magic08.jpg", 200, 200, DrawCrystal});
  out.push_back({"Magic09C.jpg", 300, 220, [](plat::Bitmap& b) {
                   DrawGlow(b, 150, 110, 108, Rgb(150, 255, 255));
                   DrawLabel(b, 4, 4, "MAGIC09C", 2);
                 }});
  out.push_back({"Magic10.bmp", 96, 153, DrawFigureOnWhite});
  out.push_back({"Magic11.jpg", 200, 60, DrawPlasmaStrip});
  out.push_back({"Magic12.jpg", 388, 178, DrawSatellite});
  out.push_back({"Magic13.jpg", 80, 80, DrawSeal});
  out.push_back({"Magic14.jpg", 80, 440, DrawScales});
  out.push_back({"FUNE.bmp", 480, 120, DrawShips});
  out.push_back({"Ase.bmp", 10, 20, DrawDrop});
  out.push_back({"Heart.bmp", 18, 19, DrawHeart});
  out.push_back({"WinBtn.bmp", 16, 42, DrawWindowButtons});
  out.push_back({"WinBtnD.bmp", 16, 27, DrawCloseStrip});
}

}  // namespace picgen
