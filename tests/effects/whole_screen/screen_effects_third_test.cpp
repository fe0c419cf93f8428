/*
 * Plays a second group of whole-screen effects with the random draws pinned, and checks their
 * presents, virtual time and chosen pixels, as well as how fast they return when the game is quit.
 * PinDraws answers a draw by its range alone, so the expected pictures do not depend on the order
 * in which a scene draws. Captures are scheduled before PlayEffect, which runs the clock until the
 * scene is over. Unless a test says otherwise, the action targets side 10.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/effect_table.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "platform/application.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;
constexpr uint32_t kWhite = 0x00FFFFFF;

uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

class ScreenEffectsThirdTest : public k3test::ScreenSceneTest {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    Game.Action.TargetSide = 10;
  }
  // Every draw answered by its range: `answer(n)` for a draw of 0..n-1.
  void PinDraws(std::function<int(int n)> answer) { RandomOverride = std::move(answer); }
  static int Lowest(int) { return 0; }
  // A draw of range n yields 0..n-1, so this is the top of the range.
  static int Highest(int n) { return n - 1; }
};

TEST_F(ScreenEffectsThirdTest, EverySceneRunsItsFramesAndHoldsThenTheScreenComesBack) {
  struct Case {
    Effect effect;
    int presents;  // the scene's and the dispatcher's last one
    int ms;
  };
  // The last present in each sum is the dispatcher's and takes no time of its own. Mystery Burst
  // makes 10 + 1 + 9 + 1 + 1 = 22 presents in 1300 + 800 + 720 + 80 + 700 = 3600 ms.
  const Case cases[] = {
      // The nearest, slowest bar needs 22 frames to pass the left edge, then
      // bursts for 11.
      {Effect::MeteorSword, 32 + 1, 32 * 90 + 800},
      {Effect::MysteryBurst, 10 + 1 + 9 + 1 + 1, 10 * 130 + 800 + 9 * 80 + 80 + 700},
      {Effect::RedHazeSweep, 48 + 1, 48 * 80},
      {Effect::VerticalShake, 8 + 1, 8 * 45},
      // Each blast grows to radius 25 and its beam narrows from 50 to 25.
      {Effect::AirRaid, 6 * 4 + 8 + 1, (6 * 4 + 8) * 80 + 1000},
      {Effect::Whirlwind, 45 + 1, 45 * 80},
      {Effect::YellowBand, 12 + 1, 12 * 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    PinDraws(Lowest);
    ExpectPlaysAndGivesTheScreenBack(c.effect, c.presents, c.ms);
  }
}

TEST_F(ScreenEffectsThirdTest, AQuitDuringTheSceneReturnsAtOnce) {
  for (Effect effect : {Effect::MeteorSword, Effect::MysteryBurst, Effect::RedHazeSweep, Effect::VerticalShake,
                        Effect::AirRaid, Effect::Whirlwind, Effect::YellowBand, Effect::MeteorShower,
                        Effect::CometSweep}) {
    SCOPED_TRACE(int(effect));
    Session.QuitRequested = 0;  // the game of the last case closed
    plat::App().Reset();
    Paint(kScreen);
    const uint32_t start = now();
    backend().ScheduleAction(start + 100, [] { Session.QuitRequested = 1; });
    PlayEffect(effect);
    // Leaves room for one whole frame after the quit, the longest being Mystery Burst's 130 ms. At
    // 45 ms a frame, presents at 0, 45 and 90 come before the quit, which the limit of five allows
    // for.
    EXPECT_LE(plat::MsDiff(now(), start), 100 + 130) << "no frame or hold after the one the quit fell in";
    EXPECT_LE(backend().presents().size(), 5u);
  }
  // Session is global, so a quit left set would reach whatever runs next.
  Session.QuitRequested = 0;
}

TEST_F(ScreenEffectsThirdTest, TheMeteorSwordEndsOnceItsBarsHaveFlownPastAndBurst) {
  struct Case {
    const char* what;
    std::function<int(int)> draws;
    int frames;
  };
  const Case cases[] = {
      {"near and slow: 22 frames to the edge", Lowest, 22 + 10},
      {"far and fast: 14 frames", Highest, 14 + 10},
      // 600 + 45 + 699 to the right of the screen, at the slowest speed.
      {"every bar far right and slow: 42 frames", [](int n) { return n == 700 || n == 6 ? n - 1 : 0; }, 42 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinDraws(c.draws);
    ExpectPlaysAndGivesTheScreenBack(Effect::MeteorSword, c.frames + 1, c.frames * 90 + 800);
  }
}

TEST_F(ScreenEffectsThirdTest, AMeteorSwordBarBurstsAtItsImpactPointOncePastTheEdge) {
  // Every bar on row 0 with its impact at x 0: the bursts swell round (50, 10).
  PinDraws(Lowest);
  plat::Bitmap flying, bursting, fading;
  // With 22 frames of flight, frame 20 still shows the bar, 26 falls in the middle of the bursting
  // and 31 is the last of the 32 frames.
  CaptureAt(20 * 90 + 30, flying);
  CaptureAt(26 * 90 + 30, bursting);
  CaptureAt(31 * 90 + 30, fading);
  PlayEffect(Effect::MeteorSword);
  ASSERT_EQ(fading.Width(), kScreenWidth);
  EXPECT_NE(flying.Row(10)[50], kScreen) << "the bar on its row";
  // The bar alone leaves this pixel untouched, so the later change here, 50 px below the centre of
  // the bursts, comes from a burst.
  EXPECT_EQ(flying.Row(60)[50], kScreen);
  EXPECT_NE(bursting.Row(60)[50], kScreen) << "the largest burst";
  EXPECT_EQ(fading.Row(60)[50], kScreen) << "the smallest burst again";
  EXPECT_NE(fading.Row(10)[50], kScreen);
}

TEST_F(ScreenEffectsThirdTest, TheMysteryBurstKeepsThePictureOnlyOnItsRaysThenInverts) {
  // All 50 rays run from the middle to the top-left corner.
  PinDraws(Lowest);
  plat::Bitmap rays, inverted;
  CaptureAt(9 * 130 + 30, rays);
  CaptureAt(10 * 130 + 800 + 30, inverted);
  PlayEffect(Effect::MysteryBurst);
  ASSERT_EQ(inverted.Width(), kScreenWidth);
  // (30, 22) lies on the line from the middle (300, 220) to (0, 0). Inverting turns 0x203040 into
  // 0xDFCFBF and the black around the rays into white.
  EXPECT_EQ(rays.Row(22)[30], kScreen) << "on the ray";
  EXPECT_EQ(rays.Row(420)[580], 0u) << "off the rays and the glow";
  EXPECT_EQ(inverted.Row(22)[30], kScreen ^ kWhite);
  EXPECT_EQ(inverted.Row(420)[580], kWhite);
}

TEST_F(ScreenEffectsThirdTest, TheRedScanLinesCoverTheScreenEvenAtTheirHighestJolt) {
  // Every jolt 18 px up; every scan line (0, 128, 128), red through MERGEPAINT.
  PinDraws(Highest);
  plat::Bitmap frame;
  CaptureAt(30, frame);
  PlayEffect(Effect::RedHazeSweep);
  ASSERT_EQ(frame.Width(), kScreenWidth);
  // MERGEPAINT ors the inverted source into the screen: (0, 128, 128) becomes (255, 127, 127),
  // which turns 0x203040 into 0xFF7F7F.
  const uint32_t line = kScreen | Pixel(255, 127, 127);
  EXPECT_EQ(frame.Row(0)[0], line) << "layer row 18";
  EXPECT_EQ(frame.Row(1)[300], kScreen);
  // Screen row y shows layer row y + 18, so the bottom row 439 needs layer row 457, still inside
  // the 460.
  EXPECT_EQ(frame.Row(438)[599], line) << "layer row 456, near the bottom of its 460";
  EXPECT_EQ(frame.Row(439)[0], kScreen);
}

TEST_F(ScreenEffectsThirdTest, TheVerticalShakeShowsCopiesFivePixelsApartAndKeepsTheBackBuffer) {
  Paint(kScreen);
  plat::FillPixels(Gfx.BackBuffer, 0, 200, kScreenWidth, 1, kWhite);
  const plat::Bitmap before = Gfx.BackBuffer;
  plat::Bitmap first, third;
  // The shake leaves the back buffer alone, so the shifted picture is taken from the form's frame:
  // 20 ms falls in the first 45 ms frame, 110 ms in the third.
  backend().ScheduleAction(now() + 20, [&first] { first = Gfx.FormFrame; });
  backend().ScheduleAction(now() + 110, [&third] { third = Gfx.FormFrame; });
  // Called directly, without the dispatcher's last present, hence 8 presents here and 9 through
  // PlayEffect.
  PlayVerticalShake();
  EXPECT_EQ(plat::HashPixels(Gfx.BackBuffer.View()), plat::HashPixels(before.View()));
  EXPECT_EQ(backend().presents().size(), 8u);
  // The form frame holds the screen at an offset, so the marked row 200 belongs at oy + 200; the
  // shake moves it to 205 and later to 195.
  const int x = Gfx.ScreenOriginX + 100, oy = Gfx.ScreenOriginY;
  ASSERT_GT(first.Height(), oy + 205);
  EXPECT_EQ(first.Row(oy + 205)[x], kWhite) << "moved down";
  EXPECT_NE(first.Row(oy + 200)[x], kWhite);
  EXPECT_EQ(third.Row(oy + 195)[x], kWhite) << "moved up";
  EXPECT_NE(third.Row(oy + 200)[x], kWhite);
}

TEST_F(ScreenEffectsThirdTest, TheAirRaidBlastGrowsToItsLimitThenShootsANarrowingBeam) {
  struct Case {
    std::function<int(int)> draws;
    int frames_per_bolt;
  };
  // A bolt takes 4 or 6 frames, so six bolts and the 8 further frames make 32 or 44.
  for (const Case& c : {Case{Lowest, 2 + 2}, Case{Highest, 3 + 3}}) {
    SCOPED_TRACE(c.frames_per_bolt);
    PinDraws(c.draws);
    ExpectPlaysAndGivesTheScreenBack(Effect::AirRaid, 6 * c.frames_per_bolt + 8 + 1,
                                     (6 * c.frames_per_bolt + 8) * 80 + 1000);
  }
  // From (280, 120) towards (600, 370); the blast is gone once the beam flies.
  PinDraws(Lowest);
  Paint(kScreen);
  plat::Bitmap blast, beam;
  CaptureAt(80 + 30, blast);
  CaptureAt(2 * 80 + 30, beam);
  PlayEffect(Effect::AirRaid);
  ASSERT_EQ(beam.Width(), kScreenWidth);
  const uint32_t red = kScreen | Pixel(255, 0, 0);
  EXPECT_EQ(blast.Row(120)[300], red);
  EXPECT_EQ(blast.Row(245)[440], kScreen);
  // (440, 245) is halfway from (280, 120) to (600, 370) and far outside the blast's radius of 25,
  // so it turns red with the beam and not before.
  EXPECT_EQ(beam.Row(245)[440], red);
  EXPECT_EQ(beam.Row(300)[300], kScreen);
}

TEST_F(ScreenEffectsThirdTest, TheWhirlwindRunsAwayFromTheCasterAndWrapsItsStreaks) {
  // Over the painted screen, 0x203040, the ground tint gives 0x2030DD and a streak 0x20BBFF.
  const uint32_t ground = kScreen | Pixel(0, 0, 157);
  const uint32_t streak = kScreen | Pixel(0, 187, 255);
  // Every streak at (0, 0), 11 columns long; 50 px of scroll in frame 1.
  struct Case {
    int side;
    int x;
  };
  // Scrolled left by 50, a streak from column 0 wraps round to 550; scrolled right, it starts at
  // 50. Both samples lie 5 columns into it.
  for (const Case c : {Case{10, 555}, Case{0, 55}}) {
    SCOPED_TRACE(c.side);
    Game.Action.TargetSide = c.side;
    PinDraws(Lowest);
    Paint(kScreen);
    plat::Bitmap frame;
    CaptureAt(80 + 30, frame);
    PlayEffect(Effect::Whirlwind);
    ASSERT_EQ(frame.Width(), kScreenWidth);
    EXPECT_EQ(frame.Row(1)[c.x], streak);
    EXPECT_EQ(frame.Row(2)[c.x], ground);
    EXPECT_EQ(frame.Row(1)[300], ground);
  }
  // A streak from x 599, 11 long, goes on from the left edge to column 19.
  PinDraws([](int n) { return n == 600 ? 599 : 0; });
  Paint(kScreen);
  plat::Bitmap first;
  CaptureAt(30, first);
  PlayEffect(Effect::Whirlwind);
  ASSERT_EQ(first.Width(), kScreenWidth);
  EXPECT_EQ(first.Row(0)[599], streak);
  EXPECT_EQ(first.Row(0)[19], streak);
  EXPECT_EQ(first.Row(0)[20], ground);
}

TEST_F(ScreenEffectsThirdTest, TheYellowBandFollowsSlotZeroWhateverTheTarget) {
  // The two slots are far apart, so the rows tell which one is followed: the band is centred 20 px
  // below slot 0, around row 220, where slot 10 would give row 60.
  Battle.SlotY[0] = 200;
  Battle.SlotY[10] = 40;
  Game.Action.TargetSlot = 10;
  plat::Bitmap widest, narrowest;
  CaptureAt(5 * 80 + 30, widest);
  CaptureAt(11 * 80 + 30, narrowest);
  PlayEffect(Effect::YellowBand);
  ASSERT_EQ(narrowest.Width(), kScreenWidth);
  const uint32_t yellow = kScreen | Pixel(200, 200, 0);
  struct Row {
    const plat::Bitmap* frame;
    int y;
    uint32_t pixel;
  };
  // 100 rows from 170 at the widest, 20 rows from 210 at the narrowest.
  for (const Row r : {Row{&widest, 169, kScreen}, Row{&widest, 170, yellow}, Row{&widest, 269, yellow},
                      Row{&widest, 270, kScreen}, Row{&narrowest, 209, kScreen}, Row{&narrowest, 210, yellow},
                      Row{&narrowest, 229, yellow}, Row{&narrowest, 230, kScreen}}) {
    SCOPED_TRACE(r.y);
    EXPECT_EQ(r.frame->Row(r.y)[300], r.pixel);
  }
}

}  // namespace
