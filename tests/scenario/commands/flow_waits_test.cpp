#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/flow_state.h"
#include "scenario/state.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class FlowWaitTest : public k3test::CommandTest {
 protected:
  explicit FlowWaitTest(uint32_t start_time = 100000) : CommandTest(start_time) {}
  int SinceCueStart() const { return plat::MsDiff(now(), Timing.WaitStart); }
  // The hash a present of the back buffer as it stands records; nothing else
  // stays recorded.
  uint64_t HashOfScreen() {
    PresentBackBuffer();
    const uint64_t hash = backend().presents().back().hash;
    backend().ClearPresents();
    return hash;
  }
  // Presents of `hash` at `time`.
  size_t PresentsAt(uint32_t time, uint64_t hash) {
    const auto& all = backend().presents();
    return size_t(std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.time == time && p.hash == hash; }));
  }
};

TEST_F(FlowWaitTest, APlainWaitWaitsItsMillisecondsThenTheFrame) {
  struct Case {
    const char* line;
    int skip_waits;
    int elapsed;
  };
  const Case cases[] = {
      {"B7>250:A8;", 0, 250 + 65 + 65},
      {"B7>250ms:A8;", 0, 250 + 65 + 65},  // lenient
      {"B7>250:A8;", 1, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(std::string("@2\n") + c.line + "\n");
    Game.ScenarioVars[sv::SkipWaits] = c.skip_waits;
    const int start = elapsed();
    Run(2);
    EXPECT_EQ(elapsed() - start, c.elapsed) << c.line << " skip " << c.skip_waits;
  }
}

TEST_F(FlowWaitTest, CueWaitsReturnAtTheirCueTimesAfterTheStart) {
  std::vector<int> times;
  FakeCommand mark("M8", [&](ScriptArgs&) {
    times.push_back(SinceCueStart());
    return CommandResult::Continue;
  });
  // Frames off, so only the cues set the pace.
  ScriptFixture script("@2\nGA>1:B7>100:GU:KN:M8:KN:M8:B7>500:KS>x:M8:KN:KN:M8:A8;\n");
  Run(2);
  // Cues 2 (820) and 3 (1060) are late after the long wait and return at once.
  EXPECT_EQ(times, (std::vector<int>{340, 580, 1080, 1300}));
  EXPECT_EQ(plat::MsDiff(Timing.WaitStart, start_time_), 100);
  EXPECT_EQ(Timing.CueIndex, 5);
  EXPECT_EQ(Timing.WorkTable[999], 240 * 999 + 340);
}

TEST_F(FlowWaitTest, CuesWithoutAScheduleOrPastItsEndReturnAtOnce) {
  FakeCommand skip_to_last("M8", [](ScriptArgs&) {
    Timing.CueIndex = 999;
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nGA>1:KN:KS>1:A8;\nGA>1:GU:M8:KN:KN:KS>1:A8;\n");
  Run(2);
  EXPECT_EQ(Timing.CueIndex, 0);
  EXPECT_EQ(elapsed(), 0);
  Run(3);
  EXPECT_EQ(SinceCueStart(), 240 * 999 + 340);  // the last cue, and no further
  EXPECT_EQ(Timing.CueIndex, 1000);
}

TEST_F(FlowWaitTest, TheLongCuePlaysItsScenesOnTheNewBackdrop) {
  CreateGameBitmaps();
  plat::FillPixels(Gfx.OverlayLayer, 0, 0, 600, 440, 0x123456);
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x00FF00);
  const uint64_t before = HashOfScreen();
  // Frames on: each scene shows the screen it kept, at the cue, before the
  // backdrop's top is copied in.
  ScriptFixture script("@2\nGU:GH:A8;\n");
  FlowCommands.LetterboxOn = 1;
  Run(2);
  EXPECT_EQ(PresentsAt(Timing.WaitStart + 64000, before), 2u);
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 20);  // spent by the scenes
  EXPECT_EQ(FlowCommands.LetterboxOn, 0);
  EXPECT_EQ(Timing.CueIndex, 1);
  // The cue builds the red sky over the old overlay and shows its top.
  EXPECT_EQ(Gfx.BackBuffer.Row(0)[0], plat::PixelRGB(40 + 3 * 58, 58, 58));
  EXPECT_EQ(Gfx.BackBuffer.Row(399)[599], plat::PixelRGB(399 - 250, (399 - 290) / 2, (399 - 290) / 2));
  EXPECT_EQ(Gfx.BackBuffer.Row(400)[0], 0x00FF00u);  // the bottom band stays
}

// Past half the clock's range, a clock reading of 0 lies in the future.
class FlowWaitLateClockTest : public FlowWaitTest {
 protected:
  FlowWaitLateClockTest() : FlowWaitTest(0x90000000u) {}
};

TEST_F(FlowWaitLateClockTest, WithoutAScheduleTheLongCueDoesNotWait) {
  CreateGameBitmaps();
  Battle.KeepSavedScreen = 1;  // the first scene takes it back to 0
  ScriptFixture script("@2\nGA>1:GH:KN:A8;\n");
  Run(2);
  EXPECT_EQ(elapsed(), 0);
  EXPECT_EQ(Battle.KeepSavedScreen, 0);
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 20);
  EXPECT_EQ(Timing.CueIndex, 1);
}

TEST_F(FlowWaitTest, TheTimingTestShowsHowLongSceneZeroPlayedAndEndsTheGame) {
  CreateGameBitmaps();
  FakeCommand after("M8");
  ScriptFixture script("@2\nHE:M8:A8;\n");
  Run(2);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0], "0ms");  // scene 0 has nothing to play; the waits before it do not count
  EXPECT_EQ(Session.FastMode, 1);
  EXPECT_EQ(Game.Action.AreaShape, 3);
  EXPECT_EQ(Game.ActingSlot, 19);
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(after.calls(), 0);
  // The area is aimed after the first wait, and the screen the scene kept is
  // shown after the second.
  const auto& shown = backend().presents();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_GE(plat::MsDiff(shown.front().time, start_time_), 800);
  EXPECT_EQ(plat::MsDiff(shown.back().time, shown[shown.size() - 2].time), 1500);
  const int scene_due = plat::MsDiff(shown.back().time, start_time_);

  // Closing as the scene is due: no box.
  Fresh();
  backend().ScheduleAction(now() + uint32_t(scene_due), [] { Session.QuitRequested = 1; });
  Run(2);
  EXPECT_TRUE(hooks.messages.empty());
}

}  // namespace
