// The field's object sheet "PUTI": things that stand on the map and are drawn
// over it with black as their transparent colour, 40x40 each, eight to a row.
#include <cmath>

#include "picturegen/paint.h"

namespace picgen {
namespace {

// Shading works in cell coordinates and ox, oy are added only when plotting, so the dither does
// not depend on the cell. Rows 14 to 21 are the lid, row 22 the gold seam, the rest the box.
void Chest(plat::Bitmap& b, int ox, int oy, uint32_t wood, bool open) {
  const Ramp r = RampOf(wood, 0.45, 1.35, 7), gold = RampOf(Rgb(220, 180, 70), 0.5, 1.4, 6);
  for (int y = 14; y < 36; ++y)
    for (int x = 6; x < 34; ++x) {
      uint32_t c = r.At(0.5 - (x - 20) * 0.012 + (y < 22 ? 0.2 : 0), x, y);
      if (x < 9 || x > 30 || y == 22) c = gold.At(0.7, x, y);
      // This has to follow the trim line: in an open chest it also replaces the gold side bands of
      // rows 14 to 21, dark hollow above, coins below.
      if (open && y < 22) c = y < 18 ? r.At(0.15, x, y) : gold.At(0.95, x, y);  // coins inside the open lid
      PutPixel(b, ox + x, oy + y, c);
    }
  // The raised lid stands in the rows above the box and brightens downwards, from 0.35 at row 4 to
  // 0.62 at row 13.
  if (open)
    for (int y = 4; y < 14; ++y)
      for (int x = 6; x < 34; ++x) PutPixel(b, ox + x, oy + y, r.At(0.35 + (y - 4) * 0.03, x, y));
}

void Jar(plat::Bitmap& b, int ox, int oy, uint32_t clay) {
  const Ramp r = RampOf(clay, 0.4, 1.4, 7);
  // ShadeEllipse hands over bitmap coordinates, so the cell's origin is taken off before shading.
  // The left edge gains 0.35 and the right edge loses as much.
  ShadeEllipse(b, ox + 20, oy + 26, 11, 11, [&](int x, int y) {
    return r.At(0.65 - (x - ox - 20) / 11.0 * 0.35 - (y - oy - 26) / 11.0 * 0.2, x, y);
  });
  // The neck is drawn after the body because it covers the body's top rows, 15 and 16.
  for (int y = 10; y < 17; ++y)
    for (int x = 15; x < 25; ++x) PutPixel(b, ox + x, oy + y, r.At(y < 12 ? 0.9 : 0.45, x, y));
}

void Barrel(plat::Bitmap& b, int ox, int oy, uint32_t wood) {
  const Ramp r = RampOf(wood, 0.45, 1.35, 7), hoop = RampOf(Rgb(130, 130, 140), 0.5, 1.4, 5);
  for (int y = 8; y < 36; ++y) {
    // Half a sine wave bulges the staves: the half width is 10 at row 8 and about 12 at row 22.
    const double half = 10 + std::sin((y - 8) / 28.0 * 3.14159) * 2;
    for (int x = int(20 - half); x < int(20 + half); ++x) {
      const double side = (x - 20) / half;
      const bool band = y == 12 || y == 13 || y == 30 || y == 31;
      PutPixel(b, ox + x, oy + y, band ? hoop.At(0.6 - side * 0.4, x, y) : r.At(0.55 - side * 0.4, x, y));
    }
  }
}

void Signpost(plat::Bitmap& b, int ox, int oy, uint32_t wood) {
  const Ramp r = RampOf(wood, 0.45, 1.35, 7);
  for (int y = 16; y < 38; ++y)
    for (int x = 18; x < 22; ++x) PutPixel(b, ox + x, oy + y, r.At(x == 18 ? 0.7 : 0.3, x, y));
  // The board is laid over the top of the post, with its tip at x 36, y 14. Its colour is one ramp
  // entry, so the fill is flat and not dithered.
  FillPolygon(b, {double(ox + 4), double(oy + 8), double(ox + 30), double(oy + 8), double(ox + 36), double(oy + 14),
                  double(ox + 30), double(oy + 20), double(ox + 4), double(oy + 20)}, NonBlack(r.At(0.6, 0, 0)));
  DrawLine(b, ox + 4, oy + 8, ox + 30, oy + 8, NonBlack(r.At(0.9, 0, 0)));
}

void Gem(plat::Bitmap& b, int ox, int oy, uint32_t hue_color) {
  const Ramp r = RampOf(hue_color, 0.4, 1.6, 7);
  for (int y = 4; y < 36; ++y) {
    // The width jumps to its widest at the girdle: 9.9 at row 13, 11 at row 14, then down to 0.5
    // at row 35.
    const double w = y < 14 ? (y - 4) * 1.1 : (36 - y) * 0.5;
    for (int x = int(20 - w); x <= int(20 + w); ++x) {
      // At row 4 w is 0, so the divisor is held at 1 or more.
      const double side = (x - 20) / std::max(w, 1.0);
      // The sign of the slope flips at the girdle: the crown is lighter on the left, the part
      // below on the right.
      PutPixel(b, ox + x, oy + y, r.At(0.55 + side * (y < 14 ? -0.25 : 0.35) + (y < 14) * 0.2, x, y));
    }
  }
  PutPixel(b, ox + 16, oy + 10, kWhite);
  PutPixel(b, ox + 17, oy + 9, kWhite);
}

void Lamp(plat::Bitmap& b, int ox, int oy, uint32_t flame) {
  const Ramp metal = RampOf(Rgb(90, 80, 70), 0.5, 1.5, 6), glow = RampOf(flame, 0.6, 1.5, 6);
  for (int y = 14; y < 38; ++y)
    for (int x = 19; x < 22; ++x) PutPixel(b, ox + x, oy + y, metal.At(x == 19 ? 0.8 : 0.3, x, y));
  // The glow covers the top of the post, and the crossbar drawn afterwards covers the foot of the
  // glow.
  ShadeEllipse(b, ox + 20, oy + 9, 7, 8, [&](int x, int y) {
    return glow.At(1 - std::hypot(x - ox - 20, y - oy - 9) / 8, x, y);
  });
  FillRect(b, ox + 13, oy + 16, 15, 2, NonBlack(metal.At(0.5, 0, 0)));
}

void Sack(plat::Bitmap& b, int ox, int oy, uint32_t cloth) {
  const Ramp r = RampOf(cloth, 0.5, 1.3, 6);
  // The grain moves the value by at most 0.1 either way. It hashes bitmap coordinates, so it
  // differs between sacks but is the same on each run.
  ShadeEllipse(b, ox + 20, oy + 27, 13, 10, [&](int x, int y) {
    return r.At(0.6 - (x - ox - 20) / 13.0 * 0.3 + (HashUnit(x, y, 3) - 0.5) * 0.2, x, y);
  });
  FillPolygon(b, {double(ox + 14), double(oy + 18), double(ox + 20), double(oy + 8), double(ox + 26), double(oy + 18)},
              NonBlack(r.At(0.45, 0, 0)));
  FillRect(b, ox + 16, oy + 16, 8, 2, NonBlack(Rgb(150, 110, 60)));
}

void Plant(plat::Bitmap& b, int ox, int oy, uint32_t bloom) {
  const Ramp leaf = RampOf(Rgb(60, 140, 60), 0.45, 1.4, 6), pot = RampOf(Rgb(170, 90, 60), 0.5, 1.3, 6);
  // The pot loses a pixel on both sides every three rows, from 16 wide at row 26 to 10 at row 37.
  for (int y = 26; y < 38; ++y)
    for (int x = 12 + (y - 26) / 3; x < 28 - (y - 26) / 3; ++x) PutPixel(b, ox + x, oy + y, pot.At(0.6 - (x - ox) * 0.0, x, y));
  // The angles run from -2.6 to -0.5 radians. Since y grows downwards, the negative sines send all
  // seven stems up from the pot's rim.
  for (int i = 0; i < 7; ++i) {
    const double a = -2.6 + i * 0.35;
    DrawLine(b, ox + 20, oy + 26, ox + 20 + int(std::cos(a) * 14), oy + 26 + int(std::sin(a) * 16), NonBlack(leaf.At(0.3 + i * 0.08, i, 0)), 2);
  }
  for (int i = 0; i < 3; ++i) FillEllipse(b, ox + 13 + i * 7, oy + 9 + (i % 2) * 4, 3, 3, NonBlack(bloom));
}

}  // namespace

// Nothing here clears the sheet, so the bitmap must arrive black for the gaps round the objects to
// be transparent. The column picks the object and the row its colours.
void DrawFieldObjects(plat::Bitmap& b) {
  for (int k = 0; k < 64; ++k) {
    const int ox = k % 8 * 40, oy = k / 8 * 40;
    const int variant = k / 8;
    const uint32_t tint = Hsv(variant * 47 + 20, 0.55, 0.75);
    const uint32_t wood = Mix(Rgb(150, 100, 58), tint, 0.25);
    switch (k % 8) {
      case 0: Chest(b, ox, oy, wood, false); break;
      case 1: Jar(b, ox, oy, Mix(Rgb(180, 110, 70), tint, 0.5)); break;
      case 2: Barrel(b, ox, oy, wood); break;
      case 3: Signpost(b, ox, oy, wood); break;
      // From row 4 on the hue passes 360 (4 * 45 + 190 = 370); Hsv wraps it to 10.
      case 4: Gem(b, ox, oy, Hsv(variant * 45 + 190, 0.6, 0.95)); break;
      case 5: Lamp(b, ox, oy, Hsv(40 + variant * 25, 0.7, 1.0)); break;
      case 6: Sack(b, ox, oy, Mix(Rgb(190, 170, 120), tint, 0.3)); break;
      // k % 16 is 15 only in the last column of odd rows, so plants and open chests alternate. The
      // open chest shares its wood colour with the closed one in column 0 of its row.
      default: k % 16 == 15 ? Chest(b, ox, oy, wood, true) : Plant(b, ox, oy, Hsv(variant * 60, 0.6, 1.0)); break;
    }
  }
}

}  // namespace picgen
