#include <gtest/gtest.h>

#include "effects/unit_hits/scene_fixture.h"

namespace {

using k3test::SceneTest;
using SpellHitsTest = SceneTest;

// With nothing hit a scene still paces its frames and holds, but draws
// nothing on the units; only its flashes show.
TEST_F(SpellHitsTest, WithNoHitUnitAScenePacesItsFramesAndDrawsNothingOnUnits) {
  ExpectUnhitPacing({
      {Effect::FireDome, 6, 0, 980},
      {Effect::PlasmaBolt, 0, 0, 800},
      {Effect::HealingGlow, 12, 0, 1080},
      {Effect::SleepBubbles, 0, 0, 500},
      {Effect::PoisonDots, 0, 0, 800},
      {Effect::StrengthRings, 29, 0, 3120},
      {Effect::TripleSlash, 25, 3, 1885},
      {Effect::NuclearSpark, 7, 7, 980},
      {Effect::DeathCross, 8, 0, 1240},
      {Effect::PoisonRain, 0, 0, 1210},
      {Effect::PlasmaColumn, 0, 0, 600},
  });
}

TEST_F(SpellHitsTest, APlasmaBoltBuildsDownToTheUnitsFeetOnePieceATime) {
  struct Case {
    int y, h, pieces;
  };
  for (const Case& c : {Case{0, 40, 1}, Case{360, 40, 10}, Case{300, 70, 9}}) {
    SCOPED_TRACE(c.y + c.h);
    Restart();
    RandomOverride = [](int) { return 0; };
    Hit(11, 200, c.y, 40, c.h);
    Play(Effect::PlasmaBolt);
    ASSERT_EQ(frames(), c.pieces);
    EXPECT_EQ(length_, 65 * c.pieces + 800);
    const int last = c.pieces - 1;
    EXPECT_TRUE(Lit(last, 220, 40 * last + 20));  // the newest piece, x 215..234
    EXPECT_FALSE(Lit(last, 220, 40 * c.pieces + 1));
    EXPECT_FALSE(Lit(last, 236, 40 * last + 20));
  }
}

// Rows below the battle field are drawn over and never restored.
TEST_F(SpellHitsTest, TheFireDomeRestoresOnlyTheBattleField) {
  Hit(12, 200, 300, 40, 100);
  backend().ScheduleAction(now() + 40, [] {
    Gfx.BackBuffer.Row(5)[5] = 0x00FF00FF;
    Gfx.BackBuffer.Row(420)[5] = 0x00FF00FF;
  });
  Play(Effect::FireDome);
  ASSERT_EQ(frames(), 6);
  EXPECT_EQ(pixel(1, 5, 5), kGround);
  EXPECT_EQ(pixel(5, 5, 420), 0x00FF00FFu);
  // The dome rises from the feet: red under the unit, nothing above its top.
  EXPECT_EQ(pixel(5, 220, 385) & 0x00FF0000u, 0x00FF0000u);
  EXPECT_FALSE(Lit(5, 220, 320));
}

TEST_F(SpellHitsTest, EveryStruckColumnStaysLitWhileTheNextUnitIsStruck) {
  Hit(10, 60, 100, 40, 80);   // column x -53..212
  Hit(11, 360, 200, 40, 80);  // column x 247..512
  Play(Effect::PlasmaColumn);
  ASSERT_EQ(frames(), 6);
  EXPECT_EQ(frame_time(5) - frame_time(0), 240 + 320 + 160 + 240 + 320);
  int lit = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 213; ++x) {
      ASSERT_EQ(pixel(5, x, y), pixel(2, x, y)) << x << "," << y;
      lit += Lit(5, x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 2000);
  // The first look at a column shows every fourth row only.
  int lit_rows = 0, dark_between = 0;
  for (int y = 0; y < 400; ++y) {
    bool any = false;
    for (int x = 247; x < 513; ++x) any = any || Lit(3, x, y);
    if (y % 4 == 3) lit_rows += any ? 1 : 0;
    if (y % 4 != 3) dark_between += any ? 0 : 1;
  }
  EXPECT_GT(lit_rows, 50);
  EXPECT_EQ(dark_between, 300);
}

}  // namespace
