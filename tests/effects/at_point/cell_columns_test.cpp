#include <gtest/gtest.h>

#include "effects/effect.h"
#include "effects/pixels.h"
#include "effects/cell_scene_fixture.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

namespace {

using k3test::Brightness;

class CellColumnsTest : public k3test::CellSceneTest {
 protected:
  // Rows of different colours, so that a picture moved up or down shows.
  void StripedScreen() {
    for (int y = 0; y < kScreenHeight; ++y) {
      plat::FillPixels(Gfx.BackBuffer, 0, y, kScreenWidth, 1, uint32_t(0x00102030 + (y % 7) * 0x00040404));
    }
  }
  bool SameRows(const plat::Bitmap& a, const plat::Bitmap& b, int y0, int y1, int x0 = 0, int x1 = kScreenWidth) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (a.Row(y)[x] != b.Row(y)[x]) return false;
      }
    }
    return true;
  }
};

TEST_F(CellColumnsTest, TheIaiSlashOpensAndClosesOnTheCellsRow) {
  AtCell(7, 5);  // row 220
  Play(Effect::IaiSlash);
  // Seven slash frames, the plain screen, the restore.
  ASSERT_EQ(frames().size(), 9u);
  for (int f : {0, 6, 7}) EXPECT_TRUE(AllPixelsAre(frames()[size_t(f)].picture, kScreen)) << f;
  const plat::Bitmap& widest = frames()[3].picture;
  EXPECT_EQ(widest.Row(220)[10], 0x00FFC6C6 | kScreen);
  EXPECT_TRUE(SameRows(widest, frames()[0].picture, 0, 160));
  EXPECT_TRUE(SameRows(widest, frames()[0].picture, 280, kScreenHeight));
  EXPECT_NE(widest.Row(165)[10], kScreen);
  EXPECT_EQ(frames()[1].picture.Row(220 - 25)[10], kScreen);  // 40 px open
  EXPECT_NE(frames()[1].picture.Row(220 - 15)[10], kScreen);
}

TEST_F(CellColumnsTest, TheCrushFallsShortOfItsLandingRowsAndLandsInTheShake) {
  StripedScreen();
  AtCell(7, 5);
  Play(Effect::Crush);
  // Six fall frames, 28 shake frames, the restore.
  ASSERT_EQ(frames().size(), 35u);
  const plat::Bitmap backdrop = Gfx.SceneBackdrop;
  const plat::Bitmap& last_fall = frames()[5].picture;
  EXPECT_TRUE(SameRows(last_fall, backdrop, 414, kScreenHeight));
  EXPECT_FALSE(SameRows(last_fall, backdrop, 0, 414));
  // Where the falling picture shows, the unshaken landing shows it 26 rows lower.
  const plat::Bitmap& landed = frames()[7].picture;
  int compared = 0;
  for (int y = 0; y < 414; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (last_fall.Row(y)[x] == backdrop.Row(y)[x]) continue;
      ASSERT_EQ(landed.Row(y + 26)[x], last_fall.Row(y)[x]) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
  // The shake: left, still, right, still, 45 ms each.
  EXPECT_EQ(frames()[6].picture.Row(5)[590], 0u);
  EXPECT_EQ(frames()[8].picture.Row(5)[10], 0u);
  EXPECT_EQ(frames()[8].picture.Row(5)[25], backdrop.Row(5)[5]);
  EXPECT_EQ(frames()[33].time - frames()[6].time, 27 * 45);
}

TEST_F(CellColumnsTest, TheWaterfallsScrollWrapsAfter420AndOnlyDrops0To605Fall) {
  AtCell(7, 5);  // the fall on column 300
  for (bool late_ones_apart : {true, false}) {
    SCOPED_TRACE(late_ones_apart);
    // Drop n takes draws 2n (x) and 2n + 1 (y); drops from 606 on stand right.
    PinRandom([&](int k, int n) {
      if (n == 50) return 0;
      return !late_ones_apart || k / 2 >= 606 ? 209 : 0;
    });
    Play(Effect::GreatWaterfall);
    ASSERT_EQ(frames().size(), 41u);
    // A right-hand drop shows its foam round (399, 350), away from the water.
    bool foam_right = false;
    for (int f = 0; f < 40; ++f) foam_right |= frames()[size_t(f)].At(405, 350) != kScreen;
    EXPECT_EQ(foam_right, !late_ones_apart);
  }
  // The water above the mask's edge: scroll 0 again at t = 440.
  EXPECT_TRUE(SameRows(frames()[22].picture, frames()[0].picture, 0, 250, 210, 390));
  EXPECT_FALSE(SameRows(frames()[21].picture, frames()[0].picture, 0, 250, 210, 390));
  EXPECT_FALSE(SameRows(frames()[1].picture, frames()[0].picture, 0, 250, 210, 390));
}

TEST_F(CellColumnsTest, TheMindBlastDrawsNoRingInItsFirstSevenFrames) {
  AtCell(7, 5);
  Play(Effect::MindBlast);
  // 58 sway frames, the red frame held four frames, the restore.
  ASSERT_EQ(frames().size(), 60u);
  EXPECT_TRUE(AllPixelsAre(frames()[0].picture, kScreen));
  // The sway moves the plain rows by a few pixels at most, so only a ring
  // could change the middle of the screen.
  for (int f = 0; f < 7; ++f) {
    for (int x = 100; x < 500; ++x) ASSERT_EQ(frames()[size_t(f)].At(x, 220), kScreen) << f << " " << x;
  }
  for (int f = 9; f < 58; ++f) EXPECT_EQ(frames()[size_t(f)].At(300, 220), kScreen | 0x007F007F) << f;
  EXPECT_EQ(frames()[57].At(300 + 150, 220), kScreen | 0x007F007F);  // radius 151
  EXPECT_EQ(frames()[59].time - frames()[58].time, 4 * 80);
  EXPECT_EQ(k3test::Red(frames()[58].At(300, 220)), 255);
}

TEST_F(CellColumnsTest, TheEarthShakeQuickensItsFramesThenSlowsAndWhitens) {
  AtCell(7, 5);
  Play(Effect::EarthShake);
  ASSERT_EQ(frames().size(), 82u);
  for (int i = 0; i < 80; ++i) {
    const int expected = i <= 48 ? 45 : i <= 64 ? 65 : 80;
    EXPECT_EQ(frames()[size_t(i + 1)].time - frames()[size_t(i)].time, expected) << i;
  }
  // The shake: frame 2 is drawn one pixel to the left, so its last column is black.
  EXPECT_EQ(frames()[2].At(599, 5), 0u);
  EXPECT_EQ(frames()[64].At(599, 5), kScreen);
  EXPECT_EQ(frames()[65].At(599, 5), kScreen | 0x00101010);
  EXPECT_EQ(frames()[80].At(300, 5), 0x00FFFFFFu);
}

}  // namespace
