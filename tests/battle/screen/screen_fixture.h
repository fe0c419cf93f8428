#pragma once
// A battle screen made in code: the shared bitmaps, a ground to stand on, a
// party on the right and enemies on the left, as the battle places them.
#include <cstdint>

#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "support/headless.h"

namespace k3battle {

// A picture region cut out of a bitmap, for comparing.
plat::Bitmap Cut(const plat::Bitmap& from, int x, int y, int w, int h);
// The number of pixels of one value inside a rectangle.
int CountPixels(const plat::Bitmap& b, int x, int y, int w, int h, uint32_t pixel);

class BattleScreenTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override;

  // A party of `members` (kinds 2, 51, 57, 74, 56), standing at x 520.
  void MakeParty(int members);
  // An enemy of picture `kind` in `slot` at (x, y) with its picture's size.
  void PlaceEnemy(int slot, int kind, int x, int y, int w, int h, int hp, int max_hp);
  // The ground in FieldBackdrop, FieldFrame, UnitsFrame and the back buffer.
  void PaintGround();
};

}  // namespace k3battle
