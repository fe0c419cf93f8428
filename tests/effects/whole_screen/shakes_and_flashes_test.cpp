/*
 * Checks shakes, flashes and wipes by the hashes of the presented frames and by the back buffer
 * they leave behind. The two shakes are called directly, the other scenes through PlayEffect. What
 * matters is the state afterwards: the shakes, the quick flash and the empty scene end with the
 * back buffer as it was, while the ring, the glow sweep, the curtain and the centre line leave
 * their result on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/random.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/effect_table.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;
constexpr uint32_t kWhite = 0x00FFFFFF;

class ShakesAndFlashesTest : public k3test::ScreenSceneTest {};

TEST_F(ShakesAndFlashesTest, ShakesPresentShiftedCopiesAndLeaveTheBackBufferAlone) {
  struct Case {
    void (*scene)();
    int frames;
  };
  // A screen with a marked column, so that the shifted copies differ.
  for (const Case c : {Case{ShakeScreenLong, 28}, Case{ShakeScreenShort, 12}}) {
    Paint(kScreen);
    plat::FillPixels(Gfx.BackBuffer, 300, 0, 1, kScreenHeight, kWhite);
    const plat::Bitmap before = Gfx.BackBuffer;
    // The shakes run here without PlayEffect, so the test itself gives the work bitmap the
    // screen's size first.
    Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
    const uint32_t start = now();
    c.scene();
    EXPECT_EQ(plat::HashPixels(Gfx.BackBuffer.View()), plat::HashPixels(before.View()));
    const auto& presents = backend().presents();
    // 28 and 12 frames are seven and three full rounds of four, which the loop below takes one
    // round at a time.
    ASSERT_EQ(int(presents.size()), c.frames);
    // Right, still, left, still: the still frames agree, the shifted ones differ.
    for (size_t i = 0; i + 4 <= presents.size(); i += 4) {
      EXPECT_EQ(presents[i + 1].hash, presents[i + 3].hash);
      EXPECT_NE(presents[i].hash, presents[i + 1].hash);
      EXPECT_NE(presents[i + 2].hash, presents[i].hash);
    }
    EXPECT_EQ(plat::MsDiff(now(), start), c.frames * 45);
  }
}

TEST_F(ShakesAndFlashesTest, TheRingAndTheGlowSweepEndOnAWhiteScreenThatStays) {
  for (Effect effect : {Effect::WhiteRingOut, Effect::GlowSweepToWhite}) {
    SCOPED_TRACE(int(effect));
    // The ring leaves the screen white, so without a fresh coat the glow sweep would pass even if
    // it drew nothing.
    Paint(kScreen);
    PlayEffect(effect);
    EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kWhite));
    EXPECT_EQ(backend().presents().back().hash, HashOfScreen(kWhite));
  }
}

TEST_F(ShakesAndFlashesTest, TheGlowSweepComesInFromTheSideTheScriptNames) {
  struct Case {
    int side;
    int lit_x, dark_x;
  };
  // The first frame: the glow's edge is 200 px in from the side it enters by.
  for (const Case c : {Case{10, 100, 500}, Case{0, 500, 100}}) {
    SCOPED_TRACE(c.side);
    // On a black screen any light shows as a non-zero pixel. For side 10 the glow has come in from
    // the left to about column 200, for side 0 from the right to about 400.
    Paint(0);
    Game.Action.TargetSide = c.side;
    plat::Bitmap first;
    CaptureAt(40, first);
    PlayEffect(Effect::GlowSweepToWhite);
    ASSERT_EQ(first.Width(), kScreenWidth);
    EXPECT_NE(first.Row(220)[c.lit_x], 0u);
    EXPECT_EQ(first.Row(220)[c.dark_x], 0u);
  }
}

TEST_F(ShakesAndFlashesTest, TheCurtainTurnsTheScreenAzureWhereItsStreaksRun) {
  // Every streak starting at the strip's left edge: the strips cover the
  // whole width, each pixel gains the complement of orange and keeps it.
  RandomOverride = [](int) { return 0; };
  PlayEffect(Effect::FlameCurtainWipe);
  // Or-ing 0x007FFF into 0x203040 gives 0x207FFF. Or-ing it in again changes nothing, so streaks
  // may cross a pixel more than once.
  EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen | plat::PixelRGB(0, 127, 255)));
}

TEST_F(ShakesAndFlashesTest, TheQuickFlashBrightensWithoutRestoringAndIsThenUndone) {
  PlayEffect(Effect::FlashWhiteQuick);
  const auto& presents = backend().presents();
  ASSERT_EQ(presents.size(), 4u);
  const uint32_t grey127 = plat::PixelRGB(127, 127, 127), grey254 = plat::PixelRGB(254, 254, 254);
  EXPECT_EQ(presents[1].hash, HashOfScreen(kScreen | grey127));
  // 0x203040 | 0x7F7F7F is 0x7F7F7F, and 0xFEFEFE on top of that makes full white. Had the screen
  // been restored in between, the result would be 0xFEFEFE, so the hash tells the two apart.
  EXPECT_EQ(presents[2].hash, HashOfScreen(kScreen | grey127 | grey254));
  EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen)) << "not a lasting scene";
}

TEST_F(ShakesAndFlashesTest, TheCentreLineGrowsToTheWholeHeightHoldsAndStays) {
  const uint32_t start = now();
  PlayEffect(Effect::CentreLineSplit);
  EXPECT_GE(plat::MsDiff(now(), start), 16 * 80 + 1000);
  for (int y : {0, 220, kScreenHeight - 1}) EXPECT_EQ(Gfx.BackBuffer.Row(y)[300], kWhite) << y;
  // The column next to the line keeps the painted colour, so the line has grown in height and not
  // to the left.
  EXPECT_EQ(Gfx.BackBuffer.Row(220)[299], kScreen);
}

TEST_F(ShakesAndFlashesTest, TheEmptySceneLeavesTheScreenAsItWas) {
  PlayEffect(Effect::EmptyScene153);
  // The single present is the dispatcher's last one; the scene adds none.
  ASSERT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(backend().presents()[0].hash, HashOfScreen(kScreen));
  EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen));
}

}  // namespace
