/*
 * Feeds scheduled key, joystick, focus and quit events to the headless backend and checks what the
 * polls write to Inputs.InputBlock and how long the waits last. PollInput rebuilds the block from
 * keys and joystick, while PollJoystickOnly adds to what is there. The waits poll and pump until
 * the input is released or the program closes, so their length is measured on the backend's clock.
 * The last two groups cover raising the window and waking a sleeping loop.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_poll.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/controls/form.h"
#include "shell/reset.h"
#include "support/headless.h"

namespace {

// The defaults are a stick at rest: 32512 lies midway between 16128 and 48896, the values at which
// a direction sets in.
struct Joy {
  int x = 32512;
  int y = 32512;
  uint32_t buttons = 0;
};

// Expected values are written as bare lists, so the field order is part of their meaning: a
// changed order would silently alter every case.
struct Block {
  int MoveDX, MoveDY, Confirm, Cancel, Action3, Action4, Up, Down, Left, Right;
};

Block Read(const TInputBlock& b) {
  return {b.MoveDX, b.MoveDY, b.Confirm, b.Cancel, b.Action3, b.Action4, b.Up, b.Down, b.Left, b.Right};
}

// A field added to Block must be added here as well, or a difference in it would go unnoticed.
bool operator==(const Block& a, const Block& b) {
  return a.MoveDX == b.MoveDX && a.MoveDY == b.MoveDY && a.Confirm == b.Confirm && a.Cancel == b.Cancel &&
         a.Action3 == b.Action3 && a.Action4 == b.Action4 && a.Up == b.Up && a.Down == b.Down && a.Left == b.Left &&
         a.Right == b.Right;
}

// GoogleTest uses this to print both blocks when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Block& b) {
  return os << "{dx " << b.MoveDX << " dy " << b.MoveDY << " ok " << b.Confirm << " cancel " << b.Cancel << " a3 "
            << b.Action3 << " a4 " << b.Action4 << " U" << b.Up << " D" << b.Down << " L" << b.Left << " R"
            << b.Right << "}";
}

class InputPollTest : public k3test::HeadlessTest {
 protected:
  // The presses count only once the messages are processed, so the pump here makes the keys held
  // before the caller polls.
  void Hold(std::initializer_list<int> keys) {
    for (int vk : keys) KeyAt(0, vk, true);
    plat::App().ProcessMessages();
  }
  // Joysticks are numbered from 1. The state stays in force until another one is scheduled for the
  // same number.
  void Joystick(int number, const Joy& j) {
    plat::JoystickState s;
    s.x = j.x;
    s.y = j.y;
    s.buttons = j.buttons;
    backend().ScheduleJoystick(now(), number, s);
  }
  void Inactive() {
    backend().ScheduleFocus(now(), false);
  }
};

struct PollCase {
  const char* name;
  std::vector<int> keys;
  // Without a value the joystick is absent, which differs from one at rest: a resting first
  // joystick still keeps the second from being read.
  std::optional<Joy> joy1;
  std::optional<Joy> joy2;
  bool active;
  Block expected;
};

class PollInputTable : public InputPollTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PollInputTable, Block) {
  const PollCase& c = GetParam();
  if (c.joy1) Joystick(1, *c.joy1);
  if (c.joy2) Joystick(2, *c.joy2);
  if (!c.active) Inactive();
  // The keys go down after the window has lost its focus, if the case asks for that, and a single
  // pump delivers everything before the poll.
  for (int vk : c.keys) KeyAt(0, vk, true);
  plat::App().ProcessMessages();
  // A stale block from an earlier poll must not survive.
  Inputs.InputBlock.Action4 = 1;
  PollInput();
  EXPECT_EQ(Read(Inputs.InputBlock), c.expected);
}

constexpr Block kZero{};

// Opposite keys set both flags, but down and right decide the movement: 38 with 40 gives Up 1,
// Down 1 and MoveDY 1. An axis at 16128 or below means left or up, at 48896 or above right or
// down. In KeysOverrideJoystick the stick gives Left, Down, -1 and 1; keys 39 and 38 then turn the
// movement into 1 and -1, and all four flags stay set. Button bits 1 and 4 confirm, and 2 cancels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PollInputTable,
    ::testing::Values(
        PollCase{"Nothing", {}, std::nullopt, std::nullopt, true, kZero},
        PollCase{"InactiveWindowGivesZeros", {13, 38, 27}, Joy{0, 0, 3}, std::nullopt, false, kZero},
        PollCase{"UpAndDownTogether", {38, 40}, std::nullopt, std::nullopt, true, {0, 1, 0, 0, 0, 0, 1, 1, 0, 0}},
        PollCase{"LeftAndRightTogether", {37, 39}, std::nullopt, std::nullopt, true, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        PollCase{"KeypadDirections", {104, 100}, std::nullopt, std::nullopt, true, {-1, -1, 0, 0, 0, 0, 1, 0, 1, 0}},
        PollCase{"ConfirmKeys", {90}, std::nullopt, std::nullopt, true, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        PollCase{"CancelKeys", {96, 88}, std::nullopt, std::nullopt, true, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        PollCase{"UnlistedKeyDoesNothing", {65}, std::nullopt, std::nullopt, true, kZero},
        PollCase{"JoyThresholdsAreCentred", {}, Joy{16129, 48895, 0}, std::nullopt, true, kZero},
        PollCase{"JoyJustPastLowThresholds", {}, Joy{16128, 16128, 0}, std::nullopt, true,
                 {-1, -1, 0, 0, 0, 0, 1, 0, 1, 0}},
        PollCase{"JoyJustPastHighThresholds", {}, Joy{48896, 48896, 0}, std::nullopt, true,
                 {1, 1, 0, 0, 0, 0, 0, 1, 0, 1}},
        PollCase{"JoyButton1Confirms", {}, Joy{32512, 32512, 1}, std::nullopt, true, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        PollCase{"JoyButton3Confirms", {}, Joy{32512, 32512, 4}, std::nullopt, true, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        PollCase{"JoyButton2Cancels", {}, Joy{32512, 32512, 2}, std::nullopt, true, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        PollCase{"JoyButton4AloneDoesNothing", {}, Joy{32512, 32512, 8}, std::nullopt, true, kZero},
        PollCase{"KeysOverrideJoystick", {39, 38}, Joy{0, 65535, 0}, std::nullopt, true,
                 {1, -1, 0, 0, 0, 0, 1, 1, 1, 1}},
        PollCase{"SecondJoystickWhenFirstIsAbsent", {}, std::nullopt, Joy{0, 32512, 2}, true,
                 {-1, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        PollCase{"SecondJoystickIgnoredWhenFirstAnswers", {}, Joy{}, Joy{0, 0, 1}, true, kZero}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputPollTest, SpareActionListsReadTheirKeys) {
  // Key 65 does nothing with the default table. One list has its key in the first place and the
  // other in the last, so the poll must search the whole list.
  Inputs.KeyTable.Action3 = {65, 0, 0};
  Inputs.KeyTable.Action4 = {0, 0, 66};
  Hold({65, 66});
  PollInput();
  EXPECT_EQ(Read(Inputs.InputBlock), (Block{0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
}

// Joystick buttons 4, 5 and 6 together, and nothing else, ask the main form to close.
TEST_F(InputPollTest, CloseMaskIsExactly56) {
  plat::ctl::Form form("Form1");
  form.SetBounds(0, 0, 600, 467);
  plat::ctl::SetMainForm(&form);
  int closes = 0;
  form.OnClose = [&](plat::ctl::Form&, plat::ctl::CloseAction& action) {
    ++closes;
    // Refusing the close keeps the form alive, so the following masks can be tried on it.
    action = plat::ctl::CloseAction::None;
  };
  struct Mask {
    uint32_t buttons;
    int closes;
  };
  // 56 is 8 + 16 + 32, the bits of buttons 4, 5 and 6. 57 adds button 1, 56 | 64 adds button 7,
  // and 24 and 48 each lack one of the three, so the whole value must be compared and not just
  // those bits.
  for (Mask m : {Mask{56, 1}, Mask{57, 0}, Mask{56 | 64, 0}, Mask{24, 0}, Mask{48, 0}}) {
    closes = 0;
    Joystick(1, Joy{32512, 32512, m.buttons});
    PollInput();
    EXPECT_EQ(closes, m.closes) << "buttons " << m.buttons;
  }
  // The idle handler's joystick poll asks too.
  closes = 0;
  Joystick(1, Joy{32512, 32512, 56});
  PollJoystickOnly();
  EXPECT_EQ(closes, 1);
  // The form is a local variable, so the global pointer to it must be cleared before it goes out
  // of scope.
  plat::ctl::SetMainForm(nullptr);
}

TEST_F(InputPollTest, JoystickOnlyPollAddsToTheBlockFromJoystickOneAlone) {
  Hold({13});
  Joystick(2, Joy{0, 0, 1});
  // Set by hand to show that this poll doesn't clear the block; the held Enter key and the second
  // joystick must add nothing to it.
  Inputs.InputBlock.Cancel = 1;
  PollJoystickOnly();
  // No keys, no clearing and no second joystick.
  EXPECT_EQ(Read(Inputs.InputBlock), (Block{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));

  Joystick(1, Joy{65535, 32512, 2});
  PollJoystickOnly();
  // The stick at the far right adds MoveDX and Right, and button 2 sets the Cancel that was there
  // already.
  EXPECT_EQ(Read(Inputs.InputBlock), (Block{1, 0, 0, 1, 0, 0, 0, 0, 0, 1}));

  Inactive();
  // Cleared by hand, since the poll won't do it. Joystick 1 is still pressed, but an inactive
  // window must add nothing.
  Inputs.InputBlock = TInputBlock{};
  PollJoystickOnly();
  EXPECT_EQ(Read(Inputs.InputBlock), kZero);
}

// The message bar is shown again (a present) on each poll that reads a joystick.
TEST_F(InputPollTest, JoystickPollRepresentsTheMessageBar) {
  CreateGameBitmaps();
  PollInput();
  EXPECT_TRUE(backend().presents().empty());  // no joystick, nothing to show
  Joystick(1, Joy{});
  PollInput();
  PollJoystickOnly();
  // One present comes from each of the two polls made after the joystick appeared.
  EXPECT_EQ(backend().presents().size(), 2u);
}

// A joystick press makes no event of its own; the poll wakes the loop, so a
// wait whose idle step saw the press does not sleep until the next event.
TEST_F(InputPollTest, JoystickConfirmWakesTheWaitingLoop) {
  Joystick(1, Joy{32512, 32512, 1});
  plat::App().on_idle = [](bool& done) {
    PollInput();
    if (Inputs.InputBlock.Confirm == 1) Session.MenuResult = 1;
    // Tells the loop that idle work is finished and it may sleep. Nothing else is scheduled, so
    // the poll's own wake-up has to bring the loop back to look at MenuResult.
    done = true;
  };
  WaitMenuResult();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(backend().starve_count(), 0);
}

// The wake-up goes out once per press: while the button stays held the
// release wait sleeps between its polls, and the clock runs on to the release.
TEST_F(InputPollTest, AHeldJoystickButtonLetsTheReleaseWaitSleep) {
  Joystick(1, Joy{32512, 32512, 1});
  plat::JoystickState released;
  // The axes are centred explicitly, because a low value would read as a direction still held and
  // the release wait would go on.
  released.x = released.y = 32512;
  backend().ScheduleJoystick(start_time_ + 200, 1, released);
  PollInput();
  // Uses up the wake-up from the first poll; left in the queue, it would end the timed wait below
  // early.
  PumpMessages();  // the press's wake-up
  PollInput();     // still held: nothing more to wake for
  // Sleeping the full 50 shows that the second poll of the same press posted no new wake-up.
  plat::App().WaitForMessageUntil(now() + 50);
  EXPECT_EQ(elapsed(), 50);
  WaitInputReleased();
  EXPECT_EQ(elapsed(), 200);
}

TEST_F(InputPollTest, WaitInputReleasedReturnsAtOnceWhenNothingIsHeld) {
  int pumped = 0;
  // Runs if messages are pumped, so a count of 0 shows that the wait returned without pumping.
  plat::App().Post([&] { ++pumped; });
  WaitInputReleased();
  EXPECT_EQ(elapsed(), 0);
  EXPECT_EQ(pumped, 0);
}

TEST_F(InputPollTest, WaitInputReleasedPumpsWhileEscapeIsHeld) {
  Hold({27});
  KeyAt(300, 27, false);
  int ticks = 0;
  plat::Timer timer;
  // The wait lasts from 0 to 300, so an interval of 100 gives ticks at 100, 200 and 300.
  timer.SetInterval(100);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  WaitInputReleased();
  EXPECT_EQ(elapsed(), 300);
  EXPECT_EQ(ticks, 3);  // the pumps ran the timer meanwhile
}

TEST_F(InputPollTest, WaitInputReleasedWaitsForEveryAxisAndButton) {
  Hold({38, 13});
  // Enter is released at 100 but the Up key is held until 250, so the wait must last until the
  // later of the two.
  KeyAt(100, 13, false);
  KeyAt(250, 38, false);
  WaitInputReleased();
  EXPECT_EQ(elapsed(), 250);
}

TEST_F(InputPollTest, WaitConfirmReleasedIgnoresOtherInput) {
  // Escape and Up stay down for the whole test, so a wait that looked at them would never return
  // at 0 or at 180.
  Hold({27, 38});
  WaitConfirmReleased();
  EXPECT_EQ(elapsed(), 0);
  Hold({32});
  KeyAt(180, 32, false);
  WaitConfirmReleased();
  EXPECT_EQ(elapsed(), 180);
}

TEST_F(InputPollTest, ReleaseWaitsEndWhenTheProgramCloses) {
  Hold({13});
  plat::Event quit;
  quit.type = plat::EventType::Quit;
  // Enter is never released here, so the quit event at 50 is the one thing that can end the wait.
  backend().ScheduleAfterStart(50, quit);
  WaitInputReleased();
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(elapsed(), 50);
  WaitConfirmReleased();  // already closing: back at once
  EXPECT_EQ(elapsed(), 50);
}

}  // namespace

namespace {

// Replaces RaiseWindow with a counter, as the call has no result a test could read.
class RaiseCounter : public plat::HeadlessBackend {
 public:
  void RaiseWindow() override { ++raises; }
  int raises = 0;
};

TEST(BringGameToFront, RaisesTheWindowOnlyInWindowMode) {
  auto backend = std::make_unique<RaiseCounter>();
  // Ownership moves to the platform in the next line, so this plain pointer is kept for reading
  // the counter; it is valid until TakeBackend.
  RaiseCounter* b = backend.get();
  plat::SetBackend(std::move(backend));
  ResetGameState();
  BringGameToFront();
  EXPECT_EQ(b->raises, 1);
  // In full screen the second call must leave the count at 1.
  Gfx.FullScreen = 1;
  BringGameToFront();
  EXPECT_EQ(b->raises, 1);
  ResetGameState();
  // This test has no fixture to clean up after it, so it removes its backend itself.
  plat::TakeBackend();
}

}  // namespace

namespace {

class JoystickWakeTest : public k3test::HeadlessTest {};

// The idle step polls and then sleeps; a stick pressed later must wake it.
TEST_F(JoystickWakeTest, AWaitWakesWhenTheStickChanges) {
  plat::JoystickState pressed;
  pressed.buttons = 1;
  // The press comes at 500, when the loop has already polled, found nothing and gone to sleep; in
  // JoystickConfirmWakesTheWaitingLoop the button is down from the start.
  backend().ScheduleJoystick(start_time_ + 500, 1, pressed);
  plat::App().on_idle = [](bool& done) {
    PollInput();
    if (Inputs.InputBlock.Confirm == 1) Session.MenuResult = 1;
    done = true;
  };
  WaitMenuResult();
  EXPECT_EQ(Session.MenuResult, 1);
  // An end at exactly 500 shows that the change of the stick itself woke the loop, as no other
  // event is scheduled.
  EXPECT_EQ(elapsed(), 500);
  EXPECT_EQ(backend().starve_count(), 0);
}

}  // namespace
