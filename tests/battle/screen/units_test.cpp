/*
 * Checks how a battle unit is painted, erased, blinked and given a glow, by comparing pixels of
 * the screen bitmaps with pictures cut from the loaded artwork. A test places units through the
 * fixture, sets fields of the global Battle and Game, calls a drawing routine and reads
 * Gfx.BackBuffer, Gfx.UnitsFrame or the presents the backend recorded. The bitmaps keep their
 * content within a test, so they are blanked or repainted wherever an earlier picture could pass
 * for a new one.
 */
#include <gtest/gtest.h>

#include "battle/grid.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/screen/screen_fixture.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::Cut;
using k3pix::SamePixels;

constexpr int kEnemy = 12;
constexpr int kWideMonster = 218;  // an 80x40 creature

// The bitmap comes in by value, so the flip works on a copy and the caller can still compare the
// unflipped picture.
plat::Bitmap Mirrored(plat::Bitmap b) {
  plat::MirrorRect(b, 0, 0, b.Width(), b.Height());
  return b;
}

// LoadPicture leaves its result in Gfx.WorkBitmap, which the next load reuses, so the picture is
// cut out at once. EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a function
// that returns a value.
plat::Bitmap MonsterPicture() {
  EXPECT_TRUE(LoadPicture("M218"));
  return Cut(Gfx.WorkBitmap, 0, 0, 80, 40);
}

// On a black screen the unit's rectangle shows exactly its picture.
TEST_F(BattleScreenTest, AnEnemyIsMirroredOnlyWhenDrawnWithFacingOne) {
  const plat::Bitmap picture = MonsterPicture();
  ASSERT_FALSE(SamePixels(picture, Mirrored(picture))) << "the fixture needs a picture that is not symmetric";
  PlaceEnemy(kEnemy, kWideMonster, 80, 120, 80, 40, 50, 50);

  // The facing holds for one draw: drawing copies it to SlotFacing and puts CurrentFacing back to
  // 0. The second draw below relies on that and sets nothing.
  Battle.CurrentFacing = 1;
  DrawCombatant(kEnemy);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 80, 120, 80, 40), Mirrored(picture)));
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 80, 120, 80, 40), Mirrored(picture)));
  EXPECT_EQ(Battle.SlotFacing[kEnemy], 1);
  EXPECT_EQ(Battle.CurrentFacing, 0);

  // Without blanking both pictures, pixels of the mirrored draw could mix into the second
  // comparison.
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
  plat::FillPixels(Gfx.UnitsFrame, 0, 0, 600, 440, 0);
  DrawCombatant(kEnemy);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 80, 120, 80, 40), picture));
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 80, 120, 80, 40), picture));
  EXPECT_EQ(Battle.SlotFacing[kEnemy], 0);
}

TEST_F(BattleScreenTest, AMemberStandsInItsBattlePoseAndLiesDownWhenFallen) {
  MakeParty(2);
  ASSERT_TRUE(LoadPicture("P051"));
  // The battle pose is the second 40-pixel cell of the member's sheet, while the fallen picture is
  // the first cell of a separate one.
  const plat::Bitmap pose = Cut(Gfx.WorkBitmap, 40, 0, 40, 40);
  ASSERT_TRUE(LoadPicture("BTN051"));
  const plat::Bitmap fallen = Cut(Gfx.WorkBitmap, 0, 0, 40, 40);

  DrawCombatant(1);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 520, 240, 40, 40), pose));
  Battle.CurrentFacing = 1;
  plat::FillPixels(Gfx.UnitsFrame, 0, 0, 600, 440, 0);
  DrawCombatant(1);
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 520, 240, 40, 40), Mirrored(pose)));

  // Zero HP alone selects the fallen picture; no other field is changed.
  Game.Units[1].SlotHP = 0;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
  DrawCombatant(1);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 520, 240, 40, 40), fallen));
}

TEST_F(BattleScreenTest, NothingIsDrawnForAnEmptyPartySlotOrInAStoryScene) {
  MakeParty(1);
  PlaceEnemy(kEnemy, kWideMonster, 80, 120, 80, 40, 50, 50);
  const plat::Bitmap before = Gfx.BackBuffer;
  DrawCombatant(3);  // no member there
  // Slot 3 was tried before this flag was set, so there the empty slot is the only reason for
  // drawing nothing. From here on even the existing member and enemy must stay undrawn.
  Battle.HideStatusBar = 1;
  DrawCombatant(0);
  DrawCombatant(kEnemy);
  DrawCombatant(-1);
  DrawCombatant(20);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
  EXPECT_TRUE(backend().presents().empty());
}

TEST_F(BattleScreenTest, TheUnitDrawerNeverPresentsWhileAMemberSwapsPlaces) {
  MakeParty(2);
  Battle.PathState = 3;
  DrawCombatant(0);
  DrawCombatant(1);
  EXPECT_TRUE(backend().presents().empty());
  // Drawn all the same, on both pictures.
  EXPECT_GT(k3battle::CountPixels(Gfx.UnitsFrame, 520, 200, 40, 80, 0), 0);
  // The area holds 40 * 80 = 3200 pixels. Fewer than 3200 black ones means that something was
  // painted into it.
  EXPECT_LT(k3battle::CountPixels(Gfx.UnitsFrame, 520, 200, 40, 80, 0), 40 * 80);
  EXPECT_LT(k3battle::CountPixels(Gfx.BackBuffer, 520, 200, 40, 80, 0), 40 * 80);

  Battle.PathState = 0;
  DrawCombatant(0);
  EXPECT_EQ(backend().presents().size(), 1u);
}

TEST_F(BattleScreenTest, AUnitStandingLowIsKeptOffTheStatusBarWhenAsked) {
  MakeParty(2);
  PaintGround();
  DrawPartyStatusBar();
  const plat::Bitmap bar = Cut(Gfx.BackBuffer, 0, kStatusBarTop, 240, kStatusCellHeight);
  // A tall creature reaching down over the first two cells.
  PlaceEnemy(kEnemy, 214, 60, 340, 120, 80, 50, 50);
  // The creature covers x 60 to 179 and y 340 to 419, so it reaches into both pieces compared
  // below, x 0 to 114 and x 120 to 234.
  Battle.StatusStripRedraw = 1;
  DrawCombatant(kEnemy);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 0, kStatusBarTop, 115, kStatusCellHeight),
                         Cut(bar, 0, 0, 115, kStatusCellHeight)));
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 120, kStatusBarTop, 115, kStatusCellHeight),
                         Cut(bar, 120, 0, 115, kStatusCellHeight)));
  // Above the bar the creature shows.
  EXPECT_FALSE(SamePixels(Cut(Gfx.BackBuffer, 60, 340, 120, 50), Cut(Gfx.FieldBackdrop, 60, 340, 120, 50)));

  // With the flag off the same draw covers the bar, and the piece compared now starts at the
  // creature's own left edge, x 60.
  Battle.StatusStripRedraw = 0;
  DrawCombatant(kEnemy);
  EXPECT_FALSE(SamePixels(Cut(Gfx.BackBuffer, 60, kStatusBarTop, 115, kStatusCellHeight),
                          Cut(bar, 60, 0, 115, kStatusCellHeight)));
}

TEST_F(BattleScreenTest, ErasingTheActorLeavesBareGroundAndFreeCells) {
  PaintGround();
  PlaceEnemy(kEnemy, kWideMonster, 80, 120, 80, 40, 50, 50);
  // A rectangle of 80x40 at (80, 120) fills two 40-pixel cells, columns 2 and 3 of row 3. Both
  // must be free again after the erase.
  SetUnitCells(kEnemy, kCellUnit + kEnemy);
  DrawCombatant(kEnemy);
  ASSERT_EQ(GridCell(3, 3), kCellUnit + kEnemy);
  Game.ActingSlot = kEnemy;
  EraseActor();
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 80, 120, 80, 40), Cut(Gfx.FieldBackdrop, 80, 120, 80, 40)));
  EXPECT_TRUE(SamePixels(Gfx.UnitsFrame, Gfx.FieldBackdrop));
  EXPECT_EQ(GridCell(2, 3), 0);
  EXPECT_EQ(GridCell(3, 3), 0);
}

TEST_F(BattleScreenTest, TheActorBlinksTwiceAndEndsAsItWas) {
  PaintGround();
  PlaceEnemy(kEnemy, kWideMonster, 80, 120, 80, 40, 50, 50);
  DrawCombatant(kEnemy);
  const plat::Bitmap before = Gfx.BackBuffer;
  // Drops the present made by DrawCombatant, so that the four counted below belong to the blinking
  // alone.
  backend().ClearPresents();
  Game.ActingSlot = kEnemy;
  FlashActor();
  ASSERT_EQ(backend().presents().size(), 4u);
  const auto& p = backend().presents();
  EXPECT_NE(p[0].hash, p[1].hash);  // blue, then itself again
  EXPECT_EQ(p[0].hash, p[2].hash);
  EXPECT_EQ(p[1].hash, p[3].hash);
  // Four presents have three gaps between them, hence 3 * 80 from the first to the last.
  EXPECT_EQ(int(p[3].time - p[0].time), 3 * 80);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
}

TEST_F(BattleScreenTest, TheGlowOfTheTwoHalvedBossRisesOverTheHalfThatIsUp) {
  PaintGround();
  Game.BossKind = 18;
  // Slots 11 and 12 lie inside the boss's own rectangle. Their middles are 90 + 20 = 110 and 415 +
  // 20 = 435, both at y 200 + 20 = 220, which are the points probed below: state 2 lights slot 12
  // and state 1 slot 11.
  SetSlotRect(10, 20, 20, 470, 420);
  SetSlotRect(11, 90, 200, 40, 40);
  SetSlotRect(12, 415, 200, 40, 40);
  // The ring centred on the unit's middle: its last frame touches the middle pixel.
  auto glow_changes_pixel = [&](int x, int y) {
    PaintGround();
    const uint32_t before = Gfx.BackBuffer.Row(y)[x];
    uint32_t seen = before;
    backend().ClearPresents();
    ShowActorGlow(10);
    // The game frame is presented; the last present holds the largest ring.
    const auto& frame = backend().last_frame();
    // The recorded frame is one flat array of rows 600 pixels wide, so pixel (435, 220) is at 220
    // * 600 + 435.
    seen = frame[size_t(y) * 600 + size_t(x)];
    return seen != before;
  };
  Battle.BossSideState = 2;
  EXPECT_TRUE(glow_changes_pixel(435, 220));
  EXPECT_FALSE(glow_changes_pixel(110, 220));
  Battle.BossSideState = 1;
  EXPECT_TRUE(glow_changes_pixel(110, 220));
  EXPECT_FALSE(glow_changes_pixel(435, 220));
  // Afterwards the screen is as it was.
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, Gfx.FieldBackdrop));
}

}  // namespace
