#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/text/text_state.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

using plat::PixelRGB;

constexpr uint32_t kGround = 0x203040;

class ScreenEffectsTest : public k3test::PictureCommandTest {
 protected:
  void Prepare() override { plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGround); }
  static plat::Bitmap Picture(const char* name) {
    EXPECT_TRUE(LoadPicture(name)) << name;
    return Gfx.WorkBitmap;
  }
  static uint32_t Background(int x, int y) { return Gfx.FieldBackground.Row(y)[x]; }
};

TEST_F(ScreenEffectsTest, FlashStepsUpToTheKindsColour) {
  struct Case {
    const char* command;
    uint32_t first;  // the first step
    uint32_t last;   // the screen at the end
    int longer;      // ms each step is held longer
  };
  const Case cases[] = {
      {"EK>0", kGround, 0, 0},  // six unchanged pictures, then black
      {"EK>1", PixelRGB(0x20 + 51, 0x30, 0x40), PixelRGB(255, 0, 0), 0},
      {"EK>2", PixelRGB(0x20 + 51, 0x30 + 51, 0x40), PixelRGB(255, 255, 0), 0},
      {"EK>3", PixelRGB(0x20, 0x30, 0x40 + 51), PixelRGB(0, 0, 255), 0},
      {"EK>4", PixelRGB(0x20 + 51, 0x30 + 51, 0x40 + 51), PixelRGB(255, 255, 255), 90},
  };
  const uint32_t holds[] = {225, 270, 315, 350, 405};
  for (const Case& c : cases) {
    RunFresh(c.command);
    ASSERT_EQ(own_presents(), 6u) << c.command;
    EXPECT_EQ(Gfx.LayerSheet.Row(5)[5], c.first) << c.command;
    EXPECT_EQ(At(5, 5), c.last) << c.command;
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(PresentTime(i + 1) - PresentTime(i), holds[i] + uint32_t(c.longer)) << c.command << " step " << i;
    }
  }
}

TEST_F(ScreenEffectsTest, FieldBackgroundsOfEachKind) {
  RunFresh("EQ>0");
  EXPECT_EQ(Background(300, 200), 0u);
  EXPECT_EQ(Gfx.FieldBackground.Width(), 600);
  RunFresh("EQ>6");
  EXPECT_EQ(Background(300, 200), 0xFFFFFFu);
  RunFresh("EQ>11");  // the diamond grid: lines from the top every 40 pixels
  EXPECT_EQ(Background(40, 0), PixelRGB(0, 180, 0));
  EXPECT_EQ(Background(20, 0), 0u);
  EXPECT_EQ(Background(20, 30), PixelRGB(0, 180, 0));  // where two lines cross
  const plat::Bitmap low007 = Picture("LOW007");
  RunFresh("EQ>8");
  EXPECT_EQ(Background(3, 40), low007.Row(0)[0]);
  EXPECT_EQ(Background(3 + 100, 40 + 50), low007.Row(50)[100]);
  EXPECT_EQ(Background(2, 40), 0u);
  const plat::Bitmap low005 = Picture("LOW005");
  RunFresh("EQ>9");  // shifted by grey 100: each channel 55 darker
  const uint32_t p = low005.Row(200)[300];
  auto less55 = [](int v) { return std::max(0, v - 55); };
  EXPECT_EQ(Background(300, 200),
            PixelRGB(less55(plat::PixelRed(p)), less55(plat::PixelGreen(p)), less55(plat::PixelBlue(p))));
  RunFresh("EQ>12");  // the picture named after the number
  EXPECT_EQ(Texts.MessageLineText, "画像を読み込めません: LOW12.jpg"_sj);
}

TEST_F(ScreenEffectsTest, GridOverTheFieldIsKept) {
  RunFresh("HU");
  EXPECT_EQ(At(40, 0), kGround | PixelRGB(0, 127, 0));
  EXPECT_EQ(At(20, 0), kGround);
  EXPECT_EQ(At(40 - 0, 400), kGround);  // below the field: no grid
  EXPECT_EQ(Gfx.FieldBackdrop.Row(0)[40], At(40, 0));
}

TEST_F(ScreenEffectsTest, DitherDarkensFromTheTop) {
  const plat::Bitmap patterns = Picture("TXT001");
  RunFresh("BJ");
  // The top row is cut by pattern 7, the row at 100 by pattern 1.
  EXPECT_EQ(At(25, 3), kGround & patterns.Row(3)[140 + 5]);
  EXPECT_EQ(At(45, 105), kGround & patterns.Row(5)[20 + 5]);
  EXPECT_EQ(At(300, 240), PixelRGB(100, 100, 100));
  EXPECT_EQ(At(300, 360), PixelRGB(220, 220, 220));
}

TEST_F(ScreenEffectsTest, BeamDownToACell) {
  RunFresh("H4>FF8000>5>3");  // the cell's square at (200, 120)
  EXPECT_EQ(At(220, 0), PixelRGB(255, 0x30 + 128, 0x40));  // brightest in the middle
  EXPECT_EQ(At(210, 100), PixelRGB(0x20 + 127, 0x30 + 64, 0x40));
  EXPECT_EQ(At(200, 100), kGround);  // dark at the edge
  EXPECT_EQ(At(220, 159), PixelRGB(255, 0x30 + 128, 0x40));
  EXPECT_EQ(At(220, 160), kGround);  // ends at the cell's bottom
}

TEST_F(ScreenEffectsTest, ScaledPictures) {
  const plat::Bitmap heart = Picture("Heart");
  const int w = heart.Width();
  const int h = heart.Height();
  RunFresh("GF>Heart>10>20>2");  // the brighter of each channel
  auto brighter = [](uint32_t a, uint32_t b) {
    return PixelRGB(std::max(plat::PixelRed(a), plat::PixelRed(b)), std::max(plat::PixelGreen(a), plat::PixelGreen(b)),
                    std::max(plat::PixelBlue(a), plat::PixelBlue(b)));
  };
  EXPECT_EQ(At(10, 20), brighter(kGround, heart.Row(0)[0]));
  EXPECT_EQ(At(10 + 2 * w, 20 + 2 * h), brighter(kGround, heart.Row(h - 1)[w - 1]));
  EXPECT_EQ(At(11 + 2 * w, 20), kGround);
  // ES: on cell (2, 3), lifted, black transparent.
  RunFresh("ES>Heart>2>3>2");
  const int top = 120 - Field.SpriteLift;
  for (int j = 0; j < 2 * h; j += 3) {
    for (int i = 0; i < 2 * w; i += 3) {
      const uint32_t p = heart.Row(j / 2)[i / 2];
      EXPECT_EQ(At(80 + i, top + j), p != 0 ? p : kGround) << i << "," << j;
    }
  }
}

TEST_F(ScreenEffectsTest, SceneBackdropOfTheStyle) {
  RunFresh("BD>7x");  // the style is read leniently
  EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], 7);
}

}  // namespace
