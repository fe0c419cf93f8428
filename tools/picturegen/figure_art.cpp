/*
 * Paints people from a small description, as a walking figure on a 40x40 unit grid or as a shaded
 * bust. LookOf turns a character code into a Look, from a fixed table for a few codes and from a
 * hash for the rest, and both painters read their colours, hair and outfit from it. They work back
 * to front straight into the caller's bitmap, so later parts cover earlier ones and the order of
 * the calls is part of the drawing. Nothing is kept between calls: the same code gives the same
 * look every time.
 */
#include "picturegen/figure_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace picgen {
namespace {

// ------------------------------------------------------------------ looks

constexpr std::array<uint32_t, 5> kSkins = {Rgb(246, 208, 176), Rgb(232, 184, 146), Rgb(204, 152, 112),
                                            Rgb(156, 108, 76), Rgb(250, 222, 198)};
// LookOf picks by remainder of the table's size, so adding, removing or reordering entries in
// these tables changes the looks of characters without a fixed one.
constexpr std::array<uint32_t, 10> kHairColors = {Rgb(64, 46, 38),   Rgb(116, 74, 42),  Rgb(176, 98, 44),
                                                  Rgb(238, 204, 104), Rgb(196, 62, 42),  Rgb(206, 206, 216),
                                                  Rgb(64, 96, 176),  Rgb(72, 146, 94),  Rgb(232, 132, 172),
                                                  Rgb(44, 44, 60)};
// Short stands here twice and so comes up about twice as often. Bald is absent: only a fixed look
// can have it.
constexpr std::array<Hair, 10> kHairStyles = {Hair::Short, Hair::Long,   Hair::Spiky, Hair::Ponytail, Hair::Bob,
                                              Hair::Cap,   Hair::Hood,   Hair::Helmet, Hair::Bun,    Hair::Short};
constexpr std::array<Outfit, 6> kOutfits = {Outfit::Tunic, Outfit::Robe, Outfit::Armor,
                                            Outfit::Dress, Outfit::Vest, Outfit::Coat};

// The demo's speakers, drawn as the story tells of them.
bool CuratedLook(int code, Look& look) {
  switch (code) {
    case 2:  // the young hero: brown hair, blue tunic, a red scarf
      // Filled by position: skin, hair, cloth, trim, legs, boots, eyes, then hair style, outfit
      // and the flags. The first seven are all plain colours, so a reordered Look would still
      // compile and swap them silently.
      look = {kSkins[0], Rgb(120, 70, 36), Rgb(52, 96, 180), Rgb(210, 56, 48), Rgb(96, 80, 64), Rgb(90, 56, 36),
              Rgb(60, 90, 150), Hair::Spiky, Outfit::Tunic};
      return true;
    case 3:  // his friend: copper ponytail, green dress
      look = {kSkins[4], Rgb(222, 110, 52), Rgb(70, 150, 80), Rgb(250, 236, 200), Rgb(240, 220, 190),
              Rgb(140, 80, 50), Rgb(60, 140, 90), Hair::Ponytail, Outfit::Dress};
      return true;
    case 40:  // the village head: white hair and beard, a brown robe
      look = {kSkins[1], Rgb(226, 226, 230), Rgb(140, 92, 56), Rgb(222, 186, 80), Rgb(110, 80, 56),
              Rgb(90, 60, 40), Rgb(90, 70, 50), Hair::Bald, Outfit::Robe, true, true};
      return true;
    case 51:  // the fisherman: a cap, a vest, tanned
      look = {kSkins[2], Rgb(60, 44, 36), Rgb(200, 190, 160), Rgb(60, 96, 140), Rgb(64, 80, 110),
              Rgb(60, 46, 40), Rgb(50, 40, 30), Hair::Cap, Outfit::Vest, true};
      return true;
    case 57:  // the lighthouse keeper: grey hair, a dark sea coat
      look = {kSkins[1], Rgb(150, 150, 160), Rgb(44, 58, 96), Rgb(220, 190, 90), Rgb(60, 60, 70),
              Rgb(50, 40, 36), Rgb(70, 90, 120), Hair::Short, Outfit::Coat, true, true};
      return true;
    // Leaves the look untouched and tells LookOf to derive one.
    default:
      return false;
  }
}

}  // namespace

// The fixed table goes first, the hash fills in for other codes, and the second costume is laid
// over either result, so it keeps the face and hair of the first.
Look LookOf(int code, bool alternate) {
  Look look;
  if (!CuratedLook(code, look)) {
    // One hash feeds all the traits, each reading it from a different shift, so that skin, hair
    // and outfit do not change in step.
    const uint32_t h = Hash(code, 7, 1234);
    look.skin = kSkins[h % kSkins.size()];
    look.hair_color = kHairColors[(h >> 4) % kHairColors.size()];
    look.hair = kHairStyles[(h >> 8) % kHairStyles.size()];
    look.outfit = kOutfits[(h >> 12) % kOutfits.size()];
    look.cloth = CodeColor(code, 0.6, 0.78);
    // For codes from 0 up, code * 3 + 1 never equals the code itself, so the trim is not simply
    // asked for with the cloth's number.
    look.trim = CodeColor(code * 3 + 1, 0.45, 0.92);
    // Five possible hues, 30, 80, 130, 180 and 230, kept dull by the low saturation and value.
    look.legs = Hsv(30 + (h >> 16) % 5 * 50, 0.3, 0.4);
    look.boots = Rgb(86, 58, 40);
    look.eyes = Hsv((h >> 20) % 360, 0.6, 0.6);
    // Beards go with the short cuts, the bald heads and the caps.
    look.beard = (h >> 24) % 4 == 0 && (look.hair == Hair::Short || look.hair == Hair::Spiky ||
                                        look.hair == Hair::Cap || look.hair == Hair::Helmet);
    // Only five bits are left after this shift, values 0 to 31, of which 0, 6, 12, 18, 24 and 30
    // pass: 6 in 32. The cape below has three bits and passes for 0, 3 and 6: 3 in 8.
    look.old = (h >> 27) % 6 == 0;
    look.cape = (h >> 29) % 3 == 0;
    // Comes after the hair colour was picked, since it replaces it. Fixed looks bring their own
    // grey.
    if (look.old) look.hair_color = Rgb(206, 206, 214);
  }
  if (alternate) {  // the second costume: armour and a cape in deeper colours
    // Someone already in armour changes to a coat, so the two costumes always differ.
    look.outfit = look.outfit == Outfit::Armor ? Outfit::Coat : Outfit::Armor;
    // The trim must be taken before the next line turns the cloth to steel; it is how the
    // character's own colour survives.
    look.trim = Shade(look.cloth, 1.2);
    look.cloth = Rgb(150, 156, 170);
    look.cape = true;
  }
  return look;
}

namespace {

// ------------------------------------------------------------- the figure

// Drawing in 40x40 figure units, `scale` px each.
struct Pen {
  // A reference to the caller's bitmap: a Pen is only good for as long as that bitmap lives.
  plat::Bitmap& b;
  int ox, oy, s;
  int X(double u) const { return ox + int(std::lround(u * s)); }
  int Y(double v) const { return oy + int(std::lround(v * s)); }
  void Rect(double x, double y, double w, double h, uint32_t c) const {
    // Both edges are rounded and the size is their difference, so parts that share an edge in
    // units share it in pixels, with no gap or overlap. The price is a size that varies: at scale
    // 1 a height of 1.5 from row 25 ends at 27 and fills two rows.
    FillRect(b, X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y), NonBlack(c));
  }
  void Ball(double cx, double cy, double rx, double ry, uint32_t c) const {
    // Centre and radii go on unrounded, unlike in Rect.
    FillEllipse(b, ox + cx * s, oy + cy * s, rx * s, ry * s, NonBlack(c));
  }
  // A ball lit from the upper left: a lighter cap, a darker rim low right.
  void LitBall(double cx, double cy, double rx, double ry, uint32_t c) const {
    // The middle ball is 86% of the size and moved 12% up and left. That leaves about 2% of dark
    // rim on the left but 26% on the right, which reads as shadow.
    Ball(cx, cy, rx, ry, Shade(c, 0.78));
    Ball(cx - rx * 0.12, cy - ry * 0.12, rx * 0.86, ry * 0.86, c);
    Ball(cx - rx * 0.38, cy - ry * 0.4, rx * 0.3, ry * 0.25, Shade(c, 1.18));
  }
  // A block with its right side in shadow.
  void LitRect(double x, double y, double w, double h, uint32_t c) const {
    Rect(x, y, w, h, c);
    // The shadow takes the right 34% and the light the left 30%, both over the base, so 36% in the
    // middle keeps the plain colour.
    Rect(x + w * 0.66, y, w * 0.34, h, Shade(c, 0.78));
    Rect(x, y, w * 0.3, h, Shade(c, 1.12));
  }
  void Poly(std::initializer_list<double> units, uint32_t c) const {
    std::vector<double> px;
    bool is_x = true;
    // Numbers are taken in turn as x and y, so the list has to hold complete pairs.
    for (double u : units) px.push_back(is_x ? ox + u * s : oy + u * s), is_x = !is_x;
    FillPolygon(b, px, NonBlack(c));
  }
};

// Legs and boots: apart when walking.
void Legs(const Pen& p, const Look& l, int facing, int step) {
  const bool robe = l.outfit == Outfit::Robe;
  if (facing == kFacingLeft) {
    // Standing, both legs share one place and the front one, drawn second, hides the other. A step
    // moves them 3 units each way.
    const double front = step ? -3 : 0, back = step ? 3 : 0;
    // Height 0 under a robe seen from the side, so no trouser leg shows in mid-stride; the boots
    // are still drawn.
    p.Rect(18 + back, 29, 4, robe ? 0 : 7, Shade(l.legs, 0.8));
    p.Rect(18 + back, 35, 5, 3, Shade(l.boots, 0.8));
    p.Rect(18 + front, 29, 4, robe ? 0 : 7, l.legs);
    p.Rect(17 + front, 35, 5, 3, l.boots);
    return;
  }
  // The lift shortens the left leg and raises its boot by the same 2 units: the leg ends at 29 + 4
  // = 33, just where the boot begins.
  const double lift_l = step ? -2 : 0, lift_r = 0;
  p.Rect(15.5, 29, 4, 6 + lift_l, l.legs);
  p.Rect(20.5, 29, 4, 6 + lift_r, Shade(l.legs, 0.85));
  p.Rect(15, 35 + lift_l, 5, 3, l.boots);
  p.Rect(20, 35 + lift_r, 5, 3, Shade(l.boots, 0.85));
}

// The body by outfit; the cape behind it first.
void Body(const Pen& p, const Look& l, int facing, int step) {
  const bool side = facing == kFacingLeft;
  // Drawn before the outfit, so the torso covers its middle. Seen from the front the cape is left
  // to the strips further down.
  if (l.cape && facing != kFacingDown) {
    p.Poly({side ? 21.0 : 13.0, 19, side ? 26.0 : 27.0, 19, side ? 29.0 : 29.0, 34, side ? 20.0 : 11.0, 34},
           Shade(l.trim, 0.75));
  }
  // The torso's left edge and width, 13 units from the front and centred on 20, 10 in profile. The
  // outfits place their parts relative to these two.
  const double x0 = side ? 15.5 : 13.5, w = side ? 10 : 13;
  switch (l.outfit) {
    case Outfit::Robe:
      // The hem at row 36 lies over the legs and the tops of the boots, which is why the legs are
      // painted first.
      p.Poly({x0 + 1, 19, x0 + w - 1, 19, x0 + w + 1.5, 36, x0 - 1.5, 36}, l.cloth);
      p.Rect(x0 + w * 0.66, 19, w * 0.34 + 1, 17, Shade(l.cloth, 0.8));
      p.Rect(x0 - 1, 34, w + 2, 2, Shade(l.cloth, 0.65));
      if (!side) p.Rect(19, 19, 2, 16, l.trim);
      break;
    case Outfit::Dress:
      p.LitRect(x0 + 1, 19, w - 2, 6, l.cloth);
      // The skirt flares from w - 1 to w + 4: seen from the front, 12 units at the waist and 17 at
      // the hem.
      p.Poly({x0 + 0.5, 25, x0 + w - 0.5, 25, x0 + w + 2, 32, x0 - 2, 32}, l.cloth);
      p.Rect(x0 - 2, 31, w + 4, 1.5, l.trim);
      p.Rect(x0 + 1, 24.5, w - 2, 1, l.trim);
      break;
    case Outfit::Armor:
      p.LitRect(x0, 19, w, 11, l.cloth);
      p.Rect(x0, 25, w, 1.5, Shade(l.cloth, 0.6));
      p.LitBall(x0 + 0.5, 20.5, 3, 2.5, Shade(l.cloth, 1.15));
      p.LitBall(x0 + w - 0.5, 20.5, 3, 2.5, Shade(l.cloth, 1.0));
      if (!side) p.Rect(18.5, 21, 3, 3, l.trim);
      break;
    case Outfit::Coat:
      p.LitRect(x0, 19, w, 13, l.cloth);
      if (!side && facing == kFacingDown) p.Rect(19.5, 19, 1, 13, Shade(l.cloth, 0.6));
      p.Rect(x0, 27, w, 1.5, l.trim);
      break;
    case Outfit::Vest:
      p.LitRect(x0, 19, w, 10, l.trim);
      if (facing == kFacingDown) {
        // Two panels of 4 units on a torso of 13 leave 5 units of shirt open in the middle. From
        // the other views the cloth covers the shirt entirely.
        p.Rect(x0, 19, 4, 10, l.cloth), p.Rect(x0 + w - 4, 19, 4, 10, Shade(l.cloth, 0.8));
      } else {
        p.LitRect(x0, 19, w, 10, l.cloth);
      }
      break;
    case Outfit::Tunic:
      p.LitRect(x0, 19, w, 11, l.cloth);
      p.Rect(x0, 27, w, 1.5, Shade(l.legs, 0.7));  // the belt
      if (facing == kFacingDown) p.Rect(18.5, 27, 3, 1.5, Rgb(220, 190, 90));
      break;
  }
  if (l.cape && facing == kFacingDown) {  // the cape's clasp and its edges at the shoulders
    p.Rect(x0 - 1, 19, 2, 12, Shade(l.trim, 0.75)), p.Rect(x0 + w - 1, 19, 2, 12, Shade(l.trim, 0.6));
  }
  // A scarf or collar in the trim colour.
  if (l.outfit == Outfit::Tunic || l.outfit == Outfit::Coat) p.Rect(x0 + 1, 18.5, w - 2, 2, l.trim);
  (void)step;
}

void Arms(const Pen& p, const Look& l, int facing, int step) {
  // A little darker than the torso, so an arm in front of it can still be made out.
  const uint32_t sleeve = l.outfit == Outfit::Vest ? l.cloth : Shade(l.cloth, 0.92);
  if (facing == kFacingLeft) {
    const double swing = step ? -3 : 0;
    p.Rect(18.5 + swing, 20, 3.5, 7, sleeve);
    p.Ball(19.5 + swing, 27.5, 2, 2, l.skin);
    return;
  }
  // The arms move against each other, the left up and the right down by 1.5, and each hand shifts
  // by the same amount to stay on its sleeve.
  const double swing = step ? 1.5 : 0;
  p.Rect(10.5, 20 - swing, 3, 8, sleeve);
  p.Rect(26.5, 20 + swing, 3, 8, Shade(sleeve, 0.82));
  p.Ball(12, 28.5 - swing, 1.8, 1.8, l.skin);
  p.Ball(28, 28.5 + swing, 1.8, 1.8, Shade(l.skin, 0.9));
}

// The back of the hair (drawn before the head) and its front (after it).
void HairBack(const Pen& p, const Look& l, int facing) {
  // Styles not listed here have nothing behind the head; they are drawn by HairFront alone.
  const uint32_t c = l.hair_color;
  switch (l.hair) {
    case Hair::Long:
      if (facing == kFacingLeft) p.Rect(19, 12, 8, 13, Shade(c, 0.85));
      else p.Rect(12, 12, 16, facing == kFacingUp ? 14 : 12, Shade(c, 0.85));
      break;
    case Hair::Ponytail:
      // In profile the face looks left, so the tail hangs behind at 28. From the back it falls
      // down the middle, and from the front it only peeks out on the right.
      if (facing == kFacingLeft) p.Ball(28, 15, 3, 6, Shade(c, 0.9));
      else if (facing == kFacingUp) p.Ball(20, 20, 3, 5, Shade(c, 0.9));
      else p.Ball(27.5, 12, 2.5, 4, Shade(c, 0.85));
      break;
    case Hair::Hood:
      p.LitBall(20, 12.5, 9, 9, l.trim);
      break;
    default:
      break;
  }
}

void Face(const Pen& p, const Look& l, int facing, bool asleep) {
  // Closed eyes are a line in darkened skin instead of ink.
  const uint32_t eye = asleep ? Shade(l.skin, 0.6) : kInk;
  if (facing == kFacingDown) {
    if (asleep) {
      p.Rect(15.5, 15, 3, 1, eye), p.Rect(21.5, 15, 3, 1, eye);
    } else {
      p.Rect(16, 13.5, 2.5, 3, eye), p.Rect(21.5, 13.5, 2.5, 3, eye);
      p.Rect(16, 13.5, 1, 1, kWhite), p.Rect(21.5, 13.5, 1, 1, kWhite);
    }
    p.Ball(15, 17.5, 1.5, 1, Mix(l.skin, Rgb(240, 120, 120), 0.35));
    p.Ball(25, 17.5, 1.5, 1, Mix(l.skin, Rgb(240, 120, 120), 0.35));
  } else if (facing == kFacingLeft) {
    if (asleep) p.Rect(14, 15, 3, 1, eye);
    else p.Rect(14.5, 13.5, 2.5, 3, eye), p.Rect(14.5, 13.5, 1, 1, kWhite);
    // The nose sits at the rim of the head, whose left edge in profile is 19 - 7.5 = 11.5.
    p.Rect(12, 15, 1.5, 2, Shade(l.skin, 0.9));  // the nose
  }
  if (l.beard && facing != kFacingUp) {
    const double x = facing == kFacingLeft ? 13 : 14.5, w = facing == kFacingLeft ? 9 : 11;
    // Old people get a near-white beard whatever their hair colour is.
    p.Ball(x + w / 2, 19, w / 2, 3, l.old ? Rgb(230, 230, 234) : Shade(l.hair_color, 0.95));
  }
}

void HairFront(const Pen& p, const Look& l, int facing) {
  const uint32_t c = l.hair_color;
  const bool side = facing == kFacingLeft, up = facing == kFacingUp;
  switch (l.hair) {
    case Hair::Bald:
      // Tufts beside the ears only. From the back they are joined by a band, with the skin of the
      // head showing above it.
      p.Rect(side ? 21 : 12.5, 11, side ? 5 : 2.5, 6, c);
      if (!side) p.Rect(25, 11, 2.5, 6, c);
      if (up) p.Rect(13, 12, 14, 6, c);
      break;
    case Hair::Cap:
      p.LitBall(20, 8.5, 8.5, 5, l.trim);
      p.Rect(side ? 9 : 11.5, 10, side ? 10 : 17, 2, Shade(l.trim, 0.7));  // the peak
      p.Rect(side ? 22 : 13, 11, side ? 5 : 14, 3, c);
      break;
    case Hair::Helmet:
      // Steel in fixed colours; only the crest takes the character's trim. From the back a neck
      // guard takes the crest's place.
      p.LitBall(20, 10, 9, 7, Rgb(170, 176, 190));
      p.Rect(11, 11, 18, 2, Rgb(120, 124, 140));
      if (!up) p.Rect(side ? 14 : 19, 3, 2, 5, l.trim);
      else p.Rect(13, 10, 14, 8, Rgb(150, 156, 170));
      break;
    case Hair::Hood:
      // From the back the hood hides the head completely. Otherwise it is an arch over the brow,
      // completed by the ball HairBack put behind the head.
      if (up) p.LitBall(20, 13, 8.5, 8.5, l.trim);
      else p.Poly({11.5, 13, 20, 3.5, 28.5, 13, 25, 9, 15, 9}, Shade(l.trim, 1.1));
      break;
    case Hair::Spiky:
      p.LitBall(20, 9.5, 8, 5.5, c);
      for (int i = 0; i < 5; ++i) {
        const double x = 13 + i * 3.5;
        // Five overlapping tufts with their tips in turn at row 3 and row 4.5.
        p.Poly({x - 2, 9, x, 3 + (i % 2) * 1.5, x + 2, 9}, Shade(c, 1.05));
      }
      if (!side) p.Poly({13, 9, 16, 13, 18, 9.5, 21, 13, 23, 9.5, 26, 13, 27.5, 9}, c);
      else p.Rect(20, 9, 7, 8, c);
      if (up) p.Rect(12.5, 9, 15, 9, c);
      break;
    case Hair::Bun:
      p.LitBall(20, 10, 8, 5, c);
      p.LitBall(20, 4.5, 4, 3.5, Shade(c, 1.05));
      if (side) p.Rect(20, 9, 7, 7, c);
      if (up) p.Rect(12.5, 9, 15, 9, c);
      break;
    default:  // short, long, ponytail, bob: a cap of hair with a fringe
      p.LitBall(20, 10, 8.5, 5.5, c);
      if (side) p.Rect(19.5, 9, 8, l.hair == Hair::Bob ? 10 : 7, c);
      else if (!up) p.Poly({11.5, 10, 14, 14.5, 17, 11, 20, 13.5, 23, 11, 26, 14.5, 28.5, 10}, c);
      if (l.hair == Hair::Bob && !side) p.Rect(11.5, 10, 3, 9, c), p.Rect(25.5, 10, 3, 9, Shade(c, 0.85));
      // Without this the head seen from behind would be a ball of bare skin. Short hair ends two
      // units higher and leaves some neck.
      if (up) p.Rect(12, 9, 16, l.hair == Hair::Short ? 8 : 10, c);
      break;
  }
}

}  // namespace

// Expects facing to be left, up or down; another value would get a front-shaped body without eyes.
// The figure takes a square of 40 * scale pixels from (ox, oy), and step only matters as zero or
// not zero.
void PaintFigure(plat::Bitmap& b, int ox, int oy, int scale, int facing, int step, const Look& look, bool asleep) {
  const Pen p{b, ox, oy, scale};
  Legs(p, look, facing, step);
  // From behind, the arms come before the body so that a cape falls over them. In the other views
  // they belong on top of the clothes.
  if (facing == kFacingUp) Arms(p, look, facing, step);
  Body(p, look, facing, step);
  if (facing != kFacingUp) Arms(p, look, facing, step);
  HairBack(p, look, facing);
  p.LitBall(facing == kFacingLeft ? 19 : 20, 13, 7.5, 7, look.skin);
  Face(p, look, facing, asleep);
  HairFront(p, look, facing);
  // Waits for all the parts, so the line follows the whole silhouette and not each piece.
  OutlineShape(b, ox, oy, 40 * scale, 40 * scale);
  // Large figures get a second pass, as one thin line would look weak beside their bigger shapes.
  if (scale > 2) OutlineShape(b, ox, oy, 40 * scale, 40 * scale);
}

// ----------------------------------------------------------- the portrait

void PaintPortrait(plat::Bitmap& b, const Look& l, uint32_t seed) {
  // Ground and shoulders follow the bitmap's size, but the head has fixed rows. The face loop
  // writes rows 18 to 75 and 24 columns either side of the middle unchecked, so the bitmap must be
  // at least 76 high and 48 wide.
  const int w = b.Width(), h = b.Height();
  // A soft ground in the figure's colours, with blurred lights.
  const Ramp ground(Shade(l.cloth, 0.25), Mix(Shade(l.cloth, 0.55), l.trim, 0.3), Mix(l.trim, kWhite, 0.4), 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Row(y)[x] = ground.At(0.15 + 0.45 * (1.0 - double(y) / h) + Fbm(x, y, 40, seed, 3) * 0.3, x, y);
  for (int i = 0; i < 6; ++i) {
    // The factor 0.7 keeps the lights in the upper part, and the seed moves them: it varies the
    // background, not the person.
    const double cx = HashUnit(i, 0, seed) * w, cy = HashUnit(i, 1, seed) * h * 0.7, r = 6 + HashUnit(i, 2, seed) * 10;
    // Reads the pixel already there, so overlapping lights brighten each other.
    ShadeEllipse(b, cx, cy, r, r, [&](int x, int y) { return Mix(b.Row(y)[x], kWhite, 0.18); });
  }
  const double cx = w / 2.0;
  const Ramp skin = RampOf(l.skin, 0.7, 1.12, 12);
  const Ramp hair = RampOf(l.hair_color, 0.5, 1.35, 12);
  const Ramp cloth = RampOf(l.cloth, 0.5, 1.3, 12);
  // Makes a shading function for one ellipse. The ramp is held by reference and some calls below
  // pass a temporary one, so the result must be used within the same statement and never stored;
  // the numbers are copied because they end with this call.
  auto lit = [&](const Ramp& r, double cxx, double cyy, double rx, double ry) {
    return [&, cxx, cyy, rx, ry](int x, int y) {
      const double dx = (x - cxx) / rx, dy = (y - cyy) / ry;
      // The centre gets 0.72. Half a radius up and left gives 0.72 + 0.15 + 0.125 - 0.125 = 0.87,
      // the same distance down and right 0.32, so every part is lit from one side.
      return r.At(0.72 - dx * 0.3 - dy * 0.25 - (dx * dx + dy * dy) * 0.25, x, y);
    };
  };
  // Hair behind the head.
  if (l.hair == Hair::Long || l.hair == Hair::Bob)
    ShadeEllipse(b, cx, 50, 31, l.hair == Hair::Long ? 44 : 32, lit(hair, cx, 40, 31, 40));
  // The light's centre is set 8 rows above the ellipse's, here and in similar calls, which darkens
  // the lower end.
  if (l.hair == Hair::Ponytail) ShadeEllipse(b, cx + 30, 38, 9, 22, lit(hair, cx + 30, 30, 9, 22));
  if (l.hair == Hair::Hood) ShadeEllipse(b, cx, 52, 34, 40, lit(RampOf(l.trim, 0.5, 1.3, 10), cx, 40, 34, 40));
  // Shoulders and clothes.
  ShadeEllipse(b, cx, h + 16, 56, 36, lit(cloth, cx, h, 56, 36));
  if (l.outfit == Outfit::Armor) {
    const Ramp pad = RampOf(Mix(l.cloth, Rgb(120, 124, 140), 0.5), 0.45, 1.5, 10);
    ShadeEllipse(b, cx - 40, h - 6, 18, 12, lit(pad, cx - 40, h - 10, 18, 12));
    ShadeEllipse(b, cx + 40, h - 6, 18, 12, lit(pad, cx + 40, h - 10, 18, 12));
  }
  FillPolygon(b, {cx - 14, double(h - 18), cx + 14, double(h - 18), cx, double(h - 2)}, NonBlack(l.trim));  // collar
  // The neck goes over the collar and under the face, whose chin then covers its upper part.
  FillRect(b, int(cx - 8), 62, 16, 14, NonBlack(Shade(l.skin, 0.82)));  // neck
  // The face: an egg, lit from the upper left.
  for (int y = 18; y < 76; ++y)
    for (int x = int(cx - 24); x < int(cx + 24); ++x) {
      const double dy = (y + 0.5 - 44) / 30;
      // Below the middle the width shrinks by up to 35%, which makes the chin: at dy 0.5 the
      // half-width is about 15.7, at -0.5 it is 19. The max keeps the root valid for rows past the
      // chin.
      const double half = 22 * std::sqrt(std::max(0.0, 1 - dy * dy)) * (dy > 0 ? 1 - dy * 0.35 : 1);
      if (std::abs(x + 0.5 - cx) > half) continue;
      const double dx = (x + 0.5 - cx) / 22;
      b.Row(y)[x] = skin.At(0.75 - dx * 0.25 - dy * 0.15 - dx * dx * 0.3, x, y);
    }
  // Ears.
  ShadeEllipse(b, cx - 22, 47, 4, 6, [&](int x, int y) { return skin.At(0.45, x, y); });
  // Darker than the left ear, as it lies on the side away from the light.
  ShadeEllipse(b, cx + 22, 47, 4, 6, [&](int x, int y) { return skin.At(0.3, x, y); });
  // Eyes: white, iris, pupil, light; brows above.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * 9.5, ey = 47;
    if (l.old) {
      // Old faces have narrowed eyes, a single line without iris or pupil; the brows are drawn for
      // everyone.
      DrawLine(b, int(ex - 5), int(ey), int(ex + 5), int(ey), NonBlack(Shade(l.skin, 0.45)), 2);
    } else {
      FillEllipse(b, ex, ey, 5.5, 4.2, Rgb(250, 250, 250));
      // Each layer is smaller and covers the one before, so the order white, iris, pupil, light
      // has to stay. The light sits on the same side in both eyes.
      FillEllipse(b, ex + side * 0.5, ey + 0.5, 3.4, 3.8, NonBlack(l.eyes));
      FillEllipse(b, ex + side * 0.5, ey + 1, 1.7, 2, kInk);
      FillRect(b, int(ex - 1), int(ey - 2), 2, 2, kWhite);
      DrawLine(b, int(ex - 6), int(ey - 4), int(ex + 6), int(ey - 4), kInk, 1);
    }
    DrawLine(b, int(ex - 6), int(ey - 9 + (side > 0 ? 0 : 0)), int(ex + 5), int(ey - 10), NonBlack(Shade(l.hair_color, 0.6)), 2);
  }
  // Nose and mouth.
  DrawLine(b, int(cx + 1), 51, int(cx - 1), 57, NonBlack(Shade(l.skin, 0.72)), 1);
  DrawLine(b, int(cx - 5), 63, int(cx + 5), 63, NonBlack(Mix(Shade(l.skin, 0.6), Rgb(180, 60, 60), 0.5)), 2);
  FillEllipse(b, cx - 14, 57, 4, 2.2, NonBlack(Mix(l.skin, Rgb(240, 120, 120), 0.3)));
  FillEllipse(b, cx + 14, 57, 4, 2.2, NonBlack(Mix(l.skin, Rgb(240, 120, 120), 0.3)));
  if (l.beard) {
    const Ramp beard = RampOf(l.old ? Rgb(228, 228, 232) : l.hair_color, 0.6, 1.3, 8);
    ShadeEllipse(b, cx, 68, 19, 13, lit(beard, cx, 62, 19, 13));
    // The mouth is drawn again because the beard, from row 55 to 81, has just covered it.
    DrawLine(b, int(cx - 6), 63, int(cx + 6), 63, NonBlack(Shade(l.skin, 0.5)), 2);
  }
  // The hair or the hat over the top of the head.
  switch (l.hair) {
    case Hair::Bald:
      ShadeEllipse(b, cx - 22, 40, 6, 10, lit(hair, cx - 22, 36, 6, 10));
      ShadeEllipse(b, cx + 22, 40, 6, 10, lit(hair, cx + 22, 36, 6, 10));
      break;
    case Hair::Cap: {
      const Ramp cap = RampOf(l.trim, 0.5, 1.3, 10);
      ShadeEllipse(b, cx, 26, 26, 14, lit(cap, cx, 20, 26, 14));
      // The brim follows the crown, which reaches down to row 40 and would hide it.
      FillRect(b, int(cx - 30), 30, 60, 5, NonBlack(Shade(l.trim, 0.6)));
      break;
    }
    case Hair::Helmet: {
      const Ramp steel = RampOf(Rgb(170, 176, 192), 0.45, 1.4, 12);
      ShadeEllipse(b, cx, 30, 27, 20, lit(steel, cx, 22, 27, 20));
      FillRect(b, int(cx - 27), 32, 54, 4, NonBlack(Rgb(110, 114, 130)));
      FillRect(b, int(cx - 2), 10, 4, 26, NonBlack(l.trim));
      break;
    }
    case Hair::Hood:
      // The outline goes up over the head and back along the inside, leaving the face open. The
      // hood's back was painted before the shoulders.
      FillPolygon(b, {cx - 30, 46, cx - 20, 18, cx, 10, cx + 20, 18, cx + 30, 46, cx + 22, 30, cx, 24, cx - 22, 30},
                  NonBlack(Shade(l.trim, 0.95)));
      break;
    default: {
      ShadeEllipse(b, cx, 28, 26, 16, lit(hair, cx, 20, 26, 16));
      // A fringe of locks across the brow.
      for (int i = 0; i < 7; ++i) {
        const double x = cx - 21 + i * 7;
        const double len = l.hair == Hair::Spiky ? 14 : 10 + (i % 2) * 3;
        // Locks stand 7 apart with bases 10 wide, so they overlap and no brow shows between their
        // roots. The tips lean left, straight or right in turn.
        FillPolygon(b, {x - 5, 30, x + 5, 30, x + 1 + (i % 3 - 1) * 2, 30 + len}, NonBlack(hair.At(0.5 + (i % 2) * 0.2, i, 0)));
      }
      if (l.hair == Hair::Spiky)
        for (int i = 0; i < 6; ++i) {
          const double x = cx - 22 + i * 9;
          // The lean grows from the middle outwards, from -5 to +5, which fans the spikes; their
          // tips alternate between rows 4 and 8.
          FillPolygon(b, {x - 6, 22, x + 6, 20, x + (i - 2.5) * 2, 4 + (i % 2) * 4}, NonBlack(hair.At(0.65, i, 1)));
        }
      if (l.hair == Hair::Bun) ShadeEllipse(b, cx, 11, 10, 8, lit(hair, cx, 8, 10, 8));
      break;
    }
  }
  // A light line of the hair.
  if (l.hair != Hair::Bald && l.hair != Hair::Cap && l.hair != Hair::Helmet && l.hair != Hair::Hood)
    DrawLine(b, int(cx - 14), 19, int(cx - 4), 15, NonBlack(Mix(l.hair_color, kWhite, 0.5)), 2);
}

}  // namespace picgen
