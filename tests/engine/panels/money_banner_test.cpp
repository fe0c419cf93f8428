/*
 * Checks the two timed displays, the rolling money bar and the sliding banner, by their exact
 * duration and by what they leave behind. Key presses are scheduled before each call, because both
 * run to their end before returning.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/panels/banner.h"
#include "engine/panels/money_roll.h"
#include "engine/text/message_bar.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"

namespace {

using k3pix::SamePixels;

constexpr int kEnter = 13;

class MoneyBannerTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseContinueCursorIdle();
  }
};

TEST_F(MoneyBannerTest, MoneyRollsWithoutAWaitWhenItShrinksAndAfterOneWhenItGrows) {
  struct Case {
    int from, to;
    int wait;
  };
  for (const Case& c : {Case{100, 50, 0}, Case{50, 100, 300}}) {
    SCOPED_TRACE(c.to);
    const int start = elapsed();
    if (c.wait) TapKey(kEnter, start + c.wait);
    backend().ClearPresents();
    RollMoney(c.from, c.to);
    // The roll itself takes 15 * 45 = 675. Growing from 50 to 100 first waits for the key at 300,
    // so it takes 975 in all.
    EXPECT_EQ(elapsed() - start, c.wait + 15 * 45);
    // Every frame shows the figures somewhere else.
    std::set<uint64_t> frames;
    for (const auto& p : backend().presents()) frames.insert(p.hash);
    EXPECT_GE(frames.size(), 15u);
    // The bar ends on the new amount.
    const plat::Bitmap rolled = Gfx.MessageLineImage;
    ShowMessageLine(MoneyBarText(c.to));
    EXPECT_TRUE(SamePixels(rolled, Gfx.MessageLineImage));
    backend().Advance(100);
  }
  EXPECT_EQ(MoneyBarText(1234), ToGameText("現在の所持金‥‥     1234 G"));
}

TEST_F(MoneyBannerTest, TheBannerSlidesInWaitsAndLeavesTheScreenAsItWas) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  bool box_shown = false;
  backend().ScheduleAction(start_time_ + 5 * 80 + 100, [&] {
    box_shown = k3pix::At(Gfx.BackBuffer, 300, 201) != k3pix::At(screen, 300, 201);
  });
  TapKey(kEnter, 5 * 80 + 200);
  const int height = Gfx.BackBuffer.canvas.FontHeight;
  SlideBanner(ToGameText("第一章　旅立ち"));
  EXPECT_TRUE(box_shown);
  // Sliding in takes 400, the key ends the wait at 600, and sliding out takes another 400, so 1000
  // in all. The capture at 500 therefore falls while the banner stands still.
  EXPECT_EQ(elapsed(), 5 * 80 + 200 + 5 * 80);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, height);
}

}  // namespace
