/*
 * Runs one-line scripts and checks what their commands leave in the scenario variables, in other
 * game state and in data records. Most cases go through a helper that starts afresh, seeds the
 * variables and runs record 2. Bad input is checked in three forms: ignored, reported as a
 * scenario error, or thrown as a conversion error. The two key-wait tests feed different devices
 * into one shared timing check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/runtime_error.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/flow_state.h"
#include "scenario/record_store.h"
#include "scenario/state.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class VariableTest : public k3test::CommandTest {
 protected:
  // Runs one command on variables set up as `vars` (index, value pairs).
  void RunLine(const std::string& line, std::initializer_list<std::pair<int, int>> vars = {}) {
    Fresh();
    // The appended ":A8;" ends the event, so callers pass commands without a terminator. Seeding
    // comes after Fresh so that the values are in place when the script starts.
    ScriptFixture script("@2\n" + line + ":A8;\n");
    for (const auto& [v, n] : vars) Game.ScenarioVars[size_t(v)] = n;
    Run(2);
  }
  static int Var(int v) { return Game.ScenarioVars[size_t(v)]; }

  // Up held until 300 ms, down from 400 until 650: each wait ends within a poll
  // of its release, and a wait whose direction is not held pumps once.
  void ExpectWaitsEndAtTheReleases() {
    std::vector<int> times;
    FakeCommand mark("M8", [&](ScriptArgs&) {
      times.push_back(elapsed());
      return CommandResult::Continue;
    });
    // M8 is faked to note the time after each wait. Up is released at 300, so B7's 100 ms end at
    // 400 or just after, when down is already held: NL then returns at once and NM waits until
    // 650.
    ScriptFixture script("@2\nGA>1:NM:M8:NL:M8:B7>100:NL:M8:NM:M8:A8;\n");
    Run(2);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0], 0);  // down not held
    EXPECT_GE(times[1], 300);
    EXPECT_LT(times[1], 311);
    EXPECT_EQ(times[2], times[1] + 100);  // up no longer held
    EXPECT_GE(times[3], 650);
    EXPECT_LT(times[3], 661);
  }
};

TEST_F(VariableTest, CountersAndCopiesKeepTheirLimits) {
  struct Case {
    std::string line;
    int a, a_value, b_value;
    int a_after;
  };
  // MG adds one and stops at 99999, even from the largest int, where a plain increment would
  // overflow. P7 copies the second variable into the first. P9 lowers a variable to the given
  // limit and never raises it: 5 with limit 3 becomes 3, with limit 6 it stays 5.
  const Case cases[] = {
      {"MG>7", 7, 99999, 0, 99999},
      {"MG>7", 7, 99998, 0, 99999},
      {"MG>7", 7, -5, 0, -4},
      {"MG>7", 7, 2147483647, 0, 99999},
      {"P7>7>8", 7, 1, 42, 42},
      {"P9>7>3", 7, 5, 0, 3},
      {"P9>7>5", 7, 5, 0, 5},
      {"P9>7>6", 7, 5, 0, 5},
      {"P9>7>-1", 7, -1, 0, -1},
  };
  for (const auto& c : cases) {
    RunLine(c.line, {{c.a, c.a_value}, {8, c.b_value}});
    EXPECT_EQ(Var(c.a), c.a_after) << c.line << " from " << c.a_value;
  }
  RunLine("MN>-12");
  EXPECT_EQ(Var(210), -12);
}

TEST_F(VariableTest, StoryCountersStepThroughTheirSequences) {
  // MR on 225, every value from 0 to 19.
  const int mr[] = {1, 2, 2, 4, 5, 5, 7, 8, 8, 11, 10, 12, 13, 14, 14, 16, 17, 17, 18, 19};
  for (int from = 0; from < 20; ++from) {
    RunLine("MR", {{225, from}});
    EXPECT_EQ(Var(225), mr[from]) << "MR from " << from;
  }
  // Two steps from 9 go to 11 and then 12, passing over 10, which MR leaves where it is.
  RunLine("MR:MR", {{225, 9}});
  EXPECT_EQ(Var(225), 12);

  const int pj[] = {1, 2, 3, 3, 5, 5, 6};
  // PJ moves 422 only while 225 is 18, so each start value is run a second time with 17 and must
  // stay put.
  for (int from = 0; from < 7; ++from) {
    RunLine("PJ", {{225, 18}, {422, from}});
    EXPECT_EQ(Var(422), pj[from]) << "PJ from " << from;
    RunLine("PJ", {{225, 17}, {422, from}});
    EXPECT_EQ(Var(422), from) << "PJ while 225 is not 18, from " << from;
  }

  struct Case {
    const char* line;
    int v422, v283, v525;
    int v525_after;
  };
  // PU takes 525 from 0 to 1 when 283 is 1 and 422 is 6 or 9, but not 5. PV takes it from 1 to 2.
  // Any other value of 525 stays, so repeating either command does no harm.
  const Case cases[] = {
      {"PU", 6, 1, 0, 1}, {"PU", 9, 1, 0, 1}, {"PU", 5, 1, 0, 0}, {"PU", 6, 0, 0, 0},
      {"PU", 6, 1, 2, 2}, {"PV", 0, 0, 1, 2}, {"PV", 0, 0, 0, 0}, {"PV", 0, 0, 2, 2},
  };
  for (const auto& c : cases) {
    RunLine(c.line, {{422, c.v422}, {283, c.v283}, {525, c.v525}});
    EXPECT_EQ(Var(525), c.v525_after) << c.line << " " << c.v422 << " " << c.v283 << " " << c.v525;
  }
}

// As in the flow commands, an index outside 0..999 is ignored and the script goes on.
TEST_F(VariableTest, AVariableIndexOutsideItsRangeIsIgnored) {
  for (const char* line : {"MG>1000", "MG>-1", "P7>1000>5", "P7>5>1000", "P7>-1>1000", "P9>-1>3", "P9>1000>3",
                           "NH>3>1000", "NH>3>-1"}) {
    Fresh();
    ScriptFixture script(std::string("@2\n") + line + ":AP>1>1:A8;\n");
    WriteDataRecord(3, "12");  // what NH reads
    // A value other than zero makes a stray write by "P7>5>1000" show.
    Game.ScenarioVars[5] = 77;
    auto vars_after = Game.ScenarioVars;
    // AP after the bad command sets variable 1, which proves the script went on; everything else
    // must be unchanged.
    vars_after[1] = 1;
    Run(2);
    EXPECT_EQ(Game.ScenarioVars, vars_after) << line;
    EXPECT_TRUE(hooks.messages.empty()) << line;
    EXPECT_EQ(Session.QuitRequested, 0) << line;
  }
}

TEST_F(VariableTest, ASlotOutsideItsRangeIsAScenarioErrorAndNothingIsWritten) {
  for (const char* line : {"QK>50>2", "QK>-1>2"}) {
    Fresh();
    ScriptFixture script(std::string("@2\nB7>0:") + line + ":AP>1>1:A8;\n");
    const auto vars_before = Game.ScenarioVars;
    Run(2);
    // AP stands behind the failing command, so unchanged variables also show that the script
    // stopped there.
    EXPECT_EQ(Game.ScenarioVars, vars_before) << line;
    ASSERT_EQ(hooks.messages.size(), 1u) << line;
    // Searching backwards from position 0 matches only at the start, so text after this prefix is
    // not compared.
    EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー2行(8)に、「QK」です。", 0), 0u) << line;
    EXPECT_EQ(Session.QuitRequested, 1) << line;
  }
}

TEST_F(VariableTest, SwitchesTakeTheirValues) {
  // Sets the caption line just before PH runs, so the 0 found at the end is PH's doing and not a
  // starting value.
  FakeCommand mark_caption("M8", [](ScriptArgs&) {
    Scenario.CaptionLine = 6;
    return CommandResult::Continue;
  });
  RunLine("MV>14:N8>3:Q1>1:MQ>1:PI>5:QK>41>2:QL>1:M8:PH");
  EXPECT_EQ(Game.CurrentPlace, 14);
  EXPECT_EQ(Game.HeaderMarker, 3);
  EXPECT_EQ(Battle.HideStatusBar, 1);
  EXPECT_EQ(Scenario.PictureOverlayOff, 1);
  EXPECT_EQ(Game.BarrierCount, 5);
  EXPECT_EQ(Game.Units[41].SlotRosterState, 2);
  EXPECT_EQ(Game.ReserveMode, 1);
  EXPECT_EQ(Scenario.CaptionLine, 0);
}

TEST_F(VariableTest, NumbersRoundTripThroughADataRecord) {
  ScriptFixture script("@2\nNG>3000>-12345:NH>3000>8:A8;\n@4\nNH>5>9:A8;\n");
  Run(2);
  EXPECT_EQ(Var(8), -12345);
  EXPECT_EQ(GetScenarioLine(3000), "-12345");
  EXPECT_TRUE(hooks.messages.empty());

  // A record that is not a number abandons the handler with the conversion error.
  WriteDataRecord(5, "12G");
  bool conversion = false;
  plat::App().on_error = [&](const plat::RuntimeError& e) {
    conversion = e.kind() == plat::RuntimeError::Kind::Conversion;
  };
  // Dispatch hands the exception to on_error; a bare Run would let it escape into the test.
  plat::App().Dispatch([&] { Run(4); });
  EXPECT_TRUE(conversion);
  EXPECT_EQ(Var(9), 0);
}

TEST_F(VariableTest, KeyReleaseWaitsLastWhileTheirKeyIsHeld) {
  KeyAt(0, 38, true);   // up
  KeyAt(300, 38, false);
  KeyAt(400, 98, true);  // down on the number pad
  KeyAt(650, 98, false);
  ExpectWaitsEndAtTheReleases();
}

// The waits read the polled input block, so the joystick's up and down hold
// them as the arrow keys do.
TEST_F(VariableTest, KeyReleaseWaitsLastWhileTheJoystickHoldsTheirDirection) {
  // Height 0 is fully up, 32767 the centre, which counts as released, and 65535 fully down. The
  // times match the keyboard test's, so both can share one check.
  auto stick_at = [&](uint32_t ms, int y) {
    backend().ScheduleJoystick(start_time_ + ms, 1, plat::JoystickState{.present = true, .y = y});
  };
  stick_at(0, 0);  // pushed up
  stick_at(300, 32767);
  stick_at(400, 65535);  // pulled down
  stick_at(650, 32767);
  ExpectWaitsEndAtTheReleases();
}

}  // namespace
