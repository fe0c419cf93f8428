#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "data/random.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

class StormsTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
    backend().ClearPresents();
  }
  void TearDown() override {
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }
  // The draws answered in order: `answer(k, n)` for the k-th draw of 0..n-1.
  void PinDraws(std::function<int(int k, int n)> answer) {
    RandomOverride = [answer, k = 0](int n) mutable { return answer(k++, n); };
  }
  void CaptureAt(uint32_t ms, plat::Bitmap& into) {
    backend().ScheduleAction(now() + ms, [&into] { into = Gfx.BackBuffer; });
  }
  static bool ColumnsDark(const plat::Bitmap& b, int x0, int x1) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = x0; x <= x1; ++x)
        if (b.Row(y)[x] != 0) return false;
    return true;
  }
};

TEST_F(StormsTest, EveryStormRunsItsFramesAndEnds) {
  struct Case {
    Effect effect;
    int presents;  // the frames and the dispatcher's last one
  };
  for (const Case c : {Case{Effect::BloodRain, 62}, Case{Effect::DragonsLair, 62}, Case{Effect::BigTornado, 64}}) {
    SCOPED_TRACE(int(c.effect));
    backend().ClearPresents();
    const uint32_t start = now();
    PlayEffect(c.effect);
    EXPECT_EQ(int(backend().presents().size()), c.presents);
    EXPECT_EQ(plat::MsDiff(now(), start), (c.presents - 1) * 80);
  }
}

TEST_F(StormsTest, OnlyTheFirstHundredDropsOfTheRainFall) {
  // Drops are drawn as x, kind, start: the first hundred over the left
  // columns, the others over the right ones, all small and starting at -50.
  PinDraws([](int k, int) { return k % 3 == 0 && k / 3 >= 100 ? 500 : 0; });
  plat::Bitmap mid;
  CaptureAt(1000, mid);  // frame 12: the small drops are at y 210
  PlayEffect(Effect::BloodRain);
  ASSERT_EQ(mid.Width(), kScreenWidth);
  EXPECT_FALSE(ColumnsDark(mid, 40, 59)) << "the first drops fall";
  EXPECT_TRUE(ColumnsDark(mid, 500, 599)) << "the later drops never do";
}

TEST_F(StormsTest, TheBubbleFloodDrainsWithinFiftyFiveFrames) {
  // The slowest bubbles (30 px a frame) starting furthest right, at x 1399.
  PinDraws([](int k, int n) { return n == 800 ? 799 : 0; });
  const uint32_t start = now();
  PlayEffect(Effect::AquaStorm);
  // The darkened screen, 54 frames with bubbles, the empty one, the restore.
  EXPECT_EQ(backend().presents().size(), 1u + 55u + 1u);
  EXPECT_EQ(plat::MsDiff(now(), start), 55 * 80 + 700);
}

TEST_F(StormsTest, TheTornadoStreaksScrollWithTheSideItFollows) {
  // All draws 0: the funnel is masked away and every streak is one black
  // dash at the top left of a dark-blue layer.
  RandomOverride = [](int) { return 0; };
  struct Case {
    int side;
    int dash_x, clear_x;
  };
  // Frame 1 scrolls by 50: leftwards for the enemy side, rightwards for the party.
  for (const Case c : {Case{10, 555, 55}, Case{0, 55, 555}}) {
    SCOPED_TRACE(c.side);
    Game.Action.TargetSide = c.side;
    plat::Bitmap second;
    CaptureAt(120, second);
    PlayEffect(Effect::BigTornado);
    ASSERT_EQ(second.Width(), kScreenWidth);
    EXPECT_EQ(second.Row(0)[c.dash_x], 0u);
    EXPECT_EQ(second.Row(0)[c.clear_x], plat::PixelRGB(0, 0, 80));
  }
}

}  // namespace
