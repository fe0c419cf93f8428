/*
 * Runs the sweeping band effects on a black screen and judges them mostly by the hashes of the
 * presented screens, with the last present as the reference for an undrawn one. The effect row or
 * target side is set before PlayEffect, which returns only when the whole scene has run.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

class BandSweepsTest : public k3test::HeadlessTest {
 protected:
  // The bitmaps must exist before the fill, and the presents are cleared last so that the counts
  // hold only the scene's own.
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
    backend().ClearPresents();
  }
  // The row y1 itself is not tested. Black is exactly 0 here because SetUp fills the screen with
  // 0.
  static bool RowsDark(const plat::Bitmap& b, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.Row(y)[x] != 0) return false;
    return true;
  }
};

TEST_F(BandSweepsTest, TheFlareBandsLastPassShowsThePlainScreen) {
  for (Effect effect : {Effect::SuperFlare, Effect::SuperFlareReverse}) {
    SCOPED_TRACE(int(effect));
    backend().ClearPresents();
    Battle.EffectCellY = 5;
    PlayEffect(effect);
    const auto& presents = backend().presents();
    ASSERT_EQ(presents.size(), 81u);
    const uint64_t plain = presents.back().hash;
    for (size_t f = 70; f < 80; ++f) EXPECT_EQ(presents[f].hash, plain) << f;
    EXPECT_NE(presents[25].hash, plain) << "the band crosses meanwhile";
  }
}

TEST_F(BandSweepsTest, OnTheTopRowOnlyTheBandsLowerRowsShow) {
  Battle.EffectCellY = 0;
  plat::Bitmap mid;
  // At 80 ms a frame, 2040 ms falls halfway through frame 25, while the band is still crossing.
  backend().ScheduleAction(now() + 25 * 80 + 40, [&mid] { mid = Gfx.BackBuffer; });
  PlayEffect(Effect::SuperFlare);
  ASSERT_EQ(mid.Width(), kScreenWidth);
  EXPECT_FALSE(RowsDark(mid, 0, 120));
  EXPECT_TRUE(RowsDark(mid, 120, kScreenHeight));
}

TEST_F(BandSweepsTest, TheMegaFlareOpensFromTheMiddleRowForTheParty) {
  Game.Action.TargetSide = 0;
  PlayEffect(Effect::MegaFlareBuster);
  const auto& presents = backend().presents();
  ASSERT_EQ(presents.size(), 90u);
  EXPECT_EQ(presents[0].hash, presents.back().hash) << "nothing drawn in the first frame";
  EXPECT_NE(presents[5].hash, presents.back().hash);
}

TEST_F(BandSweepsTest, TheNegativeSweepAndTheSaintStormRunTheirFrames) {
  struct Case {
    Effect effect;
    int presents, length;
  };
  // The sweep's 86 frames take 6880 ms and the storm's 41 take 3280 plus a 500 ms hold; the final
  // present takes no time.
  for (const Case c : {Case{Effect::InvertStreakSweep, 16 + 70 + 1, 86 * 80}, Case{Effect::SaintStorm, 42, 41 * 80 + 500}}) {
    SCOPED_TRACE(int(c.effect));
    backend().ClearPresents();
    const uint32_t start = now();
    PlayEffect(c.effect);
    EXPECT_EQ(int(backend().presents().size()), c.presents);
    EXPECT_EQ(plat::MsDiff(now(), start), c.length);
  }
}

}  // namespace
