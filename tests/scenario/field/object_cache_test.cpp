#include <gtest/gtest.h>

#include <string>

#include "data/saves/save_ports.h"
#include "data/tables/tables_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/raster.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/install_ports.h"
#include "support/headless.h"

namespace {

class ObjectCacheTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
  static uint32_t SheetAt(int slot, int x, int y) {
    return Gfx.ObjectSpriteSheet.Row(ObjectSlotY(slot) + y)[ObjectSlotX(slot) + x];
  }
  // Whether slot's square equals WorkBitmap's region at (sx, sy), `rows` rows
  // placed `top` rows down, black elsewhere.
  static bool SlotHolds(int slot, int sx, int sy, int top, int rows, bool mirrored = false) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool in = y >= top && y < top + rows;
        const int wx = sx + (mirrored ? 39 - x : x);
        const uint32_t want = in ? Gfx.WorkBitmap.Row(sy + y - top)[wx] : 0;
        if (SheetAt(slot, x, y) != want) return false;
      }
    }
    return true;
  }
  // The mask square is white exactly where the sprite is black.
  static bool MaskMatchesSprite(int slot) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool clear = SheetAt(slot, x, y) == 0;
        if (SheetAt(slot, x, y + 40) != (clear ? plat::kWhitePixel : 0u)) return false;
      }
    }
    return true;
  }
};

TEST_F(ObjectCacheTest, SlotsAreHandedOutInTurnAndARemovedObjectGetsItsOwnBack) {
  EXPECT_EQ(ClaimObjectSlot(10, 10), 0);
  EXPECT_EQ(ClaimObjectSlot(11, 10), 1);
  EXPECT_EQ(ClaimObjectSlot(10, 10), 0);  // the cell keeps its slot
  EXPECT_EQ(ClaimObjectSlot(12, 10), 2);
  EXPECT_EQ(ClaimObjectSlot(13, 10), 3);
  Field.MapSprites[11][10] = 1 - kRemovedObjectOffset;
  EXPECT_EQ(ClaimObjectSlot(14, 10), 4);  // a removed object's slot stays reserved
  EXPECT_EQ(ClaimObjectSlot(11, 10), 1);
  EXPECT_EQ(Field.MapSprites[11][10], 1);
  // A removal on a cell without an object leaves a value that names no slot.
  Field.MapSprites[15][10] = -1 - kRemovedObjectOffset;
  EXPECT_EQ(ClaimObjectSlot(15, 10), 5);
  EXPECT_EQ(ClaimObjectSlot(-1, 10), -1);
  EXPECT_EQ(ClaimObjectSlot(70, 0), -1);
}

TEST_F(ObjectCacheTest, AFullCacheTakesNoMoreObjects) {
  for (int i = 0; i < kObjectSlots; ++i) ASSERT_EQ(ClaimObjectSlot(i % 70, i / 70), i);
  const plat::Bitmap before = Gfx.ObjectSpriteSheet;
  CacheMapObject("005", 20, 20, 9, "");
  EXPECT_EQ(Field.MapSprites[20][20], -1);
  for (int y = 0; y < 440; ++y) {
    for (int x = 0; x < 600; ++x) ASSERT_EQ(Gfx.ObjectSpriteSheet.Row(y)[x], before.Row(y)[x]);
  }
  // Freeing nothing, a removed object still comes back into its own slot.
  Field.MapSprites[7][0] = 7 - kRemovedObjectOffset;
  EXPECT_EQ(ClaimObjectSlot(7, 0), 7);
}

TEST_F(ObjectCacheTest, ObjectsAreDrawnIntoTheirSlotWithTheirMasks) {
  Field.SpriteLift = 8;
  struct Case {
    const char* what;
    std::string code;
    int kind;
    const char* flags;
    const char* picture;  // what WorkBitmap holds to compare with; "" for a character sheet
    int sx, sy, top, rows;
    bool mirrored;
    int aux;
  };
  const Case cases[] = {
      {"object 5 of PUTI", "005", 9, "", "PUTI", 200, 0, 0, 40, false, 0},
      {"object 10 lying, mirrored", "010", 9, "BR", "PUTI", 80, 40, 8, 16, true, 1},
      {"a character facing right", "002", 2, "", "", 80, 0, 0, 40, false, 0},
      {"a character facing left, lying", "002", 1, "B", "", 40, 0, 16, 16, false, 0},
      {"a character facing right, lying", "002", 2, "B", "", 80, 0, 16, 16, false, 1},
      {"the lying figure of kind 13", "13", 5, "", "PutiNeru", 0, 20, 16, 16, false, 0},
      {"a battle picture", "002", 6, "", "Btn002", 0, 0, 0, 40, false, 0},
  };
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int x = 3 + slot;  // a cell of its own: the earlier cases hold the slots before
    Field.MapCellAux[size_t(x)][4] = 7;
    CacheMapObject(c.code, x, 4, c.kind, c.flags);
    ASSERT_EQ(Field.MapSprites[size_t(x)][4], slot);
    if (std::string(c.picture).empty()) {
      ASSERT_TRUE(BuildCharacterSheet(c.code));
    } else {
      ASSERT_TRUE(LoadPicture(c.picture));
    }
    EXPECT_TRUE(SlotHolds(slot, c.sx, c.sy, c.top, c.rows, c.mirrored));
    EXPECT_TRUE(MaskMatchesSprite(slot));
    EXPECT_EQ(Field.MapCellAux[size_t(x)][4], c.kind == 5 || c.kind == 9 || std::string(c.flags) == "B" ? c.aux : 7);
    ++slot;
  }
  // "P": painted without a cut; the slot's mask keeps everything.
  CacheMapObject("005", 30, 4, 9, "P");
  const int painted = Field.MapSprites[30][4];
  ASSERT_GE(painted, 0);
  for (int y = 40; y < 80; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(SheetAt(painted, x, y), plat::kWhitePixel);
  }
}

TEST_F(ObjectCacheTest, PartySlotsGetTheirWalkingSheetsOrNothing) {
  InstallScenarioPorts();
  save_ports::LoadMemberSprites(2, "002");  // as a character moved into the party asks for it
  ASSERT_TRUE(BuildCharacterSheet("002"));
  int differing = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) differing += Gfx.PartySpriteSheet.Row(320 + y)[x] != Gfx.WorkBitmap.Row(y)[x];
  }
  EXPECT_EQ(differing, 0);
  // An empty slot's code: a sprite that draws nothing, whatever WorkBitmap held.
  ASSERT_TRUE(LoadPicture("PUTI"));
  LoadMemberSprites(2, "000");
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      ASSERT_EQ(Gfx.PartySpriteSheet.Row(320 + y)[x], y < 80 ? 0u : plat::kWhitePixel) << x << "," << y;
    }
  }
  LoadMemberSprites(6, "002");  // past the sheet: nothing
  LoadMemberSprites(-1, "002");
}

TEST(ObjectTagTest, APlacedObjectsTagIsItsThreeDigitCodeAndJ) {
  EXPECT_EQ(ObjectCellTag(5), "005J");
  EXPECT_EQ(ObjectCellTag(63), "063J");
  EXPECT_EQ(SleepRowOfKind(82), 4);
  EXPECT_EQ(SleepRowOfKind(65), 6);
  EXPECT_EQ(SleepRowOfKind(1), 0);
}

}  // namespace
