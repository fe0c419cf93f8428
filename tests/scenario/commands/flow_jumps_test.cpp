/*
 * Plays short scripts through the jump, test, call and stop commands of the scenario language and
 * checks where control ends up. A typical case calls Fresh, loads its text with a ScriptFixture,
 * sets variables, and only then calls Run. The branch taken shows in marker variables that the
 * script sets itself, or in the call count of a fake M8 placed behind the command under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "scenario/commands/command_test_fixture.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class FlowJumpTest : public k3test::CommandTest {
 protected:
  // Which marker the script set: 900 the jump to record 40 was taken, 903 the
  // jump to record 41, 901 the script went on after the command, 902 the rest
  // of the line was skipped.
  static int Outcome() {
    for (int marker : {900, 901, 902, 903}) {
      if (Game.ScenarioVars[size_t(marker)] == 1) return marker;
    }
    return 0;
  }
  // The command shares its line with marker 901, so going on sets 901, while skipping the rest of
  // the line lands on the next one and sets 902. Each marker is followed by A8, which ends the
  // event before another can be set.
  static std::string Source(const std::string& command) {
    return "@2\n" + command + ":AP>901>1:A8;\nAP>902>1:A8;\n@40\nAP>900>1:A8;\n@41\nAP>903>1:A8;\n";
  }
};

// Sixteen records for QM, 40 in place `at` and 41 everywhere else; `count` entries.
std::string KindList(int at, int count = 16) {
  // With `at` 13 and the count 13, the places run from 0 to 12, so no entry leads to 40.
  std::string list;
  for (int i = 0; i < count; ++i) list += i == at ? ">40" : ">41";
  return list;
}

TEST_F(FlowJumpTest, TestsAndJumpsTakeTheirBranchAtTheBoundaries) {
  auto var = [](int v, int n) { return [v, n] { Game.ScenarioVars[size_t(v)] = n; }; };
  auto gold = [](int n) { return [n] { Game.Gold = n; }; };
  auto kind_in_party = [](int party_last, int slot, int kind) {
    return [party_last, slot, kind] {
      Game.PartyLast = int16_t(party_last);
      Game.Units[size_t(slot)].SlotKind = kind;
    };
  };
  // PartyLast is 2 here: slot 2 is the last member and slot 3 lies just past the party.
  auto kind_in_slot = [kind_in_party](int slot, int kind) { return kind_in_party(2, slot, kind); };
  struct Case {
    std::string command;
    std::function<void()> setup;
    int outcome;
    size_t presents;  // a command with a frame when not taken shows one more
  };
  // AQ jumps on equal, but MH, PW and NA only on greater: gold of 50 against 50 goes on, 51 jumps.
  // An index of 1000 or -1 does not jump, even where a variable holding 0 would pass the test, as
  // in MH>1000>-1. N5 takes the value as a place in its list: 0 and 1 pick records 40 and 41, 2 is
  // past the end and goes on, -1 skips the rest of the line.
  const std::vector<Case> cases = {
      {"AQ>5>3>40", var(5, 3), 900, 1},
      {"AQ>5>3>40", var(5, 4), 901, 1},
      {"AQ>1000>0>40", [] {}, 901, 1},
      {"AQ>-1>0>40", [] {}, 901, 1},
      {"MH>5>3>40", var(5, 3), 901, 1},
      {"MH>5>3>40", var(5, 4), 900, 1},
      {"MH>5>-2>40", var(5, -1), 900, 1},
      {"MH>1000>-1>40", [] {}, 901, 1},
      {"PW>5>3>40", var(5, 3), 901, 2},
      {"PW>5>3>40", var(5, 4), 900, 1},
      {"PW>1000>3>40", [] {}, 901, 2},
      {"PW>-1>3>40", [] {}, 901, 2},
      {"PX>5>1>6>2>40", [] { Game.ScenarioVars[5] = 1, Game.ScenarioVars[6] = 2; }, 900, 1},
      {"PX>5>1>6>2>40", var(5, 1), 901, 2},
      {"PX>5>0>1000>0>40", [] {}, 901, 2},
      {"N5>5>40>41", var(5, 0), 900, 1},
      {"N5>5>40>41", var(5, 1), 903, 1},
      {"N5>5>40>41", var(5, 2), 901, 2},
      {"N5>5>40>41", var(5, -1), 902, 2},
      {"N5>5", var(5, 0), 901, 2},
      {"N5>1000>40", [] {}, 901, 2},
      {"N5>-1>40", [] {}, 901, 2},
      {"NA>50>40", gold(50), 901, 2},
      {"NA>50>40", gold(51), 900, 1},
      {"QN>9>40", kind_in_slot(2, 9), 900, 1},
      {"QN>9>40", kind_in_slot(3, 9), 901, 2},
      {"QN>9>40", kind_in_party(6, 6, 9), 900, 1},  // a party past five members (AJ)
      {"QN>9>40", kind_in_party(6, 7, 9), 901, 2},
      {"QM>0" + KindList(13), kind_in_slot(0, 9), 900, 1},
      {"QM>0" + KindList(13), kind_in_slot(0, 2), 903, 1},
      {"QM>0" + KindList(13, 13), kind_in_slot(0, 9), 901, 2},
      {"QM>0" + KindList(13), kind_in_slot(0, 1), 901, 2},
      {"QM>50" + KindList(0), [] {}, 901, 2},
      {"QM>-1" + KindList(0), [] {}, 901, 2},
      {"B5>40", [] {}, 900, 1},
      {"EU>41:EV", [] {}, 903, 2},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(Source(c.command));
    c.setup();
    Run(2);
    EXPECT_EQ(Outcome(), c.outcome) << c.command;
    EXPECT_EQ(presents(), c.presents + k3test::kEventEndFrame) << c.command;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << c.command;
    EXPECT_TRUE(hooks.messages.empty()) << c.command;
  }
}

// The index register takes the script's number even when it lies outside the variables, but the
// value register then stays 0: AP>1000>6 leaves 1000 and 0.
TEST_F(FlowJumpTest, VariableTestsLeaveTheirIndexAndValueInTheRegisters) {
  struct Case {
    std::string line;
    int index;
    int value;
  };
  const Case cases[] = {
      {"AQ>7>-3>40", 7, -3}, {"MH>8>4>40", 8, 4}, {"PW>9>5>40", 9, 5},
      {"AP>1000>6", 1000, 0}, {"AN>1001>2", 1001, 0},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script("@2\n" + c.line + ":A8;\n@40\nA8;\n");
    Run(2);
    EXPECT_EQ(Scenario.ScenarioVarIndex, c.index) << c.line;
    EXPECT_EQ(Scenario.ScenarioVarValue, c.value) << c.line;
  }
}

TEST_F(FlowJumpTest, AssignmentOutsideTheVariablesChangesNothing) {
  for (const char* line : {"AP>1000>5", "AP>-1>5"}) {
    Fresh();
    ScriptFixture script(std::string("@2\n") + line + ":A8;\n");
    // Comparing the whole array also catches a write that lands on some other variable.
    const auto before = Game.ScenarioVars;
    Run(2);
    EXPECT_EQ(Game.ScenarioVars, before) << line;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << line;
  }
  ScriptFixture script("@2\nAP>999>x12:AP>0>-7:A8;\n");
  Run(2);
  EXPECT_EQ(Game.ScenarioVars[999], 0);  // lenient: no leading digits
  EXPECT_EQ(Game.ScenarioVars[0], -7);
}

TEST_F(FlowJumpTest, TheEndTestEndsTheEventOnlyOnItsValue) {
  FakeCommand after("M8");
  struct Case {
    const char* line;
    int value;
    int after_calls;
  };
  // In the last two rows the index is outside the variables and the tested value is 0. M8 must
  // still run, so such an index does not count as a variable holding 0.
  const Case cases[] = {{"AN>5>1", 1, 0}, {"AN>5>1", 0, 1}, {"AN>1000>0", 0, 1}, {"AN>-1>0", 0, 1}};
  int calls_before = 0;
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(std::string("@2\n") + c.line + ":M8:A8;\n");
    Game.ScenarioVars[5] = c.value;
    Run(2);
    // The fake counts over all cases, so earlier calls are taken off.
    EXPECT_EQ(after.calls() - calls_before, c.after_calls) << c.line << " " << c.value;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << c.line;
    calls_before = after.calls();
  }
}

TEST_F(FlowJumpTest, ACallReturnsAfterItsCommandOrToTheNextRecord) {
  struct Case {
    const char* what;
    const char* source;
    int outcome;
  };
  // LV resumes behind the latest LU. In the nested case the call to b replaces the return point
  // set by the call to a, so LV in record 60 resumes at AP>903 in record 40 and AP>901 is not
  // reached.
  const Case cases[] = {
      {"call then ':'", "@2\nLU>{sub}:AP>901>1:A8;\nAP>902>1:A8;\n@sub\n@40\nLV;\n", 901},
      {"call then ';'", "@2\nLU>{sub};\nAP>902>1:A8;\n@sub\n@40\nLV;\n", 902},
      {"call then end of line", "@2\nLU>{sub}\nAP>902>1:A8;\n@sub\n@40\nLV;\n", 902},
      // A second call overwrites the one return point.
      {"nested call", "@2\nLU>{a}:AP>901>1:A8;\n@a\n@40\nLU>{b};\nAP>903>1:A8;\n@b\n@60\nLV;\n", 903},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(c.source);
    Run(2);
    EXPECT_EQ(Outcome(), c.outcome) << c.what;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << c.what;
  }
}

TEST_F(FlowJumpTest, TheReturnRecordIsUsedUpSoASecondReturnEndsTheGame) {
  // EU stores 40, and the first EV jumps there and sets ReturnRecord back to 0. The second EV then
  // has no record to go to, which brings the message and the quit request.
  ScriptFixture script("@2\nEU>40:EV;\n@40\nEV;\n");
  Run(2);
  EXPECT_EQ(Scenario.ReturnRecord, 0);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(ToUtf8(hooks.messages[0]), "Korven3.Datが読み込めません");
  EXPECT_EQ(Session.QuitRequested, 1);
}

TEST_F(FlowJumpTest, AbortAndEndOfGameStopTheScriptWithoutRunningItsRest) {
  FakeCommand after("M8");
  ScriptFixture script("@2\nKQ:M8:A8;\n@3\nB8:M8:A8;\n");
  // Field is set beforehand so that the Script mode expected below must come from the run.
  Session.InputMode = TInputMode::Field;
  Run(2);
  EXPECT_EQ(after.calls(), 0);
  EXPECT_EQ(Scenario.ScenarioAbort, 99);
  EXPECT_EQ(Session.InputMode, TInputMode::Script);
  EXPECT_EQ(presents(), 1u);  // KQ's own frame

  // The script object outlives this Fresh, so its record 3 can be run without loading it again.
  Fresh();
  Run(3);
  EXPECT_EQ(after.calls(), 0);
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(presents(), 0u);
}

TEST_F(FlowJumpTest, PresentingAndMaskSwitchesTakeTheirValue) {
  ScriptFixture script("@2\nGA>1:GK>1:B7>0:B7>0:A8;\n");
  Run(2);
  EXPECT_EQ(presents(), k3test::kEventEndFrame);  // GA's own frame is skipped too
  EXPECT_EQ(Scenario.SpriteMaskOff, 1);
  EXPECT_EQ(Session.NoPresent, 1);
}

}  // namespace
