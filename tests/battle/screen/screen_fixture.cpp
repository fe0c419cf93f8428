/*
 * Builds the battle scene the screen tests share: bitmaps first, then units written straight into
 * Game.Units with their rectangles, and a patterned ground. Placing a unit does not draw it; a
 * test does that itself.
 */
#include "battle/screen/screen_fixture.h"

#include "engine/graphics/draw.h"
#include "platform/raster.h"

namespace k3battle {

plat::Bitmap Cut(const plat::Bitmap& from, int x, int y, int w, int h) {
  plat::Bitmap out(w, h);
  plat::Blit(out, 0, 0, w, h, from, x, y, plat::SRCCOPY);
  return out;
}

int CountPixels(const plat::Bitmap& b, int x, int y, int w, int h, uint32_t pixel) {
  int n = 0;
  for (int j = y; j < y + h; ++j) {
    // Contains is asked before Row, so a rectangle may reach past the bitmap; the pixels outside
    // simply do not count.
    for (int i = x; i < x + w; ++i) n += b.Contains(i, j) && b.Row(j)[i] == pixel;
  }
  return n;
}

void BattleScreenTest::SetUp() {
  HeadlessTest::SetUp();
  CreateGameBitmaps();
}

void BattleScreenTest::MakeParty(int members) {
  // Five kinds are listed, so members must be from 1 to 5. Member 1, for example, gets 310 HP, 41
  // MP and the rectangle at (520, 240).
  constexpr int kKinds[] = {2, 51, 57, 74, 56};
  Game.PartyLast = int16_t(members - 1);
  for (int s = 0; s < members; ++s) {
    TUnitSlot& unit = Game.Units[size_t(s)];
    unit.SlotKind = kKinds[s];
    unit.SlotHP = unit.SlotMaxHP = 300 + 10 * s;
    unit.SlotMP = unit.SlotMaxMP = 40 + s;
    SetSlotRect(s, 520, 200 + 40 * s, 40, 40);
  }
}

void BattleScreenTest::PlaceEnemy(int slot, int kind, int x, int y, int w, int h, int hp, int max_hp) {
  TUnitSlot& unit = Game.Units[size_t(slot)];
  unit.SlotKind = kind;
  unit.SlotHP = hp;
  unit.SlotMaxHP = max_hp;
  SetSlotRect(slot, x, y, w, h);
}

void BattleScreenTest::PaintGround() {
  plat::Bitmap& ground = Gfx.FieldBackdrop;
  FillGradientBand(ground, 0, 0, 599, 439, plat::ColorRef(70, 120, 60));
  // The lines make the ground differ from place to place, so a patch restored from the wrong spot
  // can show up in a comparison.
  for (int x = 0; x < 600; x += 40) DrawLine(ground, x, 0, x, 440, plat::ColorRef(50, 90, 40));
  for (plat::Bitmap* b : {&Gfx.FieldFrame, &Gfx.UnitsFrame, &Gfx.BackBuffer}) {
    plat::Blit(*b, 0, 0, 600, 440, ground, 0, 0, plat::SRCCOPY);
  }
}

}  // namespace k3battle
