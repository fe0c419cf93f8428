/*
 * Calls ShowMessageLine and checks the three places its result reaches: the line image, the
 * picture in Texts.A9Picture and the strip of the form below the game area. Ordinary text rebuilds
 * the image and passes it on to the other two, while a lone star shows the stored A9 picture
 * again. The tests compare whole bitmaps and count presents.
 */
#include "engine/text/message_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/text_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/font.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

using k3pix::At;
using k3pix::SamePixels;

class MessageBarTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
  // The part of the form's picture where the bar sits.
  plat::Bitmap BarOnForm() const {
    // Cuts the strip out at the current screen origin, so the same helper serves both layouts: it
    // starts at (0, 440) in the window and at (20, 448) in full screen.
    plat::Bitmap out(kMessageBarWidth, kMessageBarHeight);
    plat::Blit(out, 0, 0, kMessageBarWidth, kMessageBarHeight, Gfx.FormFrame, Gfx.ScreenOriginX,
               Gfx.ScreenOriginY + kScreenHeight, plat::SRCCOPY);
    return out;
  }
};

constexpr uint32_t kWhitePixel = 0xFFFFFF;

TEST_F(MessageBarTest, AnEmptyTextGivesTheBareBandWithItsTopRows) {
  ShowMessageLine("");
  const plat::Bitmap& bar = Gfx.MessageLineImage;
  ASSERT_EQ(bar.Width(), 600);
  ASSERT_EQ(bar.Height(), 27);
  for (int x : {0, 300, 599}) {
    EXPECT_EQ(At(bar, x, 0), 0x808080u);
    EXPECT_EQ(At(bar, x, 1), 0u);
    // Blue fades towards black over rows 0..27; the last drawn row is 26.
    for (int y = 2; y < 27; ++y) {
      // Blue drops by 255/27, about 9.44, per row: row 2 gives 236.1 and so 236, row 26 gives 9.4
      // and so 9.
      const int blue = int(std::nearbyint(std::max(0.0, 255.0 - y * (255.0 / 27))));
      ASSERT_EQ(At(bar, x, y), uint32_t(blue)) << x << "," << y;
    }
  }
  EXPECT_TRUE(SamePixels(Texts.A9Picture, bar));
  EXPECT_TRUE(SamePixels(BarOnForm(), bar));
  ASSERT_EQ(backend().presents().size(), 1u);
}

TEST_F(MessageBarTest, TheTextIsBoldWhite21PixelGothicAt10And3) {
  ShowMessageLine("");
  // The bare bar from the empty text serves as the ground, so the comparison covers the gradient
  // as well as the glyphs.
  plat::Bitmap expected = Gfx.MessageLineImage;
  const std::string text = "宝箱を開けた！ ABC"_sj;
  plat::DrawString(expected, 10, 3, plat::FontRequest{"ＭＳ ゴシック"_sj, 21, true}, text, kWhitePixel);
  ShowMessageLine(text);
  EXPECT_TRUE(SamePixels(Gfx.MessageLineImage, expected));
  EXPECT_TRUE(SamePixels(Texts.A9Picture, expected));
  EXPECT_TRUE(SamePixels(BarOnForm(), expected));
  // The game area of the form is left alone.
  EXPECT_EQ(At(Gfx.FormFrame, 10, 430), 0u);
}

TEST_F(MessageBarTest, AStarOnlyShowsAgainWhatA9Holds) {
  ShowMessageLine("戦闘開始"_sj);
  Gfx.MessageLineImage.Row(5)[5] = 0x123456;
  // The two pictures get different marks at different places, so the checks can tell which one was
  // shown. Rebuilding the line image would also wipe out the mark at (5, 5).
  Texts.A9Picture.Row(6)[6] = 0x654321;
  plat::FillPixels(Gfx.FormFrame, 0, 440, 600, 27, 0);  // something painted over the bar
  const plat::Bitmap held_line = Gfx.MessageLineImage;
  const size_t presents = backend().presents().size();

  ShowMessageLine("*");
  EXPECT_TRUE(SamePixels(Gfx.MessageLineImage, held_line));
  EXPECT_TRUE(SamePixels(BarOnForm(), Texts.A9Picture));
  EXPECT_EQ(At(BarOnForm(), 6, 6), 0x654321u);
  EXPECT_EQ(backend().presents().size(), presents + 1);
}

TEST_F(MessageBarTest, InFullScreenTheBarSitsBelowTheShiftedGameArea) {
  SetScreenLayout(1);
  ShowMessageLine("全画面"_sj);
  ASSERT_EQ(Gfx.FormFrame.Width(), 640);
  EXPECT_TRUE(SamePixels(BarOnForm(), Gfx.MessageLineImage));
  // The 600 pixel bar is centred in 640, which leaves 20 on either side. Its grey top row starts
  // at x = 20, and x = 19 stays black.
  EXPECT_EQ(At(Gfx.FormFrame, 20, 448), 0x808080u);
  EXPECT_EQ(At(Gfx.FormFrame, 19, 448), 0u);
  EXPECT_EQ(backend().last_frame_width(), 640);
}

}  // namespace
