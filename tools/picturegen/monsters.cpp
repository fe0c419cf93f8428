// Monster pictures "M": the ordinary monsters in sizes of whole 40-px cells,
// the great boss pictures at the sizes their scenes draw them, and the
// creature "Rex" pictures that carry their masks below them.
#include <algorithm>
#include <array>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/monster_art.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

// Families in runs of four codes, each run in four colours of its family,
// so neighbouring codes are kin told apart by colour.
MonsterFamily FamilyOfCode(int code) { return MonsterFamily((code / 4) % 9); }

void DrawCreature(plat::Bitmap& b, int x, int y, int w, int h, int code, bool detailed) {
  const double hue = double(Hash(code / 4, 1, 77) % 360) + (code % 4) * 80;
  const uint32_t base = Hsv(hue, 0.55, 0.72), accent = Hsv(hue + 150, 0.6, 0.9);
  PaintMonster(b, x, y, w, h, FamilyOfCode(code), base, accent, uint32_t(code), detailed);
}

void DrawMonster(plat::Bitmap& b, int code) { DrawCreature(b, 0, 0, b.Width(), b.Height(), code, b.Width() > 150); }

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
void DrawMasked(plat::Bitmap& b, MonsterFamily family, uint32_t base, uint32_t accent, int h) {
  PaintMonster(b, 0, 0, b.Width(), h, family, base, accent, base, true);
  WriteMaskBelow(b, h);
}

// The great pictures: each its own creature, a size above the rest.
constexpr MonsterFamily kBossFamilies[] = {MonsterFamily::Dragon, MonsterFamily::Golem,  MonsterFamily::Dragon,
                                           MonsterFamily::Machine, MonsterFamily::Beast, MonsterFamily::Undead,
                                           MonsterFamily::Dragon, MonsterFamily::Insect, MonsterFamily::Bird,
                                           MonsterFamily::Machine};

// The elemental gods wear their element: fire red and gold, water blue and
// foam, thunder violet and yellow, the underworld dusk and a ghostly green.
void ElementColours(int code, uint32_t& base, uint32_t& accent) {
  switch (code) {
    case 203: base = Rgb(200, 70, 30), accent = Rgb(255, 190, 60); break;
    case 204: base = Rgb(40, 90, 200), accent = Rgb(150, 230, 255); break;
    case 205: base = Rgb(110, 80, 160), accent = Rgb(255, 230, 90); break;
    case 206: base = Rgb(80, 60, 110), accent = Rgb(150, 255, 170); break;
    default: break;
  }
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
    out.push_back({name + ".bmp", size[0], size[1], [code](plat::Bitmap& b) { DrawMonster(b, code); }});
  }
  for (size_t i = 0; i < std::size(kBosses); ++i) {
    const Boss boss = kBosses[i];
    const MonsterFamily family = kBossFamilies[i];
    uint32_t base = Hsv(double(i) * 67 + 10, 0.6, 0.65), accent = Hsv(double(i) * 67 + 170, 0.65, 0.9);
    ElementColours(boss.code, base, accent);
    out.push_back({CodeName("M", boss.code) + ".bmp", boss.width, boss.height, [=](plat::Bitmap& b) {
                     PaintMonster(b, 0, 0, b.Width(), b.Height(), family, base, accent, uint32_t(boss.code), true);
                   }});
  }
  // The second form of the great golem: a shard of it.
  out.push_back({"M202B.bmp", 62, 113, [](plat::Bitmap& b) {
                   PaintMonster(b, 0, 0, 62, 113, MonsterFamily::Spirit, Hsv(67 + 10, 0.6, 0.65), Hsv(237, 0.65, 0.9), 2020, false);
                 }});
  out.push_back({"M210.bmp", 600, 720, [](plat::Bitmap& b) {
                   DrawMasked(b, MonsterFamily::God, Rgb(200, 190, 150), Rgb(120, 200, 255), 360);
                 }});
  out.push_back({"Rex1.bmp", 191, 320, [](plat::Bitmap& b) {
                   DrawMasked(b, MonsterFamily::Dragon, Rgb(70, 130, 70), Rgb(220, 120, 50), 160);
                 }});
  out.push_back({"Rex2.bmp", 191, 320, [](plat::Bitmap& b) {
                   DrawMasked(b, MonsterFamily::Dragon, Rgb(150, 60, 60), Rgb(240, 200, 80), 160);
                 }});
}

}  // namespace picgen
