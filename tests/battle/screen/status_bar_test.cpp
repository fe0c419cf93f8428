/*
 * Checks the party status bar at the bottom of the screen, cell by cell. DrawMemberStatusCell
 * draws the member named by Battle.StatusMember from the unit's points and the battle's counters,
 * and DrawPartyStatusBar draws the whole bar and copies it to the bitmaps it is later restored
 * from. The tests change those globals, draw again and compare cells cut from the back buffer, or
 * look for a mark by its colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/screen/screen_fixture.h"
#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::CountPixels;
using k3battle::Cut;
using k3pix::SamePixels;

plat::Bitmap CellOf(int member) {
  return Cut(Gfx.BackBuffer, kStatusCellPitch * member, kStatusBarTop, kStatusCellWidth, kStatusCellHeight);
}

// Draws member 1 with the given points and returns its cell. StatusMember has to be set before the
// call, as the drawing function takes no argument.
plat::Bitmap CellWithPoints(int hp, int mp) {
  Game.Units[1].SlotHP = hp;
  Game.Units[1].SlotMP = mp;
  Battle.StatusMember = 1;
  DrawMemberStatusCell();
  return CellOf(1);
}

TEST_F(BattleScreenTest, PointsFromOneHundredThousandOnShowAsFiveNines) {
  MakeParty(2);
  PaintGround();
  const plat::Bitmap nines = CellWithPoints(99999, 99999);
  struct Case {
    int hp, mp;
    bool like_nines;
  };
  // The first three cases go over the limit in HP, in MP and in both. The last two stay under it,
  // by one point and by one digit, and must look different, so the limit does not swallow values
  // that still fit.
  for (const Case c : {Case{100000, 99999, true}, Case{99999, 100000, true}, Case{2000000000, 123456, true},
                       Case{99998, 99999, false}, Case{99999, 9999, false}}) {
    EXPECT_EQ(SamePixels(CellWithPoints(c.hp, c.mp), nines), c.like_nines) << c.hp << " " << c.mp;
  }
  EXPECT_EQ(StatusValueText("HP:", 100000), "HP:99999");
  EXPECT_EQ(StatusValueText("MP:", 812), "MP:812");
}

// The marks' colours, found in the boxes of the two lines of a cell.
struct MarkBox {
  int dx, dy;  // from the cell's top-left
};
// The boxes are 13 pixels square and do not overlap: the left one covers x 5-17 and the right ones
// 23-35, the upper one y 8-20 and the lower ones 23-35. A mark in one is therefore not counted in
// another.
constexpr MarkBox kLowerLeft{5, 23}, kLowerRight{23, 23}, kUpperRight{23, 8};
constexpr uint32_t kMagenta = plat::PixelRGB(255, 0, 255);
constexpr uint32_t kGreen = plat::PixelRGB(64, 255, 64);
constexpr uint32_t kYellow = plat::PixelRGB(255, 255, 0);

// One pixel of the exact colour is enough, so the ground must not contain the marks' colours.
bool MarkIn(int member, MarkBox box, uint32_t color) {
  constexpr int kMark = 13;
  return CountPixels(Gfx.BackBuffer, kStatusCellPitch * member + box.dx, kStatusBarTop + box.dy, kMark, kMark,
                     color) > 0;
}

TEST_F(BattleScreenTest, StatusMarksTakeTheirPlacesByWhatElseIsShown) {
  MakeParty(3);
  struct Case {
    bool asleep, poisoned, sealed;
    MarkBox sleep_at, poison_at, seal_at;
  };
  // Marks fill the places lower left, lower right, upper right in the order sleep, poison, seal,
  // without gaps. A seal alone sits lower left, beside one other mark lower right, and beside both
  // upper right. An empty {} stands for a mark that is not shown.
  const Case cases[] = {
      {true, true, true, kLowerLeft, kLowerRight, kUpperRight},
      {false, false, true, {}, {}, kLowerLeft},
      {true, false, true, kLowerLeft, {}, kLowerRight},
      {false, true, true, {}, kLowerLeft, kLowerRight},
      {true, true, false, kLowerLeft, kLowerRight, {}},
      {false, true, false, {}, kLowerLeft, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asleep) + std::to_string(c.poisoned) + std::to_string(c.sealed));
    // Painting the ground anew keeps a mark of the previous case from being found in this one.
    PaintGround();
    Battle.SleepCount[2] = c.asleep ? 2 : 0;
    Battle.PoisonDamage[2] = c.poisoned ? 15 : 0;
    Battle.MagicSealed[2] = c.sealed ? 3 : 0;
    DrawPartyStatusBar();
    for (auto [on, at, color] : {std::tuple{c.asleep, c.sleep_at, kMagenta}, std::tuple{c.poisoned, c.poison_at, kGreen},
                                 std::tuple{c.sealed, c.seal_at, kYellow}}) {
      // Every colour is looked for in all three boxes, so a mark that also appears in a wrong
      // place fails as well.
      for (MarkBox box : {kLowerLeft, kLowerRight, kUpperRight}) {
        const bool expected = on && box.dx == at.dx && box.dy == at.dy;
        EXPECT_EQ(MarkIn(2, box, color), expected) << std::hex << color << std::dec << " at " << box.dx << "," << box.dy;
      }
    }
    // The other members show none, and the font is back as it was.
    EXPECT_FALSE(MarkIn(1, kLowerLeft, kMagenta));
    EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, 16);
    EXPECT_EQ(Gfx.BackBuffer.canvas.FontColor, plat::kWhiteColor);
  }
}

TEST_F(BattleScreenTest, TheBarIsCopiedWhereTheScreensPutItBackFrom) {
  MakeParty(3);
  PaintGround();
  const plat::Bitmap ground = Cut(Gfx.BackBuffer, 0, kStatusBarTop, 600, 50);
  DrawPartyStatusBar();
  const plat::Bitmap bar = Cut(Gfx.BackBuffer, 0, kStatusBarTop, 600, 50);
  EXPECT_FALSE(SamePixels(bar, ground));
  // PaintGround does not touch StatusStrip, so a match over the full 600x50 band means the ground
  // beside the cells was copied along with them.
  EXPECT_TRUE(SamePixels(Cut(Gfx.StatusStrip, 0, kStatusBarTop, 600, 50), bar));
  // The backdrop is compared only over the three cells, which end by x 360, and only to the cells'
  // height.
  EXPECT_TRUE(SamePixels(Cut(Gfx.FieldBackdrop, 0, kStatusBarTop, 360, kStatusCellHeight),
                         Cut(bar, 0, 0, 360, kStatusCellHeight)));
  // Past the party the ground stays.
  EXPECT_TRUE(SamePixels(Cut(bar, 360, 0, 240, 50), Cut(ground, 360, 0, 240, 50)));
}

TEST_F(BattleScreenTest, AStorySceneHidesTheBar) {
  MakeParty(3);
  PaintGround();
  const plat::Bitmap before = Gfx.BackBuffer;
  // The strip is watched too: a hidden bar written there could come back when the screen is
  // restored from it.
  const plat::Bitmap strip = Gfx.StatusStrip;
  Battle.HideStatusBar = 1;
  DrawPartyStatusBar();
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
  EXPECT_TRUE(SamePixels(Gfx.StatusStrip, strip));
}

// A fallen member's cell is red, the barrier turns the first cell yellow in
// steps: each differs from the plain cell.
TEST_F(BattleScreenTest, FallenMembersAndTheBarrierChangeTheCellsFrame) {
  MakeParty(2);
  PaintGround();
  auto cell = [](int member) {
    Battle.StatusMember = member;
    DrawMemberStatusCell();
    return CellOf(member);
  };
  const plat::Bitmap plain = cell(0);
  Game.BarrierCount = 1;
  const plat::Bitmap one = cell(0);
  Game.BarrierCount = 3;
  const plat::Bitmap full = cell(0);
  Game.BarrierCount = 5;
  // A count of 5 must look like 3, so the barrier's colour stops growing at three counts or
  // earlier.
  EXPECT_TRUE(SamePixels(cell(0), full));
  EXPECT_FALSE(SamePixels(one, plain));
  EXPECT_FALSE(SamePixels(full, one));
  // One count reaches 38 pixels into the cell; beyond them the plain frame shows.
  EXPECT_TRUE(SamePixels(Cut(one, 40, 0, 75, kStatusCellHeight), Cut(plain, 40, 0, 75, kStatusCellHeight)));
  // The barrier is the first cell's alone.
  const plat::Bitmap second = cell(1);
  // The second cell was taken with the count still at 5; drawing it again at 0 shows that the
  // count has no influence on it.
  Game.BarrierCount = 0;
  EXPECT_TRUE(SamePixels(cell(1), second));
  Game.Units[1].SlotHP = 0;
  EXPECT_FALSE(SamePixels(cell(1), second));
}

}  // namespace
