// Effect textures "Magic" (bright on black, for OR; the one figure that is
// ANDed is dark on white), the ship "FUNE", the small marks "Ase" and
// "Heart", and the window-button strips.
#include <algorithm>
#include <cmath>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// Light added over what is there, falling off from `radius` to nothing.
void AddGlow(plat::Bitmap& b, double cx, double cy, double radius, uint32_t color, double power = 1.0) {
  // The box is cut to the bitmap first, so a glow may hang over an edge, or lie wholly outside it,
  // and touch no foreign memory. The shapes below count on this.
  for (int y = std::max(0, int(cy - radius)); y < std::min(b.Height(), int(cy + radius) + 1); ++y)
    for (int x = std::max(0, int(cx - radius)); x < std::min(b.Width(), int(cx + radius) + 1); ++x) {
      // Distance is taken from the pixel's centre and divided by the radius, so 1 is the rim
      // whatever the size.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (d >= 1) continue;
      // Squared falloff: halfway out, at power 1, a quarter of the colour is added, so a channel
      // of 200 gives 50.
      const double a = std::pow(1 - d, 2) * power;
      uint32_t& p = b.Row(y)[x];
      // Channels add up and stop at 255, so overlapping glows burn towards white. The sum is cut
      // to a whole number in each call, and a share below 1 adds nothing however often it is
      // repeated.
      auto ch = [&](int shift) { return std::min(255, int(((p >> shift) & 255) + ((color >> shift) & 255) * a)); };
      p = Rgb(ch(16), ch(8), ch(0));
    }
}

// A line of light: a bright core inside a soft glow.
void Beam(plat::Bitmap& b, double x0, double y0, double x1, double y1, double width, uint32_t color) {
  // The floor of 1 keeps the step below finite when both ends coincide; such a beam is just a
  // spot.
  const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
  // Glows sit half a pixel apart and pile up, hence the low power of 0.12. Along the axis they sum
  // to about 0.16 times the width: width 5 reaches some 0.8 of the colour, width 10 already
  // saturates it.
  for (double t = 0; t <= 1; t += 0.5 / len) AddGlow(b, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width, color, 0.12);
  // The core comes last, on top of the glow. Its thickness is a quarter of the width, at least 1:
  // width 14 gives 3, width 3 gives 1.
  DrawLine(b, int(x0), int(y0), int(x1), int(y1), Mix(color, kWhite, 0.7), std::max(1, int(width / 4)));
}

// A burst in three layers of added light: the wide halo, sixteen dimmer rays 22.5 degrees apart,
// then a white heart over 30% of the radius that bleaches the place where the rays meet.
void DrawGlow(plat::Bitmap& b, double cx, double cy, double radius, uint32_t color) {
  AddGlow(b, cx, cy, radius, color, 1.0);
  for (int i = 0; i < 16; ++i) {  // rays
    const double a = i * kPi / 8 + 0.2;
    Beam(b, cx, cy, cx + std::cos(a) * radius * 0.95, cy + std::sin(a) * radius * 0.95, radius * 0.06, Shade(color, 0.6));
  }
  AddGlow(b, cx, cy, radius * 0.3, kWhite, 1.0);
}

void DrawSlashes(plat::Bitmap& b) {  // three 40x40 frames stacked: the cut, growing and fading
  for (int f = 0; f < 3; ++f) {
    // Each frame sweeps further along the same arc: reach is 0.45, 0.72 and 0.99 of 162 degrees,
    // while the colour drops to 1.0, 0.8 and 0.6.
    const double oy = f * 40, reach = 0.45 + f * 0.27;
    const uint32_t color = Shade(Rgb(255, 240, 180), 1.0 - f * 0.2);
    for (double t = 0; t <= reach; t += 0.01) {
      const double a = kPi * (1.15 + t * 0.9);
      // The circle's centre lies low on the right of the frame, so the arc runs from the left edge
      // over the top and leaves on the right, where AddGlow cuts it.
      const double x = 36 + std::cos(a) * 30, y = oy + 36 + std::sin(a) * 30;
      // The arc's top is 6 rows below the frame's own top, and the middle frame's glow has radius
      // 6. A wider one would spill into the frame above.
      AddGlow(b, x, y, 4 + (f == 1) * 2, color, 0.35);
    }
  }
}

void DrawDeathMark(plat::Bitmap& b) {  // 200x400: the mark above, a fainter one below
  for (int half = 0; half < 2; ++half) {
    // The rings reach 88 + 3 = 91 from centres at rows 100 and 300, so the two marks stay inside
    // their own 200 rows.
    const double cy = 100 + half * 200;
    const uint32_t color = half ? Rgb(90, 40, 120) : Rgb(190, 90, 255);
    for (int i = 0; i < 2; ++i)  // the double ring
      for (double a = 0; a < 2 * kPi; a += 0.01) AddGlow(b, 100 + std::cos(a) * (88 - i * 10), cy + std::sin(a) * (88 - i * 10), 3, color, 0.5);
    for (int i = 0; i < 5; ++i) {  // the star inside
      // Steps of 144 degrees join every second point of a pentagon; five of them make two full
      // turns, which closes the star where it began.
      const double a0 = -kPi / 2 + i * 4 * kPi / 5, a1 = -kPi / 2 + (i + 1) * 4 * kPi / 5;
      Beam(b, 100 + std::cos(a0) * 76, cy + std::sin(a0) * 76, 100 + std::cos(a1) * 76, cy + std::sin(a1) * 76, 5, color);
    }
    AddGlow(b, 100, cy, 40, Shade(color, 0.6), 0.8);
  }
}

void DrawLightning(plat::Bitmap& b) {  // 133x200 bolt with its branches
  Noise noise(7);
  double x = 70, y = 0;
  while (y < 200) {
    // The clamp holds the trunk 20 pixels off both sides, enough for its glow of 14. Each turn
    // moves down by 18 rows or more, which is what ends the loop; the last stretch may pass the
    // bottom.
    const double nx = std::clamp(x + noise.Below(41) - 20.0, 20.0, 113.0), ny = y + 18 + noise.Below(14);
    Beam(b, x, y, nx, ny, 14, Rgb(110, 150, 255));
    // About one joint in three sprouts a thinner branch, 30 rows long. It starts at the new joint,
    // so it is always attached to the trunk.
    if (noise.Below(3) == 0) Beam(b, nx, ny, nx + noise.Below(61) - 30, ny + 30, 7, Rgb(90, 120, 230));
    x = nx, y = ny;
  }
}

void DrawCrystal(plat::Bitmap& b) {  // 200x200 six-armed ice star
  AddGlow(b, 100, 100, 98, Rgb(60, 120, 200), 0.6);
  for (int arm = 0; arm < 6; ++arm) {
    const double a = arm * kPi / 3, c = std::cos(a), sn = std::sin(a);
    // An arm of 88 plus its glow of 10 ends 98 from the centre, just inside the 200x200 picture.
    Beam(b, 100, 100, 100 + 88 * c, 100 + 88 * sn, 10, Rgb(150, 220, 255));
    for (double t : {0.45, 0.7}) {  // the side branches of each arm
      const double bx = 100 + 88 * t * c, by = 100 + 88 * t * sn;
      for (int side = -1; side <= 1; side += 2) {
        const double ba = a + side * kPi / 3;
        // Branches shorten towards the tip: 44 * (1 - t) gives about 24 pixels at 0.45 and 13 at
        // 0.7, each leaning 60 degrees off its arm.
        Beam(b, bx, by, bx + 22 * (1 - t) * 2 * std::cos(ba), by + 22 * (1 - t) * 2 * std::sin(ba), 5, Rgb(170, 230, 255));
      }
    }
  }
  AddGlow(b, 100, 100, 34, Rgb(220, 245, 255), 1.0);
}

void DrawFigureOnWhite(plat::Bitmap& b) {  // 96x153, ANDed: dark where it shows
  // White is the neutral ground under AND, as black is under OR, so the bitmap's initial black has
  // to be covered first.
  FillRect(b, 0, 0, b.Width(), b.Height(), kWhite);
  // A hooded shadow, darkest in its middle, soft at its edge.
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const double head = std::hypot((x - 48) / 17.0, (y - 30) / 20.0);
      // The body's half-width grows with the row, from 20 at row 50 to 45 at row 150. It is still
      // 7.5 at row 0, so the division holds for every row.
      const double body = std::hypot((x - 48) / (20.0 + (y - 50) * 0.25), (y - 100) / 55.0);
      // The smaller distance wins, which merges head and body into one outline without a seam.
      const double d = std::min(head, body);
      // Full dark up to 0.8, then a blend that reaches white exactly at 0.8 + 0.35 = 1.15, the
      // limit tested here. Change one of these numbers and the others must follow, or a rim shows.
      if (d < 1.15) b.Row(y)[x] = Mix(Rgb(30, 20, 50), kWhite, std::clamp((d - 0.8) / 0.35, 0.0, 1.0));
    }
  FillEllipse(b, 42, 30, 3, 2, Rgb(250, 60, 60));
  FillEllipse(b, 54, 30, 3, 2, Rgb(250, 60, 60));
}

void DrawPlasmaStrip(plat::Bitmap& b) {  // 200x60, bright towards the right end
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const double t = x / 199.0;
      const double half = 6 + 22 * t;
      // The noise bends the strip's middle line; the factor (1 - t) below calms it until the right
      // end is straight.
      const double wobble = (Fbm(x, y, 12, 11, 3) - 0.5) * 10;
      const double d = std::abs(y - 30 + wobble * (1 - t)) / half;
      // Pixels outside the strip stay black, so OR leaves the background as it is there.
      if (d >= 1) continue;
      const double a = std::pow(1 - d, 1.5) * (0.35 + 0.65 * t);
      // At the right end on the axis a is 1 and the sum is pure white, 60 + 195, 100 + 155, 150 +
      // 105; a cannot exceed 1, so no channel overflows. Green uses a squared and lags behind,
      // which keeps the fainter parts blue.
      b.Row(y)[x] = Rgb(int(60 + 195 * a), int(100 + 155 * a * a), int(150 + 105 * a)) ;
    }
}

void DrawSatellite(plat::Bitmap& b) {  // 388x178
  const Ramp panel(Rgb(20, 30, 90), Rgb(50, 80, 190), Rgb(140, 180, 255), 8);
  const Ramp hull = RampOf(Rgb(200, 200, 210), 0.4, 1.2, 10);
  for (int y = 70; y < 108; ++y)
    for (int x = 10; x < 378; ++x) {
      // The gap of 88 columns belongs to the hull, an ellipse of half-width 44 around column 194.
      if (x >= 150 && x < 238) continue;
      const bool grid = (x - 10) % 20 == 0 || (y - 70) % 12 == 0;
      b.Row(y)[x] = grid ? Rgb(180, 190, 210) : panel.At(0.5 + ((x + y) % 30 < 4 ? 0.3 : 0) - (y - 70) / 80.0, x, y);
    }
  FillRect(b, 150, 86, 88, 6, Rgb(160, 160, 170));
  ShadeEllipse(b, 194, 89, 44, 60, [&](int x, int y) { return hull.At(0.7 - (x - 194) / 60.0 - (y - 89) / 90.0, x, y); });
  for (int y = 40; y < 140; y += 14) FillRect(b, 160, y, 68, 1, Rgb(150, 150, 160));
  // The mast starts at row 29, the hull's top (89 - 60). The lamp follows because it adds its
  // light to what is already drawn.
  DrawLine(b, 194, 29, 194, 8, Rgb(180, 180, 190), 2);
  AddGlow(b, 194, 8, 10, Rgb(255, 80, 80), 1.0);
}

void DrawSeal(plat::Bitmap& b) {  // 80x80: a circle of runes
  for (double a = 0; a < 2 * kPi; a += 0.02) {
    AddGlow(b, 40 + std::cos(a) * 36, 40 + std::sin(a) * 36, 2.5, Rgb(240, 210, 110), 0.5);
    AddGlow(b, 40 + std::cos(a) * 26, 40 + std::sin(a) * 26, 2, Rgb(240, 210, 110), 0.4);
  }
  for (int i = 0; i < 8; ++i) {  // a rune between the rings every eighth of the way
    // Radius 31 is midway between the rings at 36 and 26. The strokes are offsets from that point
    // and are not turned with the angle, so every rune stands upright.
    const double a = i * kPi / 4, x = 40 + 31 * std::cos(a), y = 40 + 31 * std::sin(a);
    DrawLine(b, int(x - 2), int(y - 2), int(x + 2), int(y + 2), Rgb(255, 240, 170));
    DrawLine(b, int(x + 2), int(y - 2), int(x), int(y + 2), Rgb(255, 240, 170));
  }
  for (int i = 0; i < 3; ++i) {  // a triangle in the middle
    const double a0 = -kPi / 2 + i * 2 * kPi / 3, a1 = a0 + 2 * kPi / 3;
    Beam(b, 40 + 24 * std::cos(a0), 40 + 24 * std::sin(a0), 40 + 24 * std::cos(a1), 40 + 24 * std::sin(a1), 3, Rgb(255, 220, 120));
  }
}

void DrawScales(plat::Bitmap& b) {  // 80x440, repeats every 80 across
  const Ramp green = RampOf(Rgb(60, 150, 100), 0.35, 1.5, 10);
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < 80; ++x) {
      const int row = y / 14;
      // Odd rows shift by half a scale. Four scales of 20 fill the 80 columns exactly, which is
      // what makes the texture join left to right; another scale width must divide 80 too.
      const int sx = (x + (row % 2) * 10) % 20;
      const double dx = (sx - 10) / 10.0, dy = (y % 14) / 14.0;
      const double shine = 1 - std::hypot(dx, dy - 0.2);
      // y / 110 is a whole-number division: four bands, each 0.05 brighter than the one above.
      b.Row(y)[x] = green.At(0.2 + shine * 0.8 - std::abs(dx) * 0.2 + (y / 110) * 0.05, x, y);
    }
}

// Four ships of 120x60 (one per heading), their masks 60 rows below.
void DrawShips(plat::Bitmap& b) {
  const Ramp hull = RampOf(Rgb(150, 92, 52), 0.45, 1.35, 8);
  const Ramp sail = RampOf(Rgb(236, 232, 220), 0.7, 1.08, 6);
  for (int d = 0; d < 4; ++d) {
    const int ox = d * 120;
    const bool side = d == 1 || d == 2;  // seen from the side, bow to the left or right
    const double half = side ? 50 : 26;
    ShadeEllipse(b, ox + 60, 44, half, 11, [&](int x, int y) {
      return hull.At(0.75 - (y - 38) / 16.0 + ((y - 38) % 4 == 0) * -0.15, x, y);
    });
    // NonBlack matters because black is the empty ground of a masked picture, and a black part of
    // the ship would count as a hole.
    FillRect(b, ox + int(60 - half * 0.9), 36, int(half * 1.8), 3, NonBlack(hull.At(0.95, 0, 0)));
    FillRect(b, ox + 58, 4, 4, 34, NonBlack(hull.At(0.3, 0, 0)));
    // From the side the sail hangs on one side of the mast at 58 to 61: columns 29 to 56 for
    // heading 1, 63 to 90 for heading 2. Otherwise it spans 34 to 85, across the mast.
    const int sail_x = side ? (d == 2 ? 63 : 29) : 34, sail_w = side ? 28 : 52;
    for (int y = 7; y < 33; ++y) {
      const double belly = std::sin((y - 7) / 26.0 * 3.14159) * 4;
      for (int x = sail_x; x < sail_x + sail_w; ++x)
        b.Row(y)[ox + x] = sail.At(0.8 - (x - sail_x) / double(sail_w) * 0.4 + belly * 0.02, x, y);
      (void)belly;
    }
    FillPolygon(b, {double(ox + 62), 2, double(ox + 72), 5, double(ox + 62), 8}, Rgb(210, 50, 50));  // the pennant
  }
  // Has to stay last: the masks are made from the finished ships.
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
  // The sides close in by whole-number steps: row 7 is 18 wide, row 12 is 10 wide, row 17 ends in
  // a tip of 2.
  for (int y = 7; y < 18; ++y) FillRect(b, (y - 7) * 9 / 11, y, 18 - 2 * ((y - 7) * 9 / 11), 1, Rgb(255, 80, 140));
}

// Any glyph other than 'X' and 'R' gets the low bar of the minimise button.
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

// The sizes here and the coordinates in the drawing functions belong together. Several functions
// write pixels through Row without a bounds check, so a smaller size would make them write outside
// the bitmap.
void AddEffectPictures(Pictures& out) {
  out.push_back({"Magic01.bmp", 40, 120, DrawSlashes});
  out.push_back({"Magic05.bmp", 200, 400, DrawDeathMark});
  // DrawGlow needs a centre, radius and colour, which the draw signature has no room for; the
  // lambda supplies them.
  out.push_back({"Magic06.jpg", 200, 200, [](plat::Bitmap& b) {
                   DrawGlow(b, 100, 100, 98, Rgb(255, 210, 110));
                 }});
  out.push_back({"Magic07.jpg", 133, 200, DrawLightning});
  out.push_back({"Magic08.jpg", 200, 200, DrawCrystal});
  out.push_back({"Magic09C.jpg", 300, 220, [](plat::Bitmap& b) {
                   DrawGlow(b, 150, 110, 108, Rgb(110, 230, 255));
                 }});
  out.push_back({"Magic10.bmp", 96, 153, DrawFigureOnWhite});
  out.push_back({"Magic11.jpg", 200, 60, DrawPlasmaStrip});
  out.push_back({"Magic12.jpg", 388, 178, DrawSatellite});
  out.push_back({"Magic13.jpg", 80, 80, DrawSeal});
  out.push_back({"Magic14.jpg", 80, 440, DrawScales});
  out.push_back({"FUNE.bmp", 480, 120, DrawShips});
  // Twice the drop's height of 10, as the lower half takes the mask.
  out.push_back({"Ase.bmp", 10, 20, DrawDrop});
  out.push_back({"Heart.bmp", 18, 19, DrawHeart});
  out.push_back({"WinBtn.bmp", 16, 42, DrawWindowButtons});
  out.push_back({"WinBtnD.bmp", 16, 27, DrawCloseStrip});
}

}  // namespace picgen
