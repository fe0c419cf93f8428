/*
 * Checks what BuildBackdrop leaves behind for a backdrop style: the overlay layer and its raster
 * operation, the tint settings, the tile sheet and the style number kept in the scenario
 * variables. The tests build a style, then read those globals directly or paint the back buffer
 * one colour and run ApplyOverlay over it to see the combined view. Tints pile up on the shared
 * tile sheet, so a test that checks the sheet after several builds refills it in between, unless
 * the piling up is its subject.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/random.h"
#include "data/state.h"
#include "effects/backdrop.h"
#include "effects/pixels.h"
#include "effects/ports.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/ports.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

using plat::PixelRGB;

// Three different channel values, so a view that loses or swaps a channel can't pass for an
// unchanged one.
constexpr uint32_t kView = PixelRGB(0x40, 0x80, 0xC0);
constexpr uint32_t kSheetPixel = PixelRGB(100, 100, 100);

class BackdropTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Gfx.TileSheet.Resize(1280, 960);
    plat::FillPixels(Gfx.TileSheet, 0, 0, 1280, 960, kSheetPixel);
    // Reads the member at each call, so a test switches maps between builds just by assigning
    // map_picture_.
    EffectsPort.MapPictureName = [this] { return map_picture_; };
    EffectsPort.LoadMemberSprites = [this](int slot, const std::string& code) { rebuilt_.push_back({slot, code}); };
  }
  void TearDown() override {
    // The override is global and would otherwise pin the draws of whatever test runs next.
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }
  // The view after the overlay pass.
  static uint32_t ViewPixelAfterOverlay(int x, int y, uint32_t view = kView) {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, view);
    ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
    return Gfx.BackBuffer.Row(y)[x];
  }
  static bool ViewUnchangedByOverlay() {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kView);
    ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
    return AllPixelsAre(Gfx.BackBuffer, kView);
  }
  std::string map_picture_ = "PART02";
  std::vector<std::pair<int, std::string>> rebuilt_;
};

TEST_F(BackdropTest, StylesWithoutAnOverlayChangeNothingAndDropTheLastStylesSettings) {
  for (int style : {2, 0, 60, -5, 26, 1}) {
    SCOPED_TRACE(style);
    BuildBackdrop(48);  // white, so a leftover overlay would show
    BuildBackdrop(17);  // and a tint to switch off
    // With the grey restored after the two preparing builds, a changed sheet pixel further down
    // can come only from the style under test.
    plat::FillPixels(Gfx.TileSheet, 0, 0, 1280, 960, kSheetPixel);
    BuildBackdrop(style);
    EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], style);
    // OR with an all-black layer is the neutral pair: a view pixel v stays v | 0 = v.
    EXPECT_EQ(Gfx.OverlayRop, plat::SRCPAINT);
    EXPECT_EQ(Gfx.TintOn, 0);
    EXPECT_EQ(Gfx.TintMode, kBlendMaximum);
    EXPECT_EQ(Gfx.TintColor, 0u);
    EXPECT_EQ(Gfx.OverlayLayer.Width(), kScreenWidth);
    EXPECT_EQ(Gfx.OverlayLayer.Height(), kScreenHeight);
    EXPECT_TRUE(AllPixelsAre(Gfx.OverlayLayer, 0));
    EXPECT_TRUE(AllPixelsAre(Gfx.TileSheet, kSheetPixel));
    EXPECT_TRUE(ViewUnchangedByOverlay());
  }
}

// Style 1 is skipped by the overlay pass altogether, whatever the layer holds.
TEST_F(BackdropTest, StyleOneSkipsTheOverlay) {
  BuildBackdrop(1);
  // Style 1 leaves SRCPAINT set, under which a white layer would turn the view white (0x40 | 0xFF
  // = 0xFF). An unchanged view therefore means the pass combined nothing.
  plat::FillPixels(Gfx.OverlayLayer, 0, 0, kScreenWidth, kScreenHeight, PixelRGB(255, 255, 255));
  EXPECT_TRUE(ViewUnchangedByOverlay());
}

TEST_F(BackdropTest, BlueOnlyAndWhiteViews) {
  BuildBackdrop(13);
  EXPECT_EQ(ViewPixelAfterOverlay(10, 10), PixelRGB(0, 0, 0xC0));
  EXPECT_EQ(ViewPixelAfterOverlay(599, 439), PixelRGB(0, 0, 0xC0));
  BuildBackdrop(48);
  EXPECT_EQ(ViewPixelAfterOverlay(0, 0), PixelRGB(255, 255, 255));
  EXPECT_EQ(ViewPixelAfterOverlay(300, 439, 0), PixelRGB(255, 255, 255));
}

TEST_F(BackdropTest, ATintingStyleBuiltTwiceTintsTheSheetTwice) {
  BuildBackdrop(3);
  EXPECT_EQ(Gfx.TileSheet.Row(0)[0], PixelRGB(135, 120, 100));
  EXPECT_EQ(Gfx.TintOn, 1);
  EXPECT_EQ(Gfx.TintMode, kBlendAdd);
  EXPECT_EQ(Gfx.TintColor, plat::ColorRef(35, 20, 0));
  BuildBackdrop(3);
  // The second build adds to the already tinted sheet: 135 + 35 = 170 and 120 + 20 = 140. Reading
  // the opposite corner also shows that the tint covers the full 1280 by 960.
  EXPECT_EQ(Gfx.TileSheet.Row(959)[1279], PixelRGB(170, 140, 100));
  EXPECT_TRUE(ViewUnchangedByOverlay());
}

// 38 tints the sheet, then builds 8, whose start switches the tint off again.
TEST_F(BackdropTest, StyleThirtyEightEndsWithTheRedSkyAndTheTintOff) {
  BuildBackdrop(8);
  const plat::Bitmap red_sky = Gfx.OverlayLayer;
  plat::FillPixels(Gfx.TileSheet, 0, 0, 1280, 960, kSheetPixel);
  // Drops any calls made by the reference build, which would otherwise head the list compared at
  // the end.
  rebuilt_.clear();
  Game.PartyLast = 1;
  Game.Units[0].SlotKind = 7;
  Game.Units[1].SlotKind = 123;

  BuildBackdrop(38);
  EXPECT_EQ(Gfx.TintOn, 0);
  EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], 38);
  EXPECT_EQ(Gfx.OverlayRop, plat::SRCPAINT);
  for (int y : {0, 58, 200, 290, 439}) {
    EXPECT_EQ(Gfx.OverlayLayer.Row(y)[0], red_sky.Row(y)[0]) << y;
  }
  EXPECT_EQ(red_sky.Row(200)[300], PixelRGB(40, 0, 0));
  // The samples fit a ramp starting at row 290: 149 rows further down, red is 40 + 149 = 189 and
  // the others are 149 / 2 = 74.
  EXPECT_EQ(red_sky.Row(439)[300], PixelRGB(189, 74, 74));
  EXPECT_EQ(red_sky.Row(0)[300], PixelRGB(40 + 3 * 58, 58, 58));
  // Shifted by (80,140,170): p + 2c - 255 within 0..255.
  EXPECT_EQ(Gfx.TileSheet.Row(5)[5], PixelRGB(5, 125, 185));
  // The party's sheets are rebuilt by the inner build and the outer one.
  const std::vector<std::pair<int, std::string>> twice = {{0, "007"}, {1, "123"}, {0, "007"}, {1, "123"}};
  EXPECT_EQ(rebuilt_, twice);
}

TEST_F(BackdropTest, TheMistStyleTintsOnlyTheSheetsItKnows) {
  struct Case {
    const char* map;
    int tinted_width;  // 0: the sheet is left alone
  };
  for (const Case& c : {Case{"PART02", 0}, Case{"ROOT01", 0}, Case{"PART01", 640}, Case{"PART03", 1240}}) {
    SCOPED_TRACE(c.map);
    map_picture_ = c.map;
    plat::FillPixels(Gfx.TileSheet, 0, 0, 1280, 960, kSheetPixel);
    BuildBackdrop(35);
    EXPECT_EQ(Gfx.TintOn, 1);
    EXPECT_EQ(Gfx.TintMode, kBlendShift);
    EXPECT_EQ(Gfx.TintColor, plat::ColorRef(70, 132, 140));
    // The same shift formula from grey 100: red is 100 + 140 - 255 = -15, clamped to 0, green is
    // 109 and blue 125.
    const uint32_t shifted = PixelRGB(0, 109, 125);
    EXPECT_EQ(Gfx.TileSheet.Row(0)[0], c.tinted_width ? shifted : kSheetPixel);
    if (c.tinted_width) {
      EXPECT_EQ(Gfx.TileSheet.Row(479)[c.tinted_width - 1], shifted);
      EXPECT_EQ(Gfx.TileSheet.Row(479)[c.tinted_width], kSheetPixel);
      EXPECT_EQ(Gfx.TileSheet.Row(480)[0], kSheetPixel);
    }
  }
}

TEST_F(BackdropTest, TheStreakOverlayFollowsTheViewDownwards) {
  RandomOverride = [](int n) { return n - 1; };  // every streak at its longest
  BuildBackdrop(19);
  // Fatal, because the loop below reads layer rows down to 439 + 37 = 476, past the end of a layer
  // only 440 rows high.
  ASSERT_EQ(Gfx.OverlayLayer.Height(), 600);
  EXPECT_EQ(Gfx.OverlayScrollY, 1);
  EXPECT_EQ(Gfx.OverlayScrollX, 0);
  // Streaks start white at the left edge and the band is mirrored.
  EXPECT_EQ(Gfx.OverlayLayer.Row(37)[0], PixelRGB(255, 255, 255));
  EXPECT_EQ(Gfx.OverlayLayer.Row(37)[599], PixelRGB(255, 255, 255));
  EXPECT_EQ(Gfx.OverlayLayer.Row(37)[300], 0u);
  // The view's second coordinate moves the overlay one row per unit, so screen row y shows layer
  // row y + 37. The 5 has no effect while OverlayScrollX is 0.
  ScenarioPort.CurrentView = [] { return ViewCell{5, 37}; };
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  for (int y : {0, 63, 162, 439}) {
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(Gfx.BackBuffer.Row(y)[x], Gfx.OverlayLayer.Row(y + 37)[x]) << y;
  }
}

TEST_F(BackdropTest, ThePictureStylesShowTheirPicture) {
  LoadPictureResource("TOP005.JPG");
  const plat::Bitmap top005 = Gfx.WorkBitmap;
  ASSERT_EQ(top005.Width(), kScreenWidth);
  BuildBackdrop(16);
  EXPECT_EQ(Gfx.OverlayRop, plat::SRCPAINT);
  for (int y : {0, 100, 439}) {
    for (int x : {0, 333, 599}) EXPECT_EQ(Gfx.OverlayLayer.Row(y)[x], top005.Row(y)[x]);
  }
  BuildBackdrop(30);
  EXPECT_EQ(Gfx.OverlayRop, plat::SRCAND);
}

TEST_F(BackdropTest, TheRedVignetteTintsTheFirstSheetsCornerOnly) {
  map_picture_ = "PART01";
  BuildBackdrop(23);
  EXPECT_EQ(Gfx.TileSheet.Row(479)[639], PixelRGB(148, 100, 100));
  EXPECT_EQ(Gfx.TileSheet.Row(479)[640], kSheetPixel);
  // Near white at the very corner (every second diagonal), dark red further
  // in, untouched in the middle.
  EXPECT_EQ(Gfx.OverlayLayer.Row(0)[2], PixelRGB(254, 252, 250));
  EXPECT_EQ(Gfx.OverlayLayer.Row(0)[1], 0u);
  // Along row 0 the lit samples fit 255 minus x/2, 3x/2 and 5x/2: column 2 gives 254, 252, 250 and
  // column 100 gives 205, 105, 5.
  EXPECT_EQ(Gfx.OverlayLayer.Row(0)[100], PixelRGB(205, 105, 5));
  EXPECT_EQ(Gfx.OverlayLayer.Row(220)[300], 0u);
  map_picture_ = "PART02";
  plat::FillPixels(Gfx.TileSheet, 0, 0, 1280, 960, kSheetPixel);
  BuildBackdrop(23);
  EXPECT_EQ(Gfx.TileSheet.Row(959)[1279], PixelRGB(148, 100, 100));
}

TEST_F(BackdropTest, TheSpotlightDarkensOutsideItsCircle) {
  BuildBackdrop(24);
  EXPECT_EQ(Gfx.OverlayRop, plat::SRCAND);
  EXPECT_EQ(ViewPixelAfterOverlay(10, 10), 0u);
  // AND with a white view returns the layer's own value, so this line and the rim below read the
  // mask directly: white at (300, 260), grey 136 at 93 rows above it.
  EXPECT_EQ(ViewPixelAfterOverlay(300, 260, PixelRGB(255, 255, 255)), PixelRGB(255, 255, 255));
  const uint32_t rim = ViewPixelAfterOverlay(300, 260 - 93, PixelRGB(255, 255, 255));
  EXPECT_EQ(rim, PixelRGB(136, 136, 136));
}

TEST_F(BackdropTest, TheFrostStylesKeepTheirTopRowsForTheSnow) {
  BuildBackdrop(52);
  EXPECT_EQ(Gfx.OverlayRop, plat::SRCAND);
  EXPECT_EQ(Gfx.OverlayLayer.Row(220)[300], PixelRGB(255, 255, 255));
  // Row 0 carries 601 speckles, far more than row 99; each is the frost ground.
  int top = 0, low = 0;
  for (int x = 0; x < kScreenWidth; ++x) {
    top += Gfx.OverlayLayer.Row(0)[x] == PixelRGB(63, 63, 96);
    low += Gfx.OverlayLayer.Row(99)[x] == PixelRGB(63, 63, 96);
    EXPECT_EQ(Gfx.LayerSheet.Row(0)[x] == 0, Gfx.OverlayLayer.Row(0)[x] == PixelRGB(63, 63, 96));
  }
  // A row of 600 columns can't give 601 speckles a column each, and the draws are not pinned here,
  // so the counts are bounds rather than exact numbers.
  EXPECT_GT(top, 300);
  EXPECT_LT(low, 20);
  // The bottom mirrors the top.
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(Gfx.OverlayLayer.Row(439)[x], Gfx.OverlayLayer.Row(1)[x]);
  EXPECT_EQ(Gfx.TileSheet.Row(479)[919], PixelRGB(65, 100, 100));
  EXPECT_EQ(Gfx.TileSheet.Row(479)[920], kSheetPixel);
}

// Every style builds without touching memory outside its layers, whatever the
// generator draws, and leaves the overlay at the screen's size (19 taller).
TEST_F(BackdropTest, EveryStyleBuildsAtItsSizeWithTheGeneratorAtItsEdges) {
  for (int pinned : {0, 1 << 30}) {
    RandomOverride = [pinned](int n) { return pinned == 0 ? 0 : n - 1; };
    // Nothing is reset between styles, so each must also undo the one before: style 20 has to
    // bring the layer back from 600 rows to the screen's height.
    for (int style = 1; style <= 52; ++style) {
      SCOPED_TRACE(style);
      BuildBackdrop(style);
      EXPECT_EQ(Gfx.OverlayLayer.Width(), kScreenWidth);
      EXPECT_EQ(Gfx.OverlayLayer.Height(), style == 19 ? 600 : kScreenHeight);
      EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], style);
    }
  }
  RandomOverride = nullptr;
}

}  // namespace
