/*
 * Plays whole-screen effects to their end through PlayEffect on a headless backend with a virtual
 * clock, then checks the number of presents, the time taken and the colour of chosen pixels.
 * PlayEffect returns once the scene is over, so a look into its middle has to be scheduled with
 * CaptureAt beforehand; the extra 30 ms lands between two 80 ms frames. RandomOverride fixes the
 * draws where a pixel or a scene's length depends on them, and the fixture frees them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

#include "data/random.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/effect_table.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;

// Channels must lie in 0..255, as the casts would wrap anything larger. Blue ends up in the low
// byte, which the & 0xFF checks below rely on.
uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

class ScreenEffectsSecondTest : public k3test::ScreenSceneTest {};

TEST_F(ScreenEffectsSecondTest, EverySceneRunsItsFramesAndHoldsThenTheScreenComesBack) {
  struct Case {
    Effect effect;
    int presents;  // the scene's and the dispatcher's last one
    int ms;
  };
  // Presents and times are sums over the scene's phases. For the flame pillar, 98 is 4 * 9 + 15 +
  // 11 + 18 + 18, so it lasts 156 * 80 + 2000 = 14480 ms; the four extra presents add no 80 ms
  // frame.
  const Case cases[] = {
      {Effect::IceCrystalStorm, 1 + 30 + 2 + 30 + 2 + 1, 500 + 30 * 65 + 60 + 30 * 65 + 60 + 500},
      {Effect::FireballRise, 1 + 17 + 24 + 1, 400 + 17 * 80 + 24 * 80 + 800},
      {Effect::FlamePillarCannon, 21 + 4 * 9 + (15 + 11 + 18 + 18) + 4 + 37 + 1, (21 + 98 + 37) * 80 + 2000},
      {Effect::GreatDisintegrate, 32, 31 * 80 + 1000},
      {Effect::NuclearHorizon, 1 + 5 + 1 + 62 + 1, 5 * 80 + 80 + 62 * 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    ExpectPlaysAndGivesTheScreenBack(c.effect, c.presents, c.ms);
  }
}

TEST_F(ScreenEffectsSecondTest, TheStormAndTheFireballFirstKeepOneChannelOfTheScreen) {
  struct Case {
    Effect effect;
    uint32_t channel;
  };
  for (const Case c : {Case{Effect::IceCrystalStorm, Pixel(0, 0, 255)}, Case{Effect::FireballRise, Pixel(255, 0, 0)}}) {
    SCOPED_TRACE(int(c.effect));
    Paint(kScreen);
    plat::Bitmap tinted;
    // 100 ms falls inside the opening hold, 500 ms for the storm and 400 ms for the fireball. Of
    // 0x203040 the masks leave 0x000040 and 0x200000.
    CaptureAt(100, tinted);
    PlayEffect(c.effect);
    ASSERT_EQ(tinted.Width(), kScreenWidth);
    EXPECT_TRUE(AllPixelsAre(tinted, kScreen & c.channel));
  }
}

TEST_F(ScreenEffectsSecondTest, EachFireballBurstStaysWhileTheNextGrows) {
  plat::Bitmap second_burst;
  // 1070 ms is the 400 ms hold, eight frames of 80 ms and 30 ms into the next.
  CaptureAt(400 + 5 * 80 + 3 * 80 + 30, second_burst);
  PlayEffect(Effect::FireballRise);
  ASSERT_EQ(second_burst.Width(), kScreenWidth);
  const uint32_t tinted = kScreen & Pixel(255, 0, 0);
  EXPECT_EQ(second_burst.Row(370)[150], tinted | Pixel(255, 250, 250)) << "the first burst's white core";
  EXPECT_EQ(second_burst.Row(20)[200], tinted) << "the last burst has not come";
}

// The lambda keeps its own count of draws: the first three place the first dome (249 where the
// range is 250, otherwise 0), and each later draw gets its highest value.
TEST_F(ScreenEffectsSecondTest, TheDisintegrationDomesPileUpOverOneAnother) {
  // The first dome, the largest, at the top-left corner; all later ones at
  // the bottom-right.
  RandomOverride = [k = 0](int n) mutable { return k++ < 3 ? (n == 250 ? n - 1 : 0) : n - 1; };
  plat::Bitmap last;
  CaptureAt(30 * 80 + 30, last);
  PlayEffect(Effect::GreatDisintegrate);
  ASSERT_EQ(last.Width(), kScreenWidth);
  EXPECT_NE(last.Row(144)[144], kScreen) << "the first dome is still there";
  EXPECT_EQ(last.Row(300)[300], kScreen);
}

TEST_F(ScreenEffectsSecondTest, TheFlameBeamGrowsLeftFromThePillar) {
  constexpr int kBeamStart = (21 + 98) * 80;  // after the pillar and the four shots
  plat::Bitmap first, last;
  CaptureAt(kBeamStart + 30, first);
  // Frame 36 is the last of the beam's 37, so the same pixel is compared before and after the beam
  // has grown out to it.
  CaptureAt(kBeamStart + 36 * 80 + 30, last);
  PlayEffect(Effect::FlamePillarCannon);
  ASSERT_EQ(last.Width(), kScreenWidth);
  EXPECT_EQ(first.Row(290)[150], kScreen);
  EXPECT_NE(last.Row(290)[150], kScreen);
  EXPECT_EQ(last.Row(290)[150] & 0xFF, kScreen & 0xFF) << "red only, far out along the beam";
}

TEST_F(ScreenEffectsSecondTest, TheHorizonSkyBrightensInFiveStepsAsTheStreaksRise) {
  // Every streak at the right edge, so the sky at the top left shows only the
  // brightening.
  RandomOverride = [](int n) { return n == 600 ? n - 1 : 0; };
  struct Step {
    int frame;  // of the rising streaks
    uint32_t sky;
  };
  // Frames 43 and 44 pin down where the first step begins and 46 shows that it holds; 61 is the
  // last of the 62 streak frames.
  const Step steps[] = {
      {43, Pixel(0, 0, 0)},       {44, Pixel(0, 0, 31)},       {46, Pixel(0, 0, 31)},
      {48, Pixel(0, 31, 63)},     {52, Pixel(31, 63, 127)},    {56, Pixel(63, 127, 255)},
      {60, Pixel(127, 255, 255)}, {61, Pixel(127, 255, 255)},
  };
  plat::Bitmap frames[std::size(steps)];
  // The streaks start after 5 * 80 + 80 = 480 ms, so frame 43 is caught at 3950 ms. The scheduled
  // captures refer into the array, which therefore has to outlive PlayEffect.
  for (size_t n = 0; n < std::size(steps); ++n) CaptureAt(480 + 80 * steps[n].frame + 30, frames[n]);
  PlayEffect(Effect::NuclearHorizon);
  for (size_t n = 0; n < std::size(steps); ++n) {
    SCOPED_TRACE(steps[n].frame);
    ASSERT_EQ(frames[n].Width(), kScreenWidth);
    EXPECT_EQ(frames[n].Row(10)[10], steps[n].sky);
  }
}

TEST_F(ScreenEffectsSecondTest, TheMeteorShowerEndsOnceEveryMeteorHasBurstOnItsGround) {
  struct Case {
    const char* what;
    std::function<int(int)> draws;
    int frames;  // falling until past the ground line, then six of bursting
  };
  // A meteor falls until it is past its ground line: 25 px a frame cover 240 px in 10 frames, 49
  // cover 2438 in 50, and 40 take 56 frames from -2099 to row 141.
  const Case cases[] = {
      {"from -100 at 25 a frame past row 140", [](int) { return 0; }, 10 + 6},
      {"from -2099 at 49 a frame past row 339", [](int n) { return n - 1; }, 50 + 6},
      // Starting as high as that at the lowest speed, a meteor falls at 40.
      {"from -2099 at 40 a frame past row 140", [](int n) { return n == 2000 ? n - 1 : 0; }, 56 + 6},
  };
  Game.Action.TargetSide = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RandomOverride = c.draws;
    ExpectPlaysAndGivesTheScreenBack(Effect::MeteorShower, c.frames + 1, c.frames * 80);
  }
}

TEST_F(ScreenEffectsSecondTest, AMeteorFallsTowardsTheEnemiesAndBurstsRedOnItsGround) {
  // Every meteor from (300, -100), the largest size, 25 px a frame, bursting
  // below row 140 at (300 -+ 250, 150).
  RandomOverride = [](int) { return 0; };
  struct Case {
    int side;
    int impact_x;
  };
  // For side 10, ten steps of 25 px lead left from 300 to 50. For side 0 the impact at -1450 is
  // left of the screen, so the whole frame is compared instead of single pixels.
  for (const Case c : {Case{10, 50}, Case{0, -1700 + 250}}) {
    SCOPED_TRACE(c.side);
    Game.Action.TargetSide = c.side;
    Paint(kScreen);
    plat::Bitmap falling, burst;
    CaptureAt(5 * 80 + 30, falling);
    CaptureAt(11 * 80 + 30, burst);
    PlayEffect(Effect::MeteorShower);
    ASSERT_EQ(burst.Width(), kScreenWidth);
    if (c.side == 10) {
      EXPECT_NE(falling.Row(75)[225], kScreen) << "the ball at (175, 25)";
      EXPECT_EQ(burst.Row(200)[c.impact_x + 50], kScreen | Pixel(255, 0, 0));
      EXPECT_EQ(burst.Row(170)[c.impact_x + 50], kScreen) << "a flat splash";
    } else {
      EXPECT_TRUE(AllPixelsAre(burst, kScreen)) << "off the screen, unseen";
    }
  }
}

TEST_F(ScreenEffectsSecondTest, TheCometCrossesTheBattleOrTheRebuiltPlainGround) {
  struct Case {
    int picture_set;
    int presents;
    int ms;
  };
  Game.Action.TargetSide = 10;
  // Picture set 0 puts 56 frames of 45 ms ahead of the comet, so its first frame comes at 2565 ms
  // instead of 45.
  for (const Case c : {Case{1, 1 + 71 + 1, 45 + 71 * 80}, Case{0, 56 + 1 + 1 + 71 + 1, 56 * 45 + 45 + 71 * 80}}) {
    SCOPED_TRACE(c.picture_set);
    Pictures.PictureSet = c.picture_set;
    ExpectPlaysAndGivesTheScreenBack(Effect::CometSweep, c.presents, c.ms);
    Paint(kScreen);
    const int comet_start = c.picture_set == 0 ? 56 * 45 + 45 : 45;
    plat::Bitmap frame;
    CaptureAt(comet_start + 30 * 80 + 30, frame);
    PlayEffect(Effect::CometSweep);
    ASSERT_EQ(frame.Width(), kScreenWidth);
    // Both sides are truth values: the ground must stay as painted with picture set 1 and must
    // have changed with picture set 0.
    EXPECT_EQ(frame.Row(420)[300] == kScreen, c.picture_set != 0) << "the ground below the comet";
    // 30 frames in, the comet's first 600 columns stand at x -175: its head
    // near the left edge, its tail from the second layer on the right.
    EXPECT_EQ(frame.Row(179)[10] & 0xFF, 0xFFu) << "the white-blue head";
    EXPECT_GE(frame.Row(179)[450] & 0xFF, 150u) << "the blue tail";
  }
  Pictures.PictureSet = 0;
}

}  // namespace
