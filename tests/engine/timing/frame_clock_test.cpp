/*
 * Checks the game's waits on a simulated clock, which moves when a test advances it or a wait
 * blocks, so exact millisecond results can be expected. Frame waits add their period to a running
 * due time set by ResetFrameClock, while WaitMs and WaitScaled count from the moment of the call.
 * Two flags steer them: SkipWaits drops waits, and Timing.ForceWaitOnce overrides it until some
 * call consumes it. Cue waits follow a table of times measured from Timing.WaitStart, and menu
 * waits run the application loop until Session.MenuResult is set. Once Session.QuitRequested is
 * set, all of them return at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "support/headless.h"

namespace {

class FrameClockTest : public k3test::HeadlessTest {
 protected:
  // Counts the pumps: a posted message runs once per ProcessMessages pass.
  int CountPumpsDuring(void (*wait)()) {
    // The count restarts before the first post, so one test can measure several waits in turn.
    pumps_ = 0;
    ArmPumpCounter();
    wait();
    return pumps_;
  }
  void ArmPumpCounter() {
    plat::App().on_idle = nullptr;
    plat::App().Post([this] {
      ++pumps_;
      // Posting itself again leaves one message for the next pass, which is what makes the count
      // equal the number of passes. With armed_ false it runs once and the count can be 0 or 1.
      if (armed_) ArmPumpCounter();
    });
  }
  void SetSkip(bool on) { Game.ScenarioVars[sv::SkipWaits] = on ? 1 : 0; }
  int pumps_ = 0;
  bool armed_ = true;
};

TEST_F(FrameClockTest, LateFrameReturnsAtOnceAndScheduleDoesNotDrift) {
  ResetFrameClock();
  backend().Advance(280);  // the first frame's work overran its 80 ms by 200
  FrameWait80();
  EXPECT_EQ(elapsed(), 280);  // returned at once
  FrameWait80();
  EXPECT_EQ(elapsed(), 280);  // still behind schedule (160)
  FrameWait80();
  EXPECT_EQ(elapsed(), 280);  // 240 < 280
  // The due time has gone 80, 160, 240 and now 320, which is the first one after 280, so this call
  // sleeps the remaining 40 ms.
  FrameWait80();
  EXPECT_EQ(elapsed(), 320);  // caught up: the sequence ends at the sum of its periods
  FrameWait65();
  FrameWait45();
  FrameWait90();
  EXPECT_EQ(elapsed(), 320 + 65 + 45 + 90);
}

TEST_F(FrameClockTest, FrameWaitExactlyDuePumpsOnce) {
  ResetFrameClock();
  backend().Advance(80);
  // The message stands for the pump: a wait that returned early because its time had come, without
  // handling messages, would leave pumps_ at 0.
  plat::App().Post([this] { ++pumps_; });
  FrameWait80();
  EXPECT_EQ(pumps_, 1);
  EXPECT_EQ(elapsed(), 80);
}

TEST_F(FrameClockTest, ClockBaseJustBelowTheWrap) {
  // Start four milliseconds before the 32-bit clock wraps.
  plat::SetBackend(std::make_unique<plat::HeadlessBackend>(0xFFFFFFFCu));
  ResetFrameClock();
  FrameWait80();
  // The sum wraps to 76, smaller than the start value. A wait that compared the two times directly
  // instead of their difference would stop too early or hang.
  EXPECT_EQ(plat::NowMs(), 0xFFFFFFFCu + 80u);
  WaitMs(30);
  EXPECT_EQ(plat::NowMs(), 0xFFFFFFFCu + 110u);
  WaitScaled(100);
  EXPECT_EQ(plat::NowMs(), 0xFFFFFFFCu + 171u);
}

struct SkipCase {
  const char* name;
  bool skip;
  bool force;
  int waitms_elapsed;      // WaitMs(100)
  bool force_after_waitms;
  int frames_elapsed;      // ResetFrameClock + 3 x FrameWait80 (fresh flags)
  bool force_after_frames;
  int scaled_elapsed;      // WaitScaled(100) (fresh flags)
  bool force_after_scaled;
};

class SkipForceTable : public FrameClockTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipForceTable, WhichCallWaitsAndWhichConsumesTheFlag) {
  const SkipCase& c = GetParam();
  // Run before each of the three parts because a call may clear ForceWaitOnce and so change the
  // conditions for the next one.
  auto set_flags = [&] {
    SetSkip(c.skip);
    Timing.ForceWaitOnce = c.force ? 1 : 0;
  };

  set_flags();
  uint32_t t0 = now();
  WaitMs(100);
  EXPECT_EQ(plat::MsDiff(now(), t0), c.waitms_elapsed);
  EXPECT_EQ(Timing.ForceWaitOnce == 1, c.force_after_waitms);

  set_flags();
  t0 = now();
  // ResetFrameClock takes the flag and decides for the frame waits that follow: with skip and
  // force set, all three periods are waited, 240 ms in total.
  ResetFrameClock();
  FrameWait80();
  FrameWait80();
  FrameWait80();
  EXPECT_EQ(plat::MsDiff(now(), t0), c.frames_elapsed);
  EXPECT_EQ(Timing.ForceWaitOnce == 1, c.force_after_frames);

  set_flags();
  // A marker value: WaitScaled writes 61 over it before waiting, so 100 ms becomes 61 and not 50.
  // When it skips, it returns before that write and the 50 survives.
  Game.ScenarioVars[sv::WaitScalePercent] = 50;
  t0 = now();
  WaitScaled(100);
  EXPECT_EQ(plat::MsDiff(now(), t0), c.scaled_elapsed);
  EXPECT_EQ(Timing.ForceWaitOnce == 1, c.force_after_scaled);
  EXPECT_EQ(Game.ScenarioVars[sv::WaitScalePercent], c.skip ? 50 : 61);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SkipForceTable,
    ::testing::Values(SkipCase{"none", false, false, 100, false, 240, false, 61, false},
                      SkipCase{"force", false, true, 100, false, 240, false, 61, true},
                      SkipCase{"skip", true, false, 0, false, 0, false, 0, false},
                      SkipCase{"skip_force", true, true, 100, false, 240, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameClockTest, ForceConsumedByResetIsNotSeenByWaitMs) {
  SetSkip(true);
  Timing.ForceWaitOnce = 1;
  ResetFrameClock();
  // The forced wait was handed to the frame clock by the reset, so this frame lasts its 80 ms
  // while the WaitMs below is skipped as usual.
  FrameWait80();
  EXPECT_EQ(elapsed(), 80);
  WaitMs(50);
  EXPECT_EQ(elapsed(), 80);
}

TEST_F(FrameClockTest, WaitMsZeroPumpsExactlyOnceAndNotAtAllWhenSkipping) {
  armed_ = false;
  EXPECT_EQ(CountPumpsDuring([] { WaitMs(0); }), 1);
  EXPECT_EQ(elapsed(), 0);
  SetSkip(true);
  EXPECT_EQ(CountPumpsDuring([] { WaitMs(0); }), 0);
  // The posted message is still waiting; drain it.
  PumpMessages();
}

TEST_F(FrameClockTest, WaitScaledRoundsToTheNearestMillisecond) {
  // 50 ms scales to 30.5 and goes up to 31, 10 ms to 6.1 and down to 6, and 1 ms to 0.61, which
  // still waits 1.
  const std::vector<std::pair<int, int>> cases = {{100, 61}, {1, 1}, {50, 31}, {10, 6}, {0, 0}};
  for (auto [ms, expected] : cases) {
    const uint32_t t0 = now();
    WaitScaled(ms);
    EXPECT_EQ(plat::MsDiff(now(), t0), expected) << ms;
  }
}

TEST_F(FrameClockTest, QuitEndsEveryWaitAndPump) {
  // A handler that asks to quit 10 ms in.
  plat::Event close;
  close.type = plat::EventType::Quit;
  backend().ScheduleAfterStart(10, close);

  WaitMs(1000);
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(elapsed(), 10);

  const uint32_t t0 = now();
  WaitMs(500);
  WaitScaled(500);
  ResetFrameClock();
  FrameWait90();
  // The waits from here on get real work to do, 700 ms and a cue at 900 ms, so the total of 0 at
  // the end comes from the quit and not from empty settings.
  Timing.WaitStart = now();
  Timing.WaitLength = 700;
  WaitUntilDeadline();
  Timing.CueCount = 1;
  Timing.WorkTable[0] = 900;
  WaitScheduledStep();
  EXPECT_EQ(Timing.CueIndex, 0);  // not advanced when stopped by the quit
  Session.MenuResult = 5;
  WaitMenuResult();
  EXPECT_EQ(Session.MenuResult, 5);  // left unchanged
  WaitOneMessage();
  PumpMessages();
  EXPECT_EQ(plat::MsDiff(now(), t0), 0);
}

TEST_F(FrameClockTest, CueScheduleWaitsForEachCueAndStopsAtTheFilledCount) {
  Timing.WaitStart = now();
  Timing.CueIndex = 0;
  Timing.CueCount = 2;
  Timing.WorkTable[0] = 150;
  // Cue times are offsets from WaitStart, not gaps between cues: the second wait ends at 400, not
  // at 550.
  Timing.WorkTable[1] = 400;
  Timing.WorkTable[2] = 9999;  // never filled by the starting command
  WaitScheduledStep();
  EXPECT_EQ(elapsed(), 150);
  WaitScheduledStep();
  EXPECT_EQ(elapsed(), 400);
  // CueIndex has reached CueCount, so this call returns without reading the third entry.
  WaitScheduledStep();
  EXPECT_EQ(elapsed(), 400);
  EXPECT_EQ(Timing.CueIndex, 2);
}

TEST_F(FrameClockTest, SkipWaitsDoesNotShortenTheCueSchedule) {
  SetSkip(true);
  Timing.WaitStart = now();
  Timing.CueCount = 1;
  Timing.WorkTable[0] = 120;
  WaitScheduledStep();
  EXPECT_EQ(elapsed(), 120);
}

TEST_F(FrameClockTest, WalkWaits) {
  Game.ScenarioVars[sv::WalkWait] = 0;
  // An arbitrary mark that a reset or a frame wait would overwrite.
  Timing.FrameClockDue = 7;
  WaitWalkStep();
  WaitWalkStepKeys();
  EXPECT_EQ(Timing.FrameClockDue, 7);  // the frame clock is not touched
  EXPECT_EQ(elapsed(), 0);

  Game.ScenarioVars[sv::WalkWait] = 80;
  ResetFrameClock();
  WaitWalkStep();
  EXPECT_EQ(elapsed(), 105);
  ResetFrameClock();
  WaitWalkStepKeys();
  // With WalkWait 80 the plain step took 105 ms and the one with keys takes 125, which adds up to
  // 230.
  EXPECT_EQ(elapsed(), 230);
}

TEST_F(FrameClockTest, WaitMenuResultRunsIdleAgainAtOnceWhileItIsBusy) {
  int idle_calls = 0;
  plat::App().on_idle = [&](bool& done) {
    ++idle_calls;
    // Leaving done true would let the loop block with no event due, and the fifth call would not
    // come at once.
    done = false;  // busy: call me again at once
    if (idle_calls == 5) Session.MenuResult = 3;
  };
  WaitMenuResult();
  EXPECT_EQ(idle_calls, 5);
  EXPECT_EQ(Session.MenuResult, 3);
  EXPECT_EQ(elapsed(), 0);  // never blocked
}

TEST_F(FrameClockTest, WaitMenuResultBlocksUntilAHandlerPosts) {
  plat::App().on_event = [](const plat::Event& e) {
    if (e.type == plat::EventType::KeyDown && e.vk == 13) Session.MenuResult = 1;
  };
  int idle_calls = 0;
  plat::App().on_idle = [&](bool&) { ++idle_calls; };
  // Key 32 wakes the loop at 300 ms without setting a result, so the wait has to go idle and block
  // a second time until key 13 arrives.
  KeyAt(300, 32, true);
  KeyAt(500, 13, true);
  WaitMenuResult();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(elapsed(), 500);
  EXPECT_EQ(idle_calls, 2);  // once before each block
}

}  // namespace
