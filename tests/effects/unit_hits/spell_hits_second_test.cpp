#include <gtest/gtest.h>

#include "effects/unit_hits/scene_fixture.h"

namespace {

using k3test::SceneTest;
using SpellHitsSecondTest = SceneTest;

// With nothing hit these scenes still pace their frames and holds; only
// their flashes and the bolts that strike the effect cell show.
TEST_F(SpellHitsSecondTest, WithNoHitUnitAScenePacesItsFramesAndDrawsNothingOnUnits) {
  ExpectUnhitPacing({
      {Effect::DeathMark, 1, 1, 800},
      {Effect::IceCrystal, 0, 0, 800},
      {Effect::SparkleColumn, 16, 0, 1680},
      {Effect::ShieldCrescent, 29, 0, 2720},
      {Effect::HealingColumn, 28, 0, 2760},
      {Effect::PlasmaStrip, 15, 8, 2545},
      {Effect::SilenceSeal, 6, 0, 2800},
  });
}

class MarkTest : public SceneTest {
 public:
  bool MarkShows(int frame, int slot) const {
    const int cx = Battle.SlotX[size_t(slot)] + 20, cy = Battle.SlotY[size_t(slot)] + 20;
    return LitCount(frame, cx - 50, cy - 60, cx + 50, cy + 40) > 500;
  }
};

TEST_F(MarkTest, DeathMarksFollowTheSlotsInOrderAndStayUntilTheRedFlash) {
  Hit(10, 100, 100, 40, 40);
  SetSlotRect(11, 300, 100, 40, 40);  // not hit: no mark, no frames
  Hit(12, 100, 300, 40, 40);
  Play(Effect::DeathMark);
  ASSERT_EQ(frames(), 25);
  EXPECT_EQ(length_, 24 * 80 + 700 + 100);
  EXPECT_TRUE(MarkShows(11, 10));
  EXPECT_FALSE(MarkShows(11, 12));
  EXPECT_FALSE(MarkShows(23, 11));
  for (int y = 30; y < 180; ++y)
    for (int x = 50; x < 200; ++x) ASSERT_EQ(pixel(23, x, y), pixel(11, x, y)) << x << "," << y;
  EXPECT_TRUE(MarkShows(23, 12));
  EXPECT_EQ(pixel(24, 500, 10), plat::PixelRGB(255, 0x18, 0x20));  // the red flash over the ground
}

// The crescent stays on the edge towards the side the spell comes from.
TEST_F(SpellHitsSecondTest, TheShieldCrescentSitsOnTheEdgeOfItsSide) {
  struct Case {
    int side, slot;
    bool left_lit;
  };
  for (const Case& c : {Case{0, 2, true}, Case{10, 12, false}}) {
    SCOPED_TRACE(c.side);
    Restart();
    Game.Action.TargetSide = c.side;
    Hit(c.slot, 280, 200, 40, 40);  // centre (300, 220); the ball round (300, 210)
    Play(Effect::ShieldCrescent);
    ASSERT_EQ(frames(), 29);
    EXPECT_EQ(length_, 29 * 80 + 400);
    const int last = frames() - 1;
    EXPECT_EQ(Lit(last, 300 - 57, 210), c.left_lit);
    EXPECT_EQ(Lit(last, 300 + 57, 210), !c.left_lit);
    EXPECT_TRUE(Lit(last, 300, 210));  // the yellow ball inside
  }
}

// The flash grows by the unit's size in whole 40-px steps.
TEST_F(SpellHitsSecondTest, TheHitFlashGrowsWithTheUnitAndANarrowUnitShowsNone) {
  struct Case {
    int w, h;
    int min_span, max_span;  // red pixels across the middle row in the last frame
  };
  for (const Case& c : {Case{30, 80, 0, 0}, Case{40, 40, 30, 41}, Case{80, 40, 60, 82}}) {
    SCOPED_TRACE(c.w);
    Restart();
    SetSlotRect(13, 200, 200, c.w, c.h);
    Game.Action.TargetSlot = 13;
    Play(Effect::HitFlash);
    ASSERT_EQ(frames(), 5);
    EXPECT_EQ(length_, 500);
    const int cy = 200 + c.h / 2;
    int span = 0;
    for (int x = 150; x < 350; ++x) span += (pixel(4, x, cy) & 0x00FF0000u) == 0x00FF0000u ? 1 : 0;
    EXPECT_GE(span, c.min_span);
    EXPECT_LE(span, c.max_span);
    if (c.w == 40) {
      EXPECT_FALSE(Lit(4, 199, cy) || Lit(4, 241, cy));  // inside the 41-px box
    }
  }
}

TEST_F(SpellHitsSecondTest, SparklesRiseOnlyInsideTheWindowsOfTheHitUnits) {
  Play(Effect::SparkleRise);
  ASSERT_EQ(frames(), 16);
  EXPECT_EQ(ChangedFrames(), 0);
  EXPECT_EQ(length_, 16 * 80 + 400);

  Restart();
  Hit(11, 280, 300, 40, 40);  // centre (300, 320)
  Play(Effect::SparkleColumn);
  ASSERT_EQ(frames(), 16);
  EXPECT_TRUE(AnyLit(0, 290, 310, 310, 330));  // the circle on the unit
  EXPECT_TRUE(AnyLit(0, 240, 0, 360, 40));     // the column above it
  EXPECT_FALSE(AnyLit(0, 0, 0, 230, 440));     // nothing beside it
  EXPECT_FALSE(AnyLit(0, 300, 385, 600, 440));
}

}  // namespace
