/*
 * Drives the application loop with a headless backend, whose clock and input follow a script.
 * Tests queue messages with Post, start timers or schedule events, then run the loop through
 * ProcessMessages for one pass, HandleMessage for one step or Run until it terminates. Advance
 * moves the clock without pumping, so due timers and events take effect at the next pump. The last
 * two tests use the backend directly, without the loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/application.h"
#include "platform/input_state.h"
#include "platform/scope_guard.h"
#include "support/headless.h"

namespace {

using k3test::HeadlessTest;
using plat::App;

class ApplicationTest : public HeadlessTest {};

TEST_F(ApplicationTest, TimerTicksOnlyWhenTheQueueIsEmpty) {
  std::vector<std::string> order;
  plat::Timer timer;
  timer.SetInterval(40);
  timer.OnTimer = [&] { order.push_back("tick"); };
  timer.SetEnabled(true);
  // The timer is overdue before either message is posted, and still comes last: posted messages go
  // first, whatever the times.
  backend().Advance(50);
  App().Post([&] { order.push_back("a"); });
  App().Post([&] { order.push_back("b"); });
  App().ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "tick"}));
}

TEST_F(ApplicationTest, TicksMissedWhileBusyCollapseIntoOne) {
  int ticks = 0;
  plat::Timer timer;
  timer.SetInterval(40);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  backend().Advance(400);  // ten intervals pass without a pump
  App().ProcessMessages();
  EXPECT_EQ(ticks, 1);
  App().ProcessMessages();
  // The next tick is counted from the moment the late one ran. Counting from the original start
  // would leave nine more due at once.
  EXPECT_EQ(ticks, 1);  // next one only a full interval later
  backend().Advance(40);
  App().ProcessMessages();
  EXPECT_EQ(ticks, 2);
}

TEST_F(ApplicationTest, DisabledOrZeroIntervalTimerNeverTicks) {
  int ticks = 0;
  plat::Timer timer;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(0);
  timer.SetEnabled(true);
  plat::Timer off;
  off.OnTimer = [&] { ++ticks; };
  off.SetInterval(10);
  backend().Advance(1000);
  App().ProcessMessages();
  EXPECT_EQ(ticks, 0);
}

TEST_F(ApplicationTest, HandleMessageWaitsForTheNextTimerWhenIdle) {
  int ticks = 0;
  plat::Timer timer;
  timer.SetInterval(3000);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  App().HandleMessage();  // idle: blocks until the timer is due
  EXPECT_EQ(elapsed(), 3000);
  // The first call sleeps until the timer is due, and the tick is checked after this second one.
  App().HandleMessage();
  EXPECT_EQ(ticks, 1);
}

TEST_F(ApplicationTest, RuntimeErrorAbandonsTheHandlerAndTheLoopGoesOn) {
  std::vector<std::string> seen;
  App().on_error = [&](const plat::RuntimeError& e) { seen.push_back(std::string("box:") + e.what()); };
  int guard = 0;
  App().Post([&] {
    // Its destructor puts guard back to 0 while the exception unwinds the handler, which matters
    // because the loop carries on with the next message.
    plat::RestoreOnExit<int> restore(guard, 1);
    throw plat::RuntimeError(plat::RuntimeError::Kind::Conversion, "'x' is not a valid integer value");
  });
  App().Post([&] { seen.push_back("next"); });
  App().ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"box:'x' is not a valid integer value", "next"}));
  EXPECT_EQ(guard, 0);  // the abandoned handler's guard was put back
}

TEST_F(ApplicationTest, TerminateIsIdempotentAndStopsTheLoop) {
  int ran = 0;
  App().Post([&] {
    ++ran;
    App().Terminate();
    // The second call must change nothing. The message posted below was queued before Run started,
    // yet it is dropped, so ran stays 1.
    App().Terminate();
  });
  App().Post([&] { ++ran; });
  App().Run();
  EXPECT_TRUE(App().Terminated());
  EXPECT_EQ(ran, 1);
}

TEST_F(ApplicationTest, CloseRequestWithoutAFormEndsTheLoop) {
  plat::Event close;
  close.type = plat::EventType::CloseRequest;
  backend().ScheduleAfterStart(25, close);
  App().Run();
  EXPECT_EQ(elapsed(), 25);
}

TEST_F(ApplicationTest, StarvingHeadlessRunEndsInsteadOfHanging) {
  App().Run();  // nothing scheduled at all
  // With no message, timer or event to wake it, the backend reports one starvation and the loop
  // terminates.
  EXPECT_TRUE(App().Terminated());
  EXPECT_EQ(backend().starve_count(), 1);
}

TEST_F(ApplicationTest, KeyStateFollowsEventsAndFocusLossReleasesKeys) {
  KeyAt(10, 37, true);
  // No key-up is scheduled: key 37 is released by the loss of focus alone, at 20 ms.
  backend().ScheduleFocus(backend().StartTime() + 20, false);
  backend().Advance(10);
  App().ProcessMessages();
  EXPECT_TRUE(plat::KeyHeld(37));
  backend().Advance(10);
  App().ProcessMessages();
  EXPECT_FALSE(plat::KeyHeld(37));
  EXPECT_FALSE(backend().WindowActive());
}

TEST_F(ApplicationTest, ScriptedJoystickChangesApplyAtTheirTimes) {
  plat::JoystickState right;
  right.x = 65535;
  right.buttons = 1;
  backend().ScheduleJoystick(backend().StartTime() + 50, 1, right);
  EXPECT_FALSE(backend().Joystick(1).present);
  backend().Advance(50);
  // The scripted state shows as soon as its time is reached, with no message pump between, and
  // affects joystick 1 but not 2.
  EXPECT_EQ(backend().Joystick(1).x, 65535);
  EXPECT_FALSE(backend().Joystick(2).present);
}

TEST_F(ApplicationTest, PresenterRecordsTimeAndHash) {
  std::vector<uint32_t> a(4, 0), b(4, 0);
  // One pixel differs, and it is the last one, so a hash that stopped short of the end would not
  // tell the images apart.
  b[3] = 0x00FF0000;
  backend().Present({a.data(), 2, 2, 2});
  backend().Advance(5);
  backend().Present({b.data(), 2, 2, 2});
  backend().Present({a.data(), 2, 2, 2});
  const auto& p = backend().presents();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].time - p[0].time, 5u);
  EXPECT_NE(p[0].hash, p[1].hash);
  // The same pixels give the same hash although the frames were presented at different times.
  EXPECT_EQ(p[0].hash, p[2].hash);
}

}  // namespace
