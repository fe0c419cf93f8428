/*
 * Checks whole-screen effects by their presents, virtual length and pixels, in two ways.
 * PlayEffect runs a scene through the dispatcher, which adds a last present and normally puts the
 * screen back, so drawing in progress has to be captured by a scheduled copy. Calling a scene
 * function directly leaves its final drawing in the back buffer to be read afterwards. Where a
 * scene draws random numbers that matter to the result, they are pinned before it starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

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

// Channels must lie in 0..255: the casts wrap, so 256 would turn into 0.
uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

class ScreenEffectsFirstTest : public k3test::ScreenSceneTest {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    // Tests that call a scene function directly bypass the dispatcher, so the bitmap has to get
    // its size here.
    Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);  // as the dispatcher sizes it
  }
  // The draws answered by their range: `answer(n)` for a draw of 0..n-1.
  void PinDraws(std::function<int(int n)> answer) { RandomOverride = std::move(answer); }
  // Both end rows are included, so 0 and 89 test ninety rows.
  static bool RowsAre(const plat::Bitmap& b, int y0, int y1, uint32_t pixel) {
    for (int y = y0; y <= y1; ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.Row(y)[x] != pixel) return false;
    return true;
  }
};

TEST_F(ScreenEffectsFirstTest, EverySceneRunsItsFramesAndHoldsThenTheScreenComesBack) {
  struct Case {
    Effect effect;
    int side;
    int presents;  // the scene's and the dispatcher's last one
    int ms;
  };
  // The empty scene gives the baseline: one present, the dispatcher's own, and no time. The glow
  // rise, for example, lasts 400 + 1360 + 1200 = 2960 ms.
  const Case cases[] = {
      {Effect::FrostStreakSweep, 10, 20, 19 * 65},
      {Effect::GroundRingFlashShield, 10, 13, 11 * 80 + 600 + 400},
      {Effect::GroundRingFlashStrength, 0, 13, 11 * 80 + 600 + 400},
      {Effect::NuclearGlowRise, 10, 24, 5 * 80 + 17 * 80 + 1200},
      {Effect::AbnormalWhiteout, 10, 72, 70 * 80 + 400 + 800},
      {Effect::BlueFlash, 10, 4, 3 * 160},
      {Effect::RedFlash, 10, 4, 3 * 160},
      {Effect::YellowFlash, 10, 4, 3 * 160},
      {Effect::ShadowFlare, 10, 85, 84 * 90 + 400},
      {Effect::HorizontalShake, 10, 29, 28 * 45},
      {Effect::FireSweep, 0, 26, 25 * 80 + 500},
      {Effect::EmptyScene55, 10, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    Game.Action.TargetSide = c.side;
    ExpectPlaysAndGivesTheScreenBack(c.effect, c.presents, c.ms);
  }
}

TEST_F(ScreenEffectsFirstTest, TheColourFlashesAccumulateUntilTheirChannelsAreFullyLit) {
  struct Case {
    void (*scene)();
    uint32_t lit;
  };
  // The scenes run without the dispatcher, hence three presents here against four in the table of
  // the test above, and the lit screen is still there to inspect.
  for (const Case c : {Case{PlayBlueFlash, Pixel(0, 0, 255)}, Case{PlayRedFlash, Pixel(255, 0, 0)},
                       Case{PlayYellowFlash, Pixel(255, 255, 0)}}) {
    Paint(kScreen);
    c.scene();
    // Restoring between the steps would end at 254, not 255.
    EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen | c.lit));
    ASSERT_EQ(backend().presents().size(), 3u);
    // The third step must still add light; a flash already full after the second would show the
    // same screen twice.
    EXPECT_NE(backend().presents()[1].hash, backend().presents()[2].hash);
  }
}

TEST_F(ScreenEffectsFirstTest, TheWhiteoutEndsAsItsStorySlotSays) {
  struct Case {
    int slot;
    int presents;
    bool white_shown;   // the last frame the scene shows
    bool white_stays;   // the screen after the scene
    bool lit_stays;
  };
  // Slot 0 ends on white and gives the screen back, 1 stops earlier and leaves the lit screen, and
  // 2 leaves the white one.
  const Case cases[] = {
      {0, 72, true, false, false},
      {1, 54, false, false, true},
      {2, 72, true, true, false},
  };
  const uint64_t white_hash = HashOfScreen(kWhite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Game.ScenarioVars[365] = c.slot;
    Game.Action.TargetSide = 10;
    // Slots 1 and 2 leave their picture behind, so each case needs a new ground.
    Paint(kScreen);
    PlayEffect(Effect::AbnormalWhiteout);
    const auto& presents = backend().presents();
    ASSERT_EQ(int(presents.size()), c.presents);
    // The last entry is the dispatcher's present, so the scene's own last frame is the one before
    // it.
    EXPECT_EQ(presents[presents.size() - 2].hash == white_hash, c.white_shown);
    EXPECT_EQ(AllPixelsAre(Gfx.BackBuffer, kWhite), c.white_stays);
    EXPECT_EQ(AllPixelsAre(Gfx.BackBuffer, kScreen), !c.white_stays && !c.lit_stays);
    if (c.lit_stays) {
      // The pale disc has swept in from the left; the far corner is untouched.
      EXPECT_EQ(Gfx.BackBuffer.Row(220)[100], kScreen | Pixel(221, 238, 255));
      EXPECT_EQ(Gfx.BackBuffer.Row(0)[599], kScreen);
    }
  }
}

TEST_F(ScreenEffectsFirstTest, TheFrostSweepShowsOnlyTheMiddleBandAndRunsFromTheCastingSide) {
  struct Case {
    int side;
    int dark_x;  // a column the streak layer has not reached at frame 9
  };
  for (const Case c : {Case{10, 590}, Case{0, 10}}) {
    SCOPED_TRACE(c.side);
    Game.Action.TargetSide = c.side;
    Paint(kScreen);
    // Streaks the full width, alternately at rows 10..13 and 200..203.
    PinDraws([x = 0, y = 0](int n) mutable {
      if (n == 600) return (x++ % 2) * 599;
      if (n == 390) return (y++ % 2) ? 200 : 10;
      return n - 1;
    });
    plat::Bitmap mid;
    // Frame 9 starts at 9 * 65 = 585 ms and the next at 650, so 600 lies inside it.
    CaptureAt(600, mid);  // frame 9: the layer 30 px short of the screen's far side
    PlayEffect(Effect::FrostStreakSweep);
    ASSERT_EQ(mid.Width(), kScreenWidth);
    EXPECT_TRUE(RowsAre(mid, 0, 89, kScreen)) << "the streak at row 10 is never shown";
    EXPECT_TRUE(RowsAre(mid, 350, 439, kScreen));
    EXPECT_EQ(mid.Row(200)[300], kScreen | Pixel(127, 127, 255));
    EXPECT_EQ(mid.Row(200)[c.dark_x], kScreen);
    // This row is inside the shown band but holds no streak, so the band must not tint what lies
    // between the streaks.
    EXPECT_EQ(mid.Row(150)[300], kScreen);
  }
}

TEST_F(ScreenEffectsFirstTest, TheHorizontalShakeShowsCopiesTwentyPixelsApartAndKeepsTheBackBuffer) {
  Paint(kScreen);
  // A single white column makes the shift measurable: it should turn up at 320 in the first frame
  // and at 280 in the third.
  plat::FillPixels(Gfx.BackBuffer, 300, 0, 1, kScreenHeight, kWhite);
  const plat::Bitmap before = Gfx.BackBuffer;
  plat::Bitmap first, third;
  backend().ScheduleAction(now() + 20, [&first] { first = Gfx.FormFrame; });
  // Frames last 45 ms, so the third one is up from 90 to 135 ms and 110 falls within it.
  backend().ScheduleAction(now() + 110, [&third] { third = Gfx.FormFrame; });
  PlayHorizontalShake();
  EXPECT_EQ(plat::HashPixels(Gfx.BackBuffer.View()), plat::HashPixels(before.View()));
  EXPECT_EQ(backend().presents().size(), 28u);
  // The form frame holds the game screen at an offset, so the origin is added to every screen
  // coordinate.
  const int ox = Gfx.ScreenOriginX, y = Gfx.ScreenOriginY + 100;
  ASSERT_GT(first.Width(), ox + 320);
  EXPECT_EQ(first.Row(y)[ox + 320], kWhite);
  EXPECT_NE(first.Row(y)[ox + 300], kWhite);
  EXPECT_EQ(third.Row(y)[ox + 280], kWhite);
  EXPECT_NE(third.Row(y)[ox + 300], kWhite);
}

TEST_F(ScreenEffectsFirstTest, TheGroundRingTurnsTheWholeScreenOliveOrRed) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    Paint(kScreen);
    PlayGroundRingFlash(variant);
    // MERGEPAINT adds the complement of the ring's colour.
    const uint32_t tint = variant == 0 ? Pixel(128, 128, 0) : Pixel(255, 0, 0);
    EXPECT_EQ(Gfx.BackBuffer.Row(0)[0], kScreen | tint);
    EXPECT_EQ(Gfx.BackBuffer.Row(439)[599], kScreen | tint);
  }
}

TEST_F(ScreenEffectsFirstTest, TheFireballFliesFromTheCastingSideWithItsTrailBehind) {
  struct Case {
    int side;
    int trail_x, clear_x;  // at row 100, frame 9 of the flight
  };
  // The two columns swap with the side because 250 and 350 mirror each other on a 600-pixel
  // screen: the ball has passed one and not yet reached the other.
  for (const Case c : {Case{10, 250, 350}, Case{0, 350, 250}}) {
    SCOPED_TRACE(c.side);
    Game.Action.TargetSide = c.side;
    Paint(kScreen);
    PinDraws([](int n) { return n - 1; });  // the longest trail on every row
    plat::Bitmap mid;
    // Six frames of 80 ms come before the flight, so this is 1230 ms, 30 ms into its frame 9.
    CaptureAt(6 * 80 + 9 * 80 + 30, mid);
    PlayEffect(Effect::FireSweep);
    ASSERT_EQ(mid.Width(), kScreenWidth);
    EXPECT_EQ(mid.Row(100)[c.trail_x], kScreen | Pixel(255, 0, 0));
    EXPECT_EQ(mid.Row(100)[c.clear_x], kScreen);
  }
}

TEST_F(ScreenEffectsFirstTest, TheShadowFigureDarkensTheScreenAsItRises) {
  // A white ground lets any darkening count as a pixel that differs from white.
  Paint(kWhite);
  PinDraws([](int) { return 0; });
  plat::Bitmap early, late;
  CaptureAt(5 * 90 + 30, early);
  CaptureAt(40 * 90 + 30, late);
  PlayEffect(Effect::ShadowFlare);
  ASSERT_EQ(early.Width(), kScreenWidth);
  // The large figure starts low on the left and climbs to the upper right.
  auto dark_in = [](const plat::Bitmap& b, int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) dark += b.Row(y)[x] != kWhite;
    return dark;
  };
  EXPECT_GT(dark_in(early, 0, 300, 600, 440), 0);
  // The upper right must still be empty in frame 5; otherwise the dark pixels found later would
  // not prove a climb.
  EXPECT_EQ(dark_in(early, 400, 0, 600, 100), 0);
  EXPECT_GT(dark_in(late, 150, 0, 540, 200), 0);
}

}  // namespace
