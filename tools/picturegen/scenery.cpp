// Whole-screen pictures: the title, the menu backdrop, the battle grounds and
// story backdrops "LOW", the overlay photographs "TOP", the field maps "Firld"
// and the event pictures "Qen".
#include <cmath>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

struct Palette {
  uint32_t sky_top, sky_bottom, far, near;
};

Palette PaletteFor(int seed) {
  const double hue = seed * 47.0;
  return {Hsv(hue + 200, 0.6, 0.55), Hsv(hue + 190, 0.35, 0.95), Hsv(hue + 120, 0.35, 0.55),
          Hsv(hue + 90, 0.55, 0.45)};
}

// Two rows of rolling hills under a sky; the horizon at `horizon`.
void DrawLandscape(plat::Bitmap& b, int seed, int horizon) {
  const Palette p = PaletteFor(seed);
  const int w = b.Width(), h = b.Height();
  VerticalGradient(b, 0, 0, w, horizon, p.sky_top, p.sky_bottom);
  for (int x = 0; x < w; ++x) {
    const double far = horizon - 30 - 25 * std::sin(x * 0.013 + seed) - 12 * std::sin(x * 0.041 + seed * 2);
    const double near = horizon + 10 - 18 * std::sin(x * 0.021 + seed * 3);
    FillRect(b, x, int(far), 1, h - int(far), p.far);
    FillRect(b, x, int(near), 1, h - int(near), p.near);
  }
  VerticalGradient(b, 0, horizon + 40, w, h - horizon - 40, Shade(p.near, 1.1), Shade(p.near, 0.6));
  FillEllipse(b, w * 0.8, horizon * 0.3, 24, 24, Rgb(255, 246, 200));
}

// Marks every 100 px along the top and left edges, so a panned or cut copy
// tells which part of the picture it shows.
void DrawRuler(plat::Bitmap& b) {
  for (int x = 100; x < b.Width(); x += 100) {
    FillRect(b, x, 0, 1, 6, kWhite);
    DrawLabel(b, x + 2, 1, std::to_string(x));
  }
  for (int y = 100; y < b.Height(); y += 100) {
    FillRect(b, 0, y, 6, 1, kWhite);
    DrawLabel(b, 1, y + 2, std::to_string(y));
  }
}

void DrawBackdrop(plat::Bitmap& b, int seed, const std::string& name) {
  DrawLandscape(b, seed, b.Height() * 11 / 20);
  DrawRuler(b);
  const int scale = b.Width() >= 400 ? 3 : 2;
  DrawLabel(b, (b.Width() - LabelWidth(name, scale)) / 2, b.Height() / 4, name, scale);
  FillBlack(b, 0, 0, b.Width(), b.Height(), Rgb(10, 10, 20));
}

// The title: a night sky with a crest in the middle.
void DrawTitle(plat::Bitmap& b) {
  DrawLandscape(b, 86, 440);
  VerticalGradient(b, 0, 0, 600, 330, Rgb(16, 24, 72), Rgb(96, 140, 200));
  Noise noise(86);
  for (int i = 0; i < 120; ++i) FillRect(b, noise.Below(600), noise.Below(260), 2, 2, Rgb(255, 255, 220));
  FillEllipse(b, 300, 170, 110, 110, Rgb(40, 120, 90));
  FillEllipse(b, 300, 170, 92, 92, Rgb(120, 220, 170));
  DrawLabel(b, 300 - LabelWidth("QEN86", 4) / 2, 155, "QEN86", 4);
}

// The menu backdrop behind every panel: a quiet pattern of soft diamonds.
void DrawPanelBackdrop(plat::Bitmap& b) {
  VerticalGradient(b, 0, 0, 600, 440, Rgb(40, 60, 120), Rgb(20, 30, 70));
  for (int y = 0; y < 440; y += 40) {
    for (int x = (y / 40) % 2 * 20; x < 600; x += 40) FillEllipse(b, x, y, 10, 10, Rgb(56, 80, 150));
  }
  DrawLabel(b, 8, 420, "BACKH2", 2);
}

// The world map: sea with islands.
void DrawWorldMap(plat::Bitmap& b, int seed, const std::string& name) {
  FillRect(b, 0, 0, b.Width(), b.Height(), Rgb(30, 80, 160));
  Noise noise{uint32_t(seed)};
  for (int i = 0; i < 9; ++i) {
    const double x = 40 + noise.Below(b.Width() - 80), y = 40 + noise.Below(b.Height() - 80);
    FillEllipse(b, x, y, 30 + noise.Below(50), 20 + noise.Below(40), Rgb(90, 160, 80));
    FillEllipse(b, x, y, 12, 9, Rgb(150, 130, 90));
  }
  DrawRuler(b);
  DrawLabel(b, 8, b.Height() - 24, name, 2);
}

// The island on the horizon, seen from the sea.
void DrawIsland(plat::Bitmap& b) {
  VerticalGradient(b, 0, 0, 350, 80, Rgb(100, 170, 220), Rgb(40, 110, 170));
  FillEllipse(b, 175, 80, 150, 40, Rgb(70, 120, 70));
  FillEllipse(b, 200, 62, 40, 22, Rgb(110, 150, 90));
  DrawLabel(b, 4, 4, "FIRLD3");
}

// The horizon panorama of the sea view, 1300 wide.
void DrawPanorama(plat::Bitmap& b) {
  VerticalGradient(b, 0, 0, b.Width(), 150, Rgb(70, 120, 200), Rgb(200, 220, 240));
  VerticalGradient(b, 0, 150, b.Width(), b.Height() - 150, Rgb(40, 90, 170), Rgb(20, 60, 120));
  for (int x = 0; x < b.Width(); x += 260) FillEllipse(b, x + 130, 150, 60, 14, Rgb(80, 110, 90));
  DrawRuler(b);
  DrawLabel(b, 8, 160, "LOW003", 2);
}

// The sea seen from above, under the village's transparent tiles: swell,
// crests and glints of the sun.
void DrawSeaFromAbove(plat::Bitmap& b) {
  const Ramp sea(Rgb(14, 52, 104), Rgb(36, 104, 170), Rgb(120, 196, 230), 10);
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.Row(y);
    for (int x = 0; x < b.Width(); ++x) {
      const double n = Fbm(x, y, 80, 21, 4);
      const double swell = std::sin(x * 0.045 + y * 0.11 + n * 7);
      double v = 0.35 + (n - 0.5) * 0.5 + swell * 0.12;
      if (swell > 0.96 && HashUnit(x / 3, y, 5) > 0.3) v += 0.35;  // crests
      if (HashUnit(x, y, 6) > 0.997) v = 1;                         // glints
      row[x] = sea.At(v, x, y);
    }
  }
}

}  // namespace

void AddSceneryPictures(Pictures& out) {
  out.push_back({"Qen86.jpg", 600, 440, DrawTitle});
  out.push_back({"BackH2.jpg", 600, 440, DrawPanelBackdrop});
  out.push_back({"Qen65h3.jpg", 600, 440, [](plat::Bitmap& b) { DrawBackdrop(b, 65, "QEN65H3"); }});
  out.push_back({"Qen83h3.jpg", 600, 486, [](plat::Bitmap& b) { DrawBackdrop(b, 83, "QEN83H3"); }});
  out.push_back({"LOW002.jpg", 600, 440, DrawSeaFromAbove});
  for (int n : {1, 5, 10}) {
    const std::string name = CodeName("LOW", n);
    out.push_back({name + ".jpg", 600, 440, [n, name](plat::Bitmap& b) { DrawBackdrop(b, 100 + n, name); }});
  }
  out.push_back({"LOW003.jpg", 1300, 185, DrawPanorama});
  out.push_back({"LOW007.jpg", 594, 334, [](plat::Bitmap& b) { DrawBackdrop(b, 107, "LOW007"); }});
  for (int n : {5, 8, 9, 10, 11, 12, 13, 14}) {
    const std::string name = CodeName("TOP", n);
    out.push_back({name + ".jpg", 600, 440, [n, name](plat::Bitmap& b) { DrawBackdrop(b, 200 + n, name); }});
  }
  out.push_back({"Firld1.jpg", 480, 330, [](plat::Bitmap& b) { DrawWorldMap(b, 1, "FIRLD1"); }});
  out.push_back({"Firld2.jpg", 700, 700, [](plat::Bitmap& b) { DrawWorldMap(b, 2, "FIRLD2"); }});
  out.push_back({"Firld3.jpg", 350, 80, DrawIsland});
}

}  // namespace picgen
