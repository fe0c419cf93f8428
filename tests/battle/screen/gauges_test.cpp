#include <gtest/gtest.h>

#include "battle/screen/gauges.h"
#include "battle/screen/screen_fixture.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::CountPixels;
using k3battle::Cut;
using k3pix::SamePixels;

constexpr uint32_t kHealthy = plat::PixelRGB(0, 200, 0);
constexpr uint32_t kWeak = plat::PixelRGB(168, 240, 168);

int GaugeY(int slot) { return 10 + 15 * (slot - 10); }
// The gauge's length on its light top row.
int Length(int slot, uint32_t color) { return CountPixels(Gfx.BackBuffer, 0, GaugeY(slot), 600, 1, color); }

TEST_F(BattleScreenTest, EachEnemysGaugeMeasuresItsHealthInFiveHundredPixels) {
  struct Case {
    int hp, max_hp;
    int healthy, weak;
  };
  const Case cases[] = {
      {100, 100, 500, 0}, {51, 100, 255, 0}, {50, 100, 0, 250}, {1, 3, 0, 167},
      {1, 1000, 0, 0},  // half a pixel rounds to the even neighbour
      {3, 1000, 0, 2},   // 1.5 rounds up to 2
      {0, 100, 0, 0},    // a fallen enemy has no gauge
      {7, 0, 0, 0},      // nothing to measure by: an empty gauge
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int slot = 10 + int(i);
    PlaceEnemy(slot, 200, 0, 0, 40, 40, cases[i].hp, cases[i].max_hp);
  }
  DrawEnemyGauges();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int slot = 10 + int(i);
    SCOPED_TRACE(cases[i].hp);
    EXPECT_EQ(Length(slot, kHealthy), cases[i].healthy);
    EXPECT_EQ(Length(slot, kWeak), cases[i].weak);
    // The bar starts at x 20.
    if (cases[i].healthy + cases[i].weak > 0) {
      EXPECT_NE(Gfx.BackBuffer.Row(GaugeY(slot))[20], 0u);
    }
    EXPECT_EQ(Gfx.BackBuffer.Row(GaugeY(slot))[19], 0u);
  }
}

TEST_F(BattleScreenTest, TheGaugesStandOnTheUnitsFrameNotOnWhatWasShown) {
  PaintGround();
  PlaceEnemy(10, 200, 0, 0, 40, 40, 20, 100);
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, plat::PixelRGB(1, 2, 3));  // something drawn since
  DrawEnemyGauges();
  // Outside the bars the band is the units' frame again; below it what was shown.
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 0, 30, 520, 270), Cut(Gfx.UnitsFrame, 0, 30, 520, 270)));
  EXPECT_EQ(Gfx.BackBuffer.Row(300)[10], plat::PixelRGB(1, 2, 3));
  EXPECT_EQ(Gfx.BackBuffer.Row(10)[560], plat::PixelRGB(1, 2, 3));
}

TEST_F(BattleScreenTest, TheBossOfABossBattleBoostsItselfBackToFullHealth) {
  PaintGround();
  PlaceEnemy(10, 206, 4, 48, 500, 360, 0, 40000);
  Game.Units[10].SlotName = "ボス"_sj;
  Battle.FallenFlag[10] = 2;
  const uint32_t start = now();
  DrawEnemyGauges();
  EXPECT_EQ(Game.Units[10].SlotHP, 40000);
  EXPECT_EQ(Battle.FallenFlag[10], 0);
  EXPECT_EQ(Length(10, kHealthy), 500);  // refilled from 20 to 520
  // The two waits, the glow, the refill and the flash take their time.
  EXPECT_GT(plat::MsDiff(now(), start), 1000 + 1000 + 500 + 20 * 65 + 15 * 80);
  // The captions went on the grid.
  EXPECT_EQ(Battle.CaptionGrid[0][0], "ボス"_sj);
  EXPECT_EQ(Battle.CaptionGrid[1][0], "ＨＰ ブースター"_sj);
}

}  // namespace
