/*
 * Checks the shared building blocks of effect scenes: frame timing, unit and cell geometry,
 * wrapped scrolling, and the ring, disc and glow drawing. The geometry tests write slot rectangles
 * and action globals and read the result back from the helpers. The drawing tests mostly use small
 * bitmaps of their own and sample single pixels on either side of an edge, so a shift by one pixel
 * or one colour step is noticed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/scene_frame.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

class SceneFrameTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    backend().ClearPresents();
  }
};

TEST_F(SceneFrameTest, APhaseKeepsTheAbsoluteScheduleAndStopsWhenTheGameCloses) {
  std::vector<int> drawn_at;
  RunPhase(4, FramePeriod::Ms125, [&](int) { drawn_at.push_back(elapsed()); });
  // The first frame is drawn at 0 and the fourth at 3 * 125 ms, with no wait before the first.
  EXPECT_EQ(drawn_at, (std::vector<int>{0, 125, 250, 375}));
  ASSERT_EQ(backend().presents().size(), 4u);

  backend().ClearPresents();
  int frames = 0;
  RunPhase(10, FramePeriod::Ms45, [&](int i) {
    ++frames;
    // The quit is raised while frame 2 is being drawn. That frame finishes, and frame 3 is not
    // drawn.
    if (i == 2) Session.QuitRequested = 1;
  });
  EXPECT_EQ(frames, 3);
}

TEST_F(SceneFrameTest, TheHitPassVisitsTheHitSlotsOfTheTargetSideOnlyInOrder) {
  // Odd sizes make the rounding visible: 41 / 2 gives 20 and 81 / 2 gives 40.
  for (int s = 0; s < kBattleSlotCount; ++s) SetSlotRect(s, 10 * s, 5 * s, 41, 81);
  for (int s : {3, 12, 15, 19}) Battle.HitFlags[s] = 1;
  Battle.HitFlags[7] = 2;  // only 1 means hit
  struct Case {
    int side;
    std::vector<int> slots;
  };
  // Side 10 takes the flagged slots from 10 up and side 0 those below, so slot 3 never mixes with
  // 12, 15 and 19.
  for (const Case& c : {Case{10, {12, 15, 19}}, Case{0, {3}}}) {
    Game.Action.TargetSide = c.side;
    std::vector<int> seen;
    ForEachHitSlot([&](const UnitBox& u) {
      seen.push_back(u.slot);
      EXPECT_EQ(u.centre_x, 10 * u.slot + 20);  // 41 div 2
      EXPECT_EQ(u.centre_y, 5 * u.slot + 40);
    });
    EXPECT_EQ(seen, c.slots) << c.side;
  }
}

TEST_F(SceneFrameTest, TheEffectPointAndTheActorCentre) {
  Battle.EffectCellX = 3;
  Battle.EffectCellY = 7;
  SetSlotRect(14, 400, 100, 81, 41);
  Game.ActingSlot = 14;
  // The point is the middle of a 40-pixel cell: 3 * 40 + 20 = 140 and 7 * 40 + 20 = 300.
  EXPECT_EQ(EffectPoint().x, 140);
  EXPECT_EQ(EffectPoint().y, 300);
  EXPECT_EQ(ActorCentre().x, 440);
  EXPECT_EQ(ActorCentre().y, 120);
}

// Columns s..599 show first, then the start of the band again.
TEST_F(SceneFrameTest, AWrappedScrollRunsTheBandRoundTheScreen) {
  plat::Bitmap band(600, 4);
  // Column x is painted x + 1, so that 0 can mean a pixel nothing was drawn on.
  for (int x = 0; x < 600; ++x) plat::FillPixels(band, x, 0, 1, 4, uint32_t(x + 1));
  plat::Bitmap screen(600, 20);
  struct Case {
    int s;
    bool mirrored;
    int x;
    uint32_t column;
  };
  // Plain scrolling shows column (x + s) mod 600, so s 700 equals s 100. Mirrored it is (x - s)
  // mod 600: x 0 with s 100 shows column 500.
  for (const Case& c : {Case{100, false, 0, 100}, Case{100, false, 499, 599}, Case{100, false, 500, 0},
                        Case{700, false, 0, 100}, Case{100, true, 0, 500}, Case{100, true, 100, 0}}) {
    DrawWrappedScroll(screen, 8, 4, band, 0, c.s, c.mirrored, plat::SRCCOPY);
    EXPECT_EQ(screen.Row(9)[c.x], c.column + 1) << c.s << " " << c.mirrored << " " << c.x;
    EXPECT_EQ(screen.Row(7)[c.x], 0u);
  }
}

TEST_F(SceneFrameTest, ARingSpriteScaledRoundAPointAndAFlashAddsLight) {
  plat::Bitmap layer(200, 100);
  // The sprite's centre is (150, 50). The radii 40, 20 and 5 run from the outside in and pair with
  // the colours in that order, so the samples at distances 0, 15 and 35 are red, green and blue.
  DrawRingSprite(layer, 100, 0, 40, 20, 5, plat::ColorRef(0, 0, 100), plat::ColorRef(0, 100, 0),
                 plat::ColorRef(100, 0, 0), 0);
  EXPECT_EQ(layer.Row(50)[150], plat::PixelRGB(100, 0, 0));
  EXPECT_EQ(layer.Row(50)[165], plat::PixelRGB(0, 100, 0));
  EXPECT_EQ(layer.Row(50)[185], plat::PixelRGB(0, 0, 100));
  EXPECT_EQ(layer.Row(2)[102], 0u);

  // One unit of blue on the screen shows whether drawing keeps what is underneath.
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, plat::PixelRGB(0, 0, 1));
  DrawScaledRing(Gfx.BackBuffer, layer, 100, 0, 300, 200, 50, plat::SRCPAINT);
  EXPECT_EQ(Gfx.BackBuffer.Row(200)[300], plat::PixelRGB(100, 0, 1));
  EXPECT_EQ(Gfx.BackBuffer.Row(200)[274], plat::PixelRGB(0, 0, 1));  // outside the 50x50 box
  // At half size, 18 pixels from the centre stand for 36 in the sprite, inside the blue ring. 100
  // combined with the 1 below gives 101.
  EXPECT_EQ(Gfx.BackBuffer.Row(200)[282], plat::PixelRGB(0, 0, 101));

  Flash(Gfx.LayerA, plat::ColorRef(0x10, 0x20, 0x30));
  EXPECT_EQ(Gfx.BackBuffer.Row(0)[0], plat::PixelRGB(0x10, 0x20, 0x31));
  EXPECT_EQ(backend().presents().size(), 1u);
}

TEST_F(SceneFrameTest, RadialDiscsTakeTheColourOfTheStepBeforeAndCapEveryChannel) {
  plat::Bitmap layer(200, 200);
  // Red passes 255 from i = 86 on and green is 300 throughout, so both test the cap while blue
  // still reveals which step was used.
  DrawRadialDiscs(layer, [](int i) { return DiscColour{3 * i, 300, i}; });
  EXPECT_EQ(layer.Row(100)[100], plat::PixelRGB(255, 255, 98));  // disc radius 1: colour(98)
  EXPECT_EQ(layer.Row(100)[0], 0u);                             // the first disc is black
  EXPECT_EQ(layer.Row(100)[1], plat::PixelRGB(0, 255, 0));      // disc radius 99: colour(0)
  EXPECT_EQ(layer.Row(100)[2], plat::PixelRGB(3, 255, 1));
}

TEST_F(SceneFrameTest, TheDomeGlowIsRoundAboveAndFlatBelow) {
  plat::Bitmap round(600, 440), flat(600, 440), dome(600, 440);
  DrawGlow(round, 1, 1, 1);
  DrawFlatGlow(flat, 1, 1, 1);
  DrawDomeGlow(dome, 1, 1, 1);
  EXPECT_EQ(dome.Row(20)[100], round.Row(20)[100]);
  EXPECT_EQ(dome.Row(170)[100], flat.Row(170)[100]);
  // Without this difference the comparison with the flat glow in row 170 would prove nothing.
  EXPECT_NE(round.Row(170)[100], flat.Row(170)[100]);
}

}  // namespace
