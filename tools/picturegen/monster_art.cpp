/*
 * Paints one creature into a box of a bitmap, at any size. PaintMonster shrinks the box slightly,
 * pairs it with the bitmap in a Body, derives the colour ramps from two colours, hands both to the
 * painter of the family and then outlines the result. The painters place their parts in fractions
 * of the box, so the same numbers serve a 40 px cell and a boss of 500 px. Their calls run from
 * back to front: a later part covers an earlier one, so reordering them changes which limb or wing
 * lies in front.
 */
#include "picturegen/monster_art.h"

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// Drawing inside the creature's box: u, v run 0..1 across it.
struct Body {
  // Held by reference, so the const methods can still paint, and a Body must not outlive its
  // bitmap. PaintMonster fills the fields by position, so their order matters.
  plat::Bitmap& b;
  double x, y, w, h;
  // Varies the noise in Ball and the sway of the Spirit; nothing else reads it.
  uint32_t seed;
  bool detailed;

  // An 80 px box at 0 is inset to x = 3.2 and w = 73.6, so u = 0.5 gives 3.2 + 36.8 = 40, the
  // middle of the full box.
  double X(double u) const { return x + u * w; }
  double Y(double v) const { return y + v * h; }
  // An ellipse shaded with `ramp`, lit from the upper left.
  void Ball(double u, double v, double ru, double rv, const Ramp& ramp, double bias = 0) const {
    const double cx = X(u), cy = Y(v), rx = ru * w, ry = rv * h;
    ShadeEllipse(b, cx, cy, rx, ry, [&](int px, int py) {
      const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
      // With no bias the centre gets 0.62, the brightest spot, up and to the left, about 0.78, and
      // the lower right rim about 0.03. The squared term darkens towards the edge and makes the
      // ball look round.
      double lit = 0.62 + bias - dx * 0.22 - dy * 0.3 - (dx * dx + dy * dy) * 0.22;
      // The grain grows with the box but stays at 4 or more. Noise within 0..1 moves the light by
      // at most 0.125 either way.
      if (detailed) lit += (Fbm(px, py, std::max(4.0, w / 40), seed, 2) - 0.5) * 0.25;
      return ramp.At(lit, px, py);
    });
  }
  // Takes u and v in turn and flips the axis after each number, so a dropped value would put every
  // later one on the wrong axis. NonBlack keeps a dark fill from merging with the black
  // background.
  void Poly(std::initializer_list<double> uv, uint32_t color) const {
    std::vector<double> pts;
    bool is_u = true;
    for (double t : uv) pts.push_back(is_u ? X(t) : Y(t)), is_u = !is_u;
    FillPolygon(b, pts, NonBlack(color));
  }
  // The width is a fraction of the shorter side, at least one pixel: 0.015 in a 40 px cell is
  // 0.55, which truncates to 0 and is raised to 1.
  void Line(double u0, double v0, double u1, double v1, uint32_t color, double width) const {
    DrawLine(b, int(X(u0)), int(Y(v0)), int(X(u1)), int(Y(v1)), NonBlack(color), std::max(1, int(width * std::min(w, h))));
  }
  // An eye looking right: white, iris, pupil, light.
  void Eye(double u, double v, double r, uint32_t iris, bool glowing = false) const {
    // The floor of 1.5 px keeps eyes visible in small cells: 0.035 of 36.8 px would be only 1.29.
    const double rr = std::max(1.5, r * std::min(w, h));
    if (glowing) {
      FillEllipse(b, X(u), Y(v), rr * 1.6, rr * 1.6, NonBlack(Shade(iris, 0.5)));
      FillEllipse(b, X(u), Y(v), rr, rr, NonBlack(iris));
      FillEllipse(b, X(u), Y(v), rr * 0.45, rr * 0.45, kWhite);
      return;
    }
    FillEllipse(b, X(u), Y(v), rr, rr, Rgb(250, 250, 240));
    // Iris and pupil are shifted right for the gaze yet stay inside the white: the iris ends at
    // 0.9 of the radius and the pupil at 0.7.
    FillEllipse(b, X(u) + rr * 0.3, Y(v), rr * 0.6, rr * 0.7, NonBlack(iris));
    FillEllipse(b, X(u) + rr * 0.4, Y(v), rr * 0.3, rr * 0.4, kInk);
    if (rr > 3) FillEllipse(b, X(u) + rr * 0.1, Y(v) - rr * 0.3, rr * 0.2, rr * 0.2, kWhite);
  }
};

struct Colors {
  Ramp main, belly, dark, accent;
  uint32_t eye;
};

// Every ramp but the accent's starts from the base colour, so changing the base recolours the
// whole creature. Dragon and God choose their own eye colours and ignore `eye`.
Colors ColorsFor(uint32_t base, uint32_t accent) {
  return {RampOf(base, 0.4, 1.4, 8), RampOf(Mix(base, Rgb(250, 240, 210), 0.45), 0.6, 1.2, 6),
          RampOf(Shade(base, 0.55), 0.5, 1.3, 6), RampOf(accent, 0.5, 1.4, 6), Mix(accent, Rgb(250, 60, 40), 0.4)};
}

void Slime(const Body& m, const Colors& c) {
  m.Ball(0.5, 0.68, 0.46, 0.3, c.main);
  // The three body balls share one ramp and overlap, so they read as a single mass; the bias grows
  // upwards to lighten the top.
  m.Ball(0.5, 0.5, 0.3, 0.32, c.main, 0.05);
  m.Ball(0.5, 0.26, 0.08, 0.1, c.main, 0.1);  // the drip on top
  m.Ball(0.36, 0.42, 0.08, 0.06, c.belly, 0.4);  // shine
  m.Eye(0.44, 0.55, 0.07, c.eye);
  m.Eye(0.62, 0.55, 0.07, c.eye);
  m.Poly({0.46, 0.7, 0.64, 0.7, 0.55, 0.77}, Rgb(120, 30, 40));
}

void Beast(const Body& m, const Colors& c) {
  m.Poly({0.12, 0.5, 0.02, 0.3, 0.08, 0.25, 0.2, 0.45}, c.dark.At(0.5, 0, 0));  // tail
  // Painted before the trunk, which hides the tops of the legs. The first two take the dark ramp,
  // the other two the main one.
  for (double u : {0.2, 0.32, 0.56, 0.68}) m.Ball(u, 0.82, 0.055, 0.16, u < 0.4 ? c.dark : c.main, -0.1);
  m.Ball(0.44, 0.55, 0.33, 0.24, c.main);
  m.Ball(0.46, 0.65, 0.2, 0.1, c.belly);
  m.Poly({0.66, 0.2, 0.7, 0.02, 0.77, 0.2}, c.dark.At(0.4, 0, 0));  // ears
  m.Poly({0.78, 0.2, 0.85, 0.03, 0.88, 0.22}, c.dark.At(0.6, 0, 0));
  m.Ball(0.77, 0.34, 0.17, 0.18, c.main, 0.05);
  m.Ball(0.9, 0.42, 0.09, 0.08, c.belly);  // muzzle
  m.Eye(0.8, 0.3, 0.05, c.eye);
  m.Poly({0.86, 0.47, 0.97, 0.45, 0.9, 0.52}, Rgb(240, 240, 230));  // fang
  // The bristles run from v 0.36 to 0.26, across the back, whose highest point is at 0.31.
  if (m.detailed)
    for (int i = 0; i < 6; ++i) m.Line(0.2 + i * 0.07, 0.36, 0.17 + i * 0.07, 0.26, c.dark.At(0.2, 0, 0), 0.015);
}

void Bird(const Body& m, const Colors& c) {
  m.Poly({0.45, 0.45, 0.02, 0.05, 0.15, 0.4, 0.05, 0.5, 0.3, 0.6}, c.dark.At(0.55, 0, 0));  // far wing
  m.Poly({0.3, 0.6, 0.05, 0.8, 0.2, 0.85, 0.35, 0.7}, c.accent.At(0.5, 0, 0));              // tail
  m.Ball(0.48, 0.58, 0.24, 0.2, c.main);
  m.Ball(0.5, 0.66, 0.14, 0.1, c.belly);
  m.Poly({0.5, 0.5, 0.3, 0.08, 0.42, 0.3, 0.35, 0.45}, c.main.At(0.8, 0, 0));  // near wing
  m.Ball(0.72, 0.36, 0.14, 0.15, c.main, 0.05);
  m.Poly({0.82, 0.32, 0.98, 0.38, 0.82, 0.44}, c.accent.At(0.8, 0, 0));  // beak
  m.Poly({0.66, 0.22, 0.7, 0.08, 0.75, 0.22}, c.accent.At(0.6, 0, 0));  // crest
  m.Eye(0.76, 0.33, 0.045, c.eye);
  m.Line(0.45, 0.76, 0.42, 0.95, c.accent.At(0.3, 0, 0), 0.02);
  m.Line(0.55, 0.76, 0.58, 0.95, c.accent.At(0.3, 0, 0), 0.02);
}

void Insect(const Body& m, const Colors& c) {
  for (int i = 0; i < 3; ++i) {  // legs
    const double u = 0.35 + i * 0.14;
    m.Line(u, 0.6, u - 0.08, 0.92, c.dark.At(0.3, 0, 0), 0.025);
  }
  m.Poly({0.4, 0.42, 0.25, 0.05, 0.55, 0.35}, Mix(c.accent.At(0.9, 0, 0), Rgb(220, 240, 255), 0.5));  // wing
  m.Ball(0.25, 0.58, 0.2, 0.17, c.main);
  m.Ball(0.5, 0.55, 0.12, 0.13, c.dark);
  m.Ball(0.7, 0.5, 0.13, 0.14, c.main, 0.05);
  // Stripes on the abdomen; they must follow its ball, which would otherwise cover them.
  for (int i = 0; i < 3; ++i) m.Line(0.1 + i * 0.09, 0.48, 0.12 + i * 0.09, 0.7, c.dark.At(0.2, 0, 0), 0.02);
  m.Line(0.76, 0.38, 0.9, 0.12, c.dark.At(0.4, 0, 0), 0.015);
  m.Line(0.8, 0.4, 0.98, 0.22, c.dark.At(0.4, 0, 0), 0.015);
  m.Eye(0.76, 0.48, 0.05, c.eye, true);
  m.Poly({0.8, 0.56, 0.92, 0.62, 0.82, 0.64}, c.accent.At(0.5, 0, 0));  // mandible
}

void Undead(const Body& m, const Colors& c) {
  // A fifth of the creature's lightest main colour tints the bone, so kin of different colours
  // still differ.
  const Ramp bone = RampOf(Mix(Rgb(226, 220, 196), c.main.Lightest(), 0.2), 0.5, 1.15, 7);
  // A tattered cloak, then the bones.
  m.Poly({0.3, 0.3, 0.7, 0.3, 0.85, 0.95, 0.7, 0.85, 0.6, 0.97, 0.5, 0.86, 0.4, 0.97, 0.3, 0.86, 0.15, 0.95},
         c.dark.At(0.45, 0, 0));
  m.Ball(0.5, 0.55, 0.15, 0.2, bone, -0.1);
  for (int i = 0; i < 4; ++i) m.Line(0.38, 0.45 + i * 0.06, 0.62, 0.45 + i * 0.06, c.dark.At(0.15, 0, 0), 0.012);
  m.Line(0.35, 0.42, 0.18, 0.68, bone.At(0.6, 0, 0), 0.04);
  m.Line(0.65, 0.42, 0.88, 0.55, bone.At(0.6, 0, 0), 0.04);
  m.Line(0.9, 0.2, 0.85, 0.9, c.accent.At(0.5, 0, 0), 0.03);  // a staff
  m.Ball(0.9, 0.18, 0.05, 0.05, c.accent, 0.3);
  m.Ball(0.52, 0.2, 0.16, 0.16, bone);
  // The bias of -0.4 drops the centre of each socket to 0.22, leaving a dark ground for the
  // glowing eyes painted next.
  m.Ball(0.46, 0.2, 0.045, 0.05, c.dark, -0.4);
  m.Ball(0.58, 0.2, 0.045, 0.05, c.dark, -0.4);
  m.Eye(0.46, 0.2, 0.02, c.eye, true);
  m.Eye(0.58, 0.2, 0.02, c.eye, true);
  for (int i = 0; i < 4; ++i) m.Line(0.46 + i * 0.035, 0.3, 0.46 + i * 0.035, 0.34, c.dark.At(0.1, 0, 0), 0.01);
}

void Golem(const Body& m, const Colors& c) {
  // Front, top and right side use light 0.5, 0.85 and 0.2, each moved by `bias`. The two edge
  // strips lie inside the front face, so a block never grows beyond its given size.
  auto block = [&](double u, double v, double du, double dv, double bias) {
    m.Poly({u, v, u + du, v, u + du, v + dv, u, v + dv}, c.main.At(0.5 + bias, 0, 0));
    m.Poly({u, v, u + du, v, u + du - du * 0.1, v + dv * 0.15, u + du * 0.1, v + dv * 0.15}, c.main.At(0.85 + bias, 0, 0));
    m.Poly({u + du * 0.85, v, u + du, v, u + du, v + dv, u + du * 0.85, v + dv}, c.main.At(0.2 + bias, 0, 0));
  };
  block(0.28, 0.7, 0.16, 0.28, -0.1);
  block(0.56, 0.7, 0.16, 0.28, -0.05);
  // The torso covers the leg tops, which start at 0.7 while it ends at 0.74. The arms meet its
  // sides exactly, at u 0.22 and 0.78.
  block(0.22, 0.3, 0.56, 0.44, 0);
  block(0.06, 0.32, 0.16, 0.42, -0.1);
  block(0.78, 0.32, 0.16, 0.42, 0.05);
  block(0.38, 0.08, 0.26, 0.24, 0.05);
  m.Eye(0.47, 0.19, 0.035, c.eye, true);
  m.Eye(0.57, 0.19, 0.035, c.eye, true);
  m.Ball(0.5, 0.5, 0.08, 0.08, c.accent, 0.3);  // the rune stone in its chest
  if (m.detailed)
    for (int i = 0; i < 5; ++i) m.Line(0.25 + i * 0.1, 0.35, 0.3 + i * 0.1, 0.65, c.dark.At(0.1, 0, 0), 0.006);
}

void Machine(const Body& m, const Colors& c) {
  const Ramp metal = RampOf(Mix(Rgb(160, 166, 180), c.main.Lightest(), 0.3), 0.4, 1.4, 8);
  m.Ball(0.3, 0.85, 0.14, 0.12, c.dark);
  m.Ball(0.7, 0.85, 0.14, 0.12, c.dark);
  m.Ball(0.3, 0.85, 0.06, 0.05, metal, 0.2);
  m.Ball(0.7, 0.85, 0.06, 0.05, metal, 0.2);
  // Painted after the wheels, so the hull hides their upper part.
  m.Poly({0.15, 0.4, 0.85, 0.4, 0.9, 0.78, 0.1, 0.78}, metal.At(0.55, 0, 0));
  m.Poly({0.15, 0.4, 0.85, 0.4, 0.83, 0.46, 0.17, 0.46}, metal.At(0.85, 0, 0));
  m.Poly({0.2, 0.52, 0.8, 0.52, 0.8, 0.58, 0.2, 0.58}, c.main.At(0.5, 0, 0));
  m.Ball(0.55, 0.28, 0.2, 0.16, metal);
  m.Ball(0.66, 0.28, 0.08, 0.08, c.accent, 0.35);  // the lens
  m.Eye(0.66, 0.28, 0.03, c.eye, true);
  m.Line(0.45, 0.14, 0.38, 0.02, metal.At(0.3, 0, 0), 0.015);
  m.Ball(0.38, 0.03, 0.03, 0.03, c.accent, 0.4);
  m.Line(0.86, 0.55, 0.99, 0.5, metal.At(0.35, 0, 0), 0.04);  // an arm with a gun
}

void Dragon(const Body& m, const Colors& c) {
  m.Poly({0.35, 0.4, 0.1, 0.0, 0.25, 0.1, 0.05, 0.15, 0.22, 0.25, 0.05, 0.35, 0.28, 0.5}, c.accent.At(0.45, 0, 0));
  m.Poly({0.25, 0.7, 0.0, 0.9, 0.05, 0.8, 0.3, 0.62}, c.main.At(0.4, 0, 0));  // tail
  m.Ball(0.32, 0.86, 0.06, 0.12, c.dark);
  m.Ball(0.55, 0.86, 0.06, 0.12, c.dark);
  m.Ball(0.42, 0.62, 0.25, 0.22, c.main);
  m.Ball(0.45, 0.7, 0.15, 0.11, c.belly);
  m.Poly({0.55, 0.5, 0.7, 0.25, 0.78, 0.3, 0.66, 0.55}, c.main.At(0.55, 0, 0));  // neck
  m.Ball(0.8, 0.26, 0.14, 0.11, c.main, 0.05);
  m.Poly({0.86, 0.28, 0.99, 0.3, 0.88, 0.36}, c.main.At(0.35, 0, 0));  // snout
  m.Poly({0.74, 0.18, 0.7, 0.02, 0.8, 0.16}, c.belly.At(0.7, 0, 0));   // horns
  m.Poly({0.8, 0.17, 0.84, 0.04, 0.86, 0.18}, c.belly.At(0.6, 0, 0));
  m.Eye(0.82, 0.23, 0.035, Rgb(250, 200, 40));
  m.Poly({0.45, 0.45, 0.7, 0.05, 0.74, 0.2, 0.9, 0.12, 0.62, 0.52}, c.accent.At(0.7, 0, 0));  // near wing
  if (m.detailed)
    for (int i = 0; i < 7; ++i) m.Poly({0.2 + i * 0.06, 0.44, 0.23 + i * 0.06, 0.36, 0.26 + i * 0.06, 0.45}, c.dark.At(0.4, 0, 0));
}

void Spirit(const Body& m, const Colors& c) {
  // A flame of light whose tail trails away, brightest at its heart.
  const double cx = m.X(0.5), cy = m.Y(0.45);
  // Pixels go straight into the rows without clipping here, so the box must lie inside the bitmap.
  for (int py = int(m.y); py < int(m.y + m.h); ++py)
    for (int px = int(m.x); px < int(m.x + m.w); ++px) {
      const double u = (px - m.x) / m.w, v = (py - m.y) / m.h;
      const double wave = 0.06 * std::sin(v * 12 + m.seed);
      // Half the flame's width: a rounded cap above v 0.45, then a straight taper, 0.15 at v 0.725
      // and 0 at the bottom. Both give 0.3 where they meet. The inner max keeps the root off
      // negative numbers above v 0.03.
      const double half = v < 0.45 ? 0.3 * std::sqrt(std::max(0.0, 1 - std::pow((0.45 - v) / 0.42, 2)))
                                   : 0.3 * (1 - (v - 0.45) / 0.55);
      // Distance from the swaying axis, 1 at the edge. The sway vanishes at v 0.3 and grows to at
      // most 0.042 at the tip. The floor avoids dividing by zero before the next line skips empty
      // rows.
      const double d = std::abs(u - 0.5 - wave * (v - 0.3)) / std::max(half, 1e-6);
      if (half <= 0 || d > 1) continue;
      // Is 1 at the heart and turns negative beyond 0.45 of the shorter side, which dims the tail.
      const double heart = 1 - std::hypot(px - cx, py - cy) / (0.45 * std::min(m.w, m.h));
      m.b.Row(py)[px] = (d > 0.75 ? c.accent : c.main).At(0.35 + heart * 0.6 + (1 - d) * 0.2, px, py);
    }
  m.Eye(0.42, 0.4, 0.05, c.eye, true);
  m.Eye(0.58, 0.4, 0.05, c.eye, true);
  m.Poly({0.44, 0.52, 0.56, 0.52, 0.5, 0.58}, c.dark.At(0.1, 0, 0));
}

// A winged giant in light: the god of the last scenes.
void God(const Body& m, const Colors& c) {
  const Ramp gold = RampOf(Rgb(240, 200, 90), 0.45, 1.3, 10);
  const Ramp robe = RampOf(Rgb(236, 236, 246), 0.55, 1.1, 10);
  // The angle runs from 27 to 142 degrees, from near upright to drooping, and `side` mirrors each
  // feather. The widest tips reach u 1.03, which still falls within the full box thanks to the
  // margin PaintMonster leaves.
  for (int i = 0; i < 9; ++i) {  // feathers of both wings, fanned out
    const double a = kPi * (0.15 + i * 0.08);
    for (int side = -1; side <= 1; side += 2)
      m.Poly({0.5 + side * 0.08, 0.35, 0.5 + side * (0.08 + std::sin(a) * 0.45), 0.35 - std::cos(a) * 0.4,
              0.5 + side * (0.12 + std::sin(a) * 0.38), 0.4 - std::cos(a) * 0.3},
             robe.At(0.95 - i * 0.06, i, 0));
  }
  m.Ball(0.5, 0.16, 0.2, 0.13, gold, 0.2);  // the halo
  // Covers the middle of the gold ellipse so that only a ring remains; the head is painted over it
  // later.
  m.Ball(0.5, 0.16, 0.15, 0.09, c.dark, -0.5);
  m.Poly({0.42, 0.3, 0.58, 0.3, 0.7, 0.98, 0.3, 0.98}, robe.At(0.75, 0, 0));
  m.Poly({0.5, 0.3, 0.58, 0.3, 0.7, 0.98, 0.5, 0.98}, robe.At(0.45, 0, 0));
  m.Line(0.5, 0.45, 0.5, 0.98, gold.At(0.6, 0, 0), 0.012);
  m.Ball(0.5, 0.2, 0.06, 0.09, RampOf(Rgb(250, 226, 200), 0.7, 1.1, 8));
  m.Eye(0.48, 0.2, 0.01, c.accent.Lightest(), true);
  m.Eye(0.52, 0.2, 0.01, c.accent.Lightest(), true);
  m.Line(0.4, 0.34, 0.28, 0.6, robe.At(0.7, 0, 0), 0.04);
  m.Line(0.6, 0.34, 0.72, 0.6, robe.At(0.5, 0, 0), 0.04);
}

}  // namespace

// Relies on God being the last enumerator and on values counting up from 0; a family added after
// it would not be counted.
int MonsterFamilyCount() { return int(MonsterFamily::God) + 1; }

void PaintMonster(plat::Bitmap& b, int x, int y, int w, int h, MonsterFamily family, uint32_t base, uint32_t accent,
                  uint32_t seed, bool detailed) {
  // Leaves 4 percent free on each side, 1.6 px in a 40 px cell, as room for the outline.
  const Body m{b, x + w * 0.04, y + h * 0.04, w * 0.92, h * 0.92, seed, detailed};
  const Colors c = ColorsFor(base, accent);
  // There is no default: a value outside the enumerators paints no creature.
  switch (family) {
    case MonsterFamily::Slime: Slime(m, c); break;
    case MonsterFamily::Beast: Beast(m, c); break;
    case MonsterFamily::Bird: Bird(m, c); break;
    case MonsterFamily::Insect: Insect(m, c); break;
    case MonsterFamily::Undead: Undead(m, c); break;
    case MonsterFamily::Golem: Golem(m, c); break;
    case MonsterFamily::Machine: Machine(m, c); break;
    case MonsterFamily::Dragon: Dragon(m, c); break;
    case MonsterFamily::Spirit: Spirit(m, c); break;
    case MonsterFamily::God: God(m, c); break;
  }
  // Runs over the full box, not the inset one, and only after the painter, so it follows the
  // finished silhouette.
  OutlineShape(b, x, y, w, h);
  // Only the width decides: a picture 191 px wide gets one pass, one of 386 px gets two.
  if (w >= 200) OutlineShape(b, x, y, w, h);
}

}  // namespace picgen
