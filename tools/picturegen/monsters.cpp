// Monster pictures "M": the ordinary monsters in sizes of whole 40-px cells,
// the great boss pictures at the sizes their scenes draw them, and the
// creature "Rex" pictures that carry their masks below them.
#include <algorithm>
#include <array>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

// A creature filling the box (x, y, w, h), looking to the right so that a
// mirrored copy is told apart at a glance.
void DrawCreature(plat::Bitmap& b, int x, int y, int w, int h, int code) {
  Noise noise{uint32_t(code)};
  const uint32_t body = CodeColor(code);
  const uint32_t belly = Shade(body, 1.35);
  const uint32_t dark = Shade(body, 0.5);
  const double cx = x + w * 0.45, cy = y + h * 0.55;
  // Feet, then the body over them.
  FillRect(b, x + w / 4, y + h - h / 6, std::max(w / 8, 3), h / 6, dark);
  FillRect(b, x + w / 2, y + h - h / 6, std::max(w / 8, 3), h / 6, dark);
  FillEllipse(b, cx, cy, w * 0.38, h * 0.34, body);
  FillEllipse(b, cx + w * 0.04, cy + h * 0.08, w * 0.22, h * 0.18, belly);
  // Spikes along the back, their number from the code.
  const int spikes = 2 + noise.Below(4);
  for (int i = 0; i < spikes; ++i) {
    const int sx = x + w / 5 + i * w / (2 * spikes + 1);
    DrawLine(b, sx, int(cy - h * 0.28), sx - w / 16, int(cy - h * 0.45), dark, std::max(2, w / 30));
  }
  // Head on the right with one eye and a mouth.
  const double hx = x + w * 0.78, hy = y + h * 0.35;
  FillEllipse(b, hx, hy, w * 0.18, h * 0.17, body);
  FillEllipse(b, hx + w * 0.06, hy - h * 0.03, std::max(w * 0.05, 2.0), std::max(h * 0.05, 2.0), kWhite);
  FillEllipse(b, hx + w * 0.075, hy - h * 0.03, std::max(w * 0.025, 1.0), std::max(h * 0.025, 1.0), kInk);
  FillRect(b, int(hx), int(hy + h * 0.08), std::max(w / 8, 3), std::max(h / 40, 1), Rgb(200, 40, 40));
}

void DrawMonster(plat::Bitmap& b, int code, const std::string& name) {
  DrawCreature(b, 0, 0, b.Width(), b.Height(), code);
  const int scale = std::clamp(b.Width() / 110, 1, 4);
  DrawLabel(b, 1, 1, name, scale);
}

// The ordinary monsters take sizes of whole battle-grid cells.
constexpr std::array<std::array<int, 2>, 8> kMonsterSizes = {
    {{40, 40}, {40, 40}, {80, 40}, {40, 80}, {80, 80}, {80, 80}, {120, 80}, {120, 120}}};

// These codes show a character's picture instead (the loader mirrors it).
constexpr std::array<int, 13> kBorrowedCodes = {342, 343, 344, 345, 358, 365, 398, 420, 425, 426, 431, 432, 433};

struct Boss {
  int code;
  int width, height;
};
// The great pictures, at the sizes the battle and the scenes place them.
constexpr Boss kBosses[] = {{201, 460, 325}, {202, 450, 427}, {203, 386, 407}, {204, 463, 362},
                            {205, 484, 402}, {206, 500, 360}, {207, 520, 440}, {208, 480, 400},
                            {209, 460, 400}, {211, 470, 420}};

// A picture of height h with its mask in rows h..2h-1.
void DrawMasked(plat::Bitmap& b, int code, const std::string& name, int h) {
  DrawCreature(b, 0, 0, b.Width(), h, code);
  DrawLabel(b, 2, 2, name, std::clamp(b.Width() / 110, 1, 4));
  WriteMaskBelow(b, h);
}

}  // namespace

void AddMonsterPictures(Pictures& out) {
  for (int code = 200; code <= 499; ++code) {
    if (std::find(kBorrowedCodes.begin(), kBorrowedCodes.end(), code) != kBorrowedCodes.end()) continue;
    if (std::any_of(std::begin(kBosses), std::end(kBosses), [&](const Boss& boss) { return boss.code == code; }))
      continue;
    if (code == 210) continue;
    const auto& size = kMonsterSizes[size_t(code * 5 % int(kMonsterSizes.size()))];
    const std::string name = CodeName("M", code);
    out.push_back({name + ".bmp", size[0], size[1], [code, name](plat::Bitmap& b) { DrawMonster(b, code, name); }});
  }
  for (const Boss& boss : kBosses) {
    const std::string name = CodeName("M", boss.code);
    const int code = boss.code;
    out.push_back({name + ".bmp", boss.width, boss.height, [code, name](plat::Bitmap& b) { DrawMonster(b, code, name); }});
  }
  out.push_back({"M202B.bmp", 62, 113, [](plat::Bitmap& b) { DrawMonster(b, 2020, "M202B"); }});
  out.push_back({"M210.bmp", 600, 720, [](plat::Bitmap& b) { DrawMasked(b, 210, "M210", 360); }});
  out.push_back({"Rex1.bmp", 191, 320, [](plat::Bitmap& b) { DrawMasked(b, 901, "REX1", 160); }});
  out.push_back({"Rex2.bmp", 191, 320, [](plat::Bitmap& b) { DrawMasked(b, 902, "REX2", 160); }});
}

}  // namespace picgen
