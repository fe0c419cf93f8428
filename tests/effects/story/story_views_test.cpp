/*
 * Plays story views through the dispatcher on a freshly painted screen and checks how many screens
 * are presented, how much virtual time passes and which pixels remain. Scenario variables are set
 * and captures scheduled before Play, since the scene has run to its end when Play returns. What a
 * view leaves in the back buffer, the field bitmaps or the tile sheet is read afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "data/scenario_vars.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;

uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

class StoryViewsTest : public k3test::ScreenSceneTest {
 protected:
  // Repainting first keeps a picture left by the previous case from counting as this one's result.
  // The returned time is virtual and includes the holds.
  int Play(Effect effect) {
    Paint(kScreen);
    const uint32_t start = now();
    PlayEffect(effect);
    return plat::MsDiff(now(), start);
  }
};

TEST_F(StoryViewsTest, EachViewRunsItsFramesAndAllButTheVoyageStayOnTheScreen) {
  struct Case {
    Effect effect;
    int presents;  // the dispatcher's last one among them
    int ms;
    bool lasting;
  };
  const int fade_in = 6 * 3 * 80;
  // The dispatcher's present adds a screen but no time: the zoom shows 6 + 55 + 1 = 62 screens in
  // 480 + 500 + 2475 = 3455 ms.
  const Case cases[] = {
      {Effect::FieldMapZoom, 6 + 55 + 1, 6 * 80 + 500 + 55 * 45, true},
      {Effect::SunGlowRise, 17 + 1, 17 * 90, true},
      {Effect::SeaHorizonView, 22 + 30 + 1, 22 * 45 + 2000 + 30 * 160, true},
      {Effect::ShipVoyage, 37 + 1, 37 * 80, false},
      {Effect::SlideAwayPictureLow007, 87 + 1, 87 * 80, true},
      {Effect::DissolveInFieldSprite, 8 + 1 + 1, 8 * 1000, true},
      {Effect::RevealEventPicture, 1 + 6 + 46 + 1, fade_in + 2000 + 46 * 110 + 2000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    EXPECT_EQ(Play(c.effect), c.ms);
    EXPECT_EQ(int(backend().presents().size()), c.presents);
    EXPECT_EQ(AllPixelsAre(Gfx.BackBuffer, kScreen), !c.lasting);
  }
}

TEST_F(StoryViewsTest, TheZoomOfAnUnknownViewShowsABoxInTheCornerThenOnlyTheBlueGradient) {
  Game.ScenarioVars[362] = 7;
  plat::Bitmap box;
  CaptureAt(40, box);
  Play(Effect::FieldMapZoom);
  // An empty bitmap would mean the capture never ran, and the row reads below would go out of
  // bounds.
  ASSERT_EQ(box.Width(), kScreenWidth);
  EXPECT_EQ(box.Row(0)[0], Pixel(255, 255, 255));
  EXPECT_EQ(box.Row(0)[1], kScreen);
  EXPECT_EQ(Gfx.BackBuffer.Row(0)[300], Pixel(0, 0, 255)) << "blue at the top";
  // The low byte is blue; equal values at two columns show that the gradient changes only from row
  // to row.
  EXPECT_EQ(Gfx.BackBuffer.Row(439)[300] & 0xFF, Gfx.BackBuffer.Row(439)[10] & 0xFF);
  EXPECT_LT(int(Gfx.BackBuffer.Row(439)[300] & 0xFF), 8) << "fading to black below";
  EXPECT_EQ(Gfx.BackBuffer.Row(200)[100], Gfx.BackBuffer.Row(200)[500]) << "no map over it";
}

TEST_F(StoryViewsTest, TheEventPictureHoldsShorterWithTheQuickFade) {
  struct Case {
    int quick;
    int holds;
  };
  for (const Case c : {Case{0, 2000 + 2000}, Case{1, 1500 + 1000}, Case{3, 1500 + 1000}}) {
    SCOPED_TRACE(c.quick);
    Game.ScenarioVars[sv::FastFadeIn] = c.quick;
    // The -1 turns the length check off for a value of 1. With 3 the fade keeps its 1440 ms and
    // only the holds shrink: 1440 + 5060 + 2500 = 9000 ms, against 10500 ms for 0.
    const int fade = c.quick == 1 ? -1 : 6 * 3 * 80;  // the quick fade's own length is its business
    const int ms = Play(Effect::RevealEventPicture);
    if (fade >= 0) EXPECT_EQ(ms, fade + 46 * 110 + c.holds);
    // The picture becomes the ground that later drawing restores from.
    EXPECT_TRUE(SameRegion(Gfx.FieldBackdrop, Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight));
    EXPECT_TRUE(SameRegion(Gfx.FieldFrame, Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight));
    EXPECT_TRUE(SameRegion(Gfx.UnitsFrame, Gfx.BackBuffer, 0, 0, 520, 300));
  }
}

TEST_F(StoryViewsTest, TheDissolveHoldsAfterEveryStepUnlessWaitsAreSkipped) {
  Game.ScenarioVars[sv::SkipWaits] = 1;
  EXPECT_EQ(Play(Effect::DissolveInFieldSprite), 0);
  Game.ScenarioVars[sv::SkipWaits] = 0;
  EXPECT_EQ(Play(Effect::DissolveInFieldSprite), 8000);
}

TEST_F(StoryViewsTest, TheSunIsLeftInTheTileSheetBelowItsSky) {
  Gfx.TileSheet.Resize(kScreenWidth, kScreenHeight);
  // The marker colour tells rows the scene wrote from rows it left alone.
  plat::FillPixels(Gfx.TileSheet, 0, 0, kScreenWidth, kScreenHeight, Pixel(9, 9, 9));
  Play(Effect::SunGlowRise);
  EXPECT_EQ(Gfx.TileSheet.Row(199)[300], Pixel(9, 9, 9)) << "the sky rows stay";
  EXPECT_EQ(Gfx.TileSheet.Row(300)[10], Pixel(0, 0, 0));
  // The sampled point is the centre of that square: 220 + 180 = 400 and 200 + 180 = 380.
  EXPECT_GT(int(Gfx.TileSheet.Row(380)[400] & 0xFF), 200) << "the sun's core, at 360x360 from (220, 200)";
}

}  // namespace
