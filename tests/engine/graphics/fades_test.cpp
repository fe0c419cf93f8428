/*
 * Runs the screen fades on the headless backend and checks when each frame is presented and what
 * it shows. Most pictures are one flat grey, so a single level describes a frame and FrameHash can
 * rebuild the expected form for comparison by hash. Where real content matters, noise is faded and
 * the back buffer compared afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

using k3pix::Filled;
using k3pix::Noise;
using k3pix::SamePixels;

struct Step {
  int time;   // ms after the fade began
  int level;  // the grey level of the game area in that present
};

class FadeTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
  // The form as it must look with the game area a flat grey.
  static uint64_t FrameHash(int level) {
    // The form is 27 rows taller than the game area. Those rows stay black and are part of the
    // hash, so a fade that touched them would fail.
    plat::Bitmap form(600, 467);
    plat::FillPixels(form, 0, 0, 600, 440, plat::PixelRGB(level, level, level));
    return plat::HashPixels(form.View());
  }
  void ExpectSteps(const std::vector<Step>& steps) {
    const auto& presents = backend().presents();
    // Stops here on a wrong count, so the loop cannot index past the end of either list.
    ASSERT_EQ(presents.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      // Times run from the start of the test, not from the previous present, so this suits only
      // the first fade in a test.
      EXPECT_EQ(plat::MsDiff(presents[i].time, start_time_), steps[i].time) << "step " << i;
      EXPECT_EQ(presents[i].hash, FrameHash(steps[i].level)) << "step " << i << " level " << steps[i].level;
    }
  }
};

TEST_F(FadeTest, FadeInFromBlackShowsSixStepsOf240AndEndsOnThePicture) {
  const plat::Bitmap picture = Filled(600, 440, plat::PixelRGB(200, 200, 200));
  FadeInBitmap(picture, 0);
  ExpectSteps({{0, 9}, {240, 72}, {480, 120}, {720, 152}, {960, 184}, {1200, 200}});
  // The last picture is held for a step too: 6 * 240 = 1440, though the last present comes at
  // 1200.
  EXPECT_EQ(elapsed(), 1440);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, picture));
}

TEST_F(FadeTest, FadeInFromWhiteAndFromAnythingElse) {
  const plat::Bitmap picture = Filled(600, 440, plat::PixelRGB(10, 10, 10));
  FadeInBitmap(picture, 0xFFFFFF);
  ExpectSteps({{0, 249}, {240, 217}, {480, 185}, {720, 137}, {960, 74}, {1200, 10}});
  backend().ClearPresents();
  const int t0 = elapsed();
  FadeInBitmap(picture, 0x123456);
  ASSERT_EQ(backend().presents().size(), 6u);
  // A start colour other than black or white shows the finished picture in all six presents, with
  // unchanged timing.
  for (const auto& p : backend().presents()) EXPECT_EQ(p.hash, FrameHash(10));
  EXPECT_EQ(elapsed() - t0, 1440);
}

TEST_F(FadeTest, FadeInOfTheBackBufferItselfEndsOnThePicture) {
  Gfx.BackBuffer = Noise(600, 440, 5);
  // The fade reads and writes the same bitmap here, so the original must be copied first.
  const plat::Bitmap picture = Gfx.BackBuffer;
  FadeInBitmap(Gfx.BackBuffer, 0);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, picture));
  ASSERT_EQ(backend().presents().size(), 6u);
  EXPECT_NE(backend().presents()[0].hash, backend().presents()[5].hash);
}

TEST_F(FadeTest, Slot610SwitchesToTheFastFade) {
  Game.ScenarioVars[610] = 1;
  const plat::Bitmap picture = Filled(600, 440, plat::PixelRGB(200, 200, 200));
  FadeInBitmap(picture, 0);
  ExpectSteps({{800, 65}, {1070, 135}, {1340, 200}});
  // An 800 ms hold and three steps of 270.
  EXPECT_EQ(elapsed(), 1610);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, picture));
}

TEST_F(FadeTest, FastFadeFromWhiteShowsNoTransition) {
  const plat::Bitmap picture = Filled(600, 440, plat::PixelRGB(10, 10, 10));
  FadeInBitmapFast(picture, 0xFFFFFF);
  ExpectSteps({{800, 10}, {1070, 10}, {1340, 10}});
}

TEST_F(FadeTest, FadeOutToBlackFiveStepsOf205ThenBlack) {
  Gfx.BackBuffer = Filled(600, 440, plat::PixelRGB(200, 200, 200));
  FadeOutToBlack();
  // The fade-in's levels in reverse order, then pure black.
  ExpectSteps({{0, 184}, {205, 152}, {410, 120}, {615, 72}, {820, 9}, {1025, 0}});
}

TEST_F(FadeTest, FadeOutShortHoldsThenTwoStepsThenBlack) {
  Gfx.BackBuffer = Filled(600, 440, plat::PixelRGB(200, 200, 200));
  FadeOutShort();
  ExpectSteps({{800, 135}, {1085, 65}, {1370, 0}});
}

TEST_F(FadeTest, NothingIsShownOnceClosing) {
  Session.QuitRequested = 1;
  FadeOutToBlack();
  FadeInBitmap(Filled(600, 440, 0x808080), 0);
  EXPECT_TRUE(backend().presents().empty());
}

}  // namespace
