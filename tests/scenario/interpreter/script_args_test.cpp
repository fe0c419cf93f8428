/*
 * Checks how arguments are cut out of a script line and how text becomes a number. ScriptArgs
 * works on a line and a position owned by the caller; the position counts from 1 and moves with
 * the reads, so the order of calls within a test matters. Reading also leaves the argument and its
 * terminator in Scenario.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "data/session_state.h"
#include "engine/timing/timing_state.h"
#include "platform/runtime_error.h"
#include "scenario/command_table.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"
#include "shell/reset.h"

namespace {

// The reader looks at the quit request: every case starts from a fresh game.
class ScriptArgsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
};

// A digit counts as itself and a capital as 10 for A, 11 for B and so on; the first character is
// worth a hundred times its value. E is 14 and V is 31, so EV gives 1431.
TEST(CommandValue, DigitsAndCapitalsMakeTheValue) {
  EXPECT_EQ(CommandValue('A', '2'), 1002);
  EXPECT_EQ(CommandValue('A', 'K'), 1020);
  EXPECT_EQ(CommandValue('E', 'V'), 1431);
  EXPECT_EQ(CommandValue('Q', 'N'), 2623);
  EXPECT_EQ(CommandValue('0', '0'), 0);
}

TEST(NumberConversion, StrictFailsWhereLenientReadsWhatItCan) {
  struct Case {
    std::string text;
    bool strict_ok;
    int strict;
    int lenient;
  };
  // The strict column is not used where strict_ok is false. A number too large for an int fails
  // strictly, while the lenient reader stops at INT_MAX.
  const Case cases[] = {
      {" 12", true, 12, 12},
      {"-5", true, -5, -5},
      {"+7", true, 7, 7},
      {"-5x", false, 0, 5},  // a stray character: the digits without their sign
      {"12 ", false, 0, 12},
      {"x", false, 0, 0},
      {"", false, 0, 0},
      {"-", false, 0, 0},
      {"2147483647", true, INT_MAX, INT_MAX},
      {"-2147483648", true, INT_MIN, INT_MIN},
      {"99999999999", false, 0, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LenientNumber(c.text), c.lenient) << "'" << c.text << "'";
    if (c.strict_ok) {
      EXPECT_EQ(StrictNumber(c.text), c.strict) << "'" << c.text << "'";
      continue;
    }
    try {
      StrictNumber(c.text);
      ADD_FAILURE() << "'" << c.text << "' converted strictly";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.kind(), plat::RuntimeError::Kind::Conversion);
    }
  }
}

TEST_F(ScriptArgsTest, ArgumentsRunToTheNextTerminatorAndLeaveThePositionOnIt) {
  const std::string line = "ND>1>45>text with blanks:NC;";
  // Place 3 is the > after ND, which the first read skips. The last text fills places 9 to 24, so
  // its colon stands at 25.
  int pos = 3;
  ScriptArgs args(line, pos);
  EXPECT_EQ(args.Strict(), 1);
  EXPECT_EQ(Scenario.ScenarioChar, ">");
  EXPECT_EQ(args.Lenient(), 45);
  EXPECT_EQ(args.Text(), "text with blanks");
  EXPECT_EQ(Scenario.ScenarioArg, "text with blanks");
  EXPECT_EQ(args.Peek(), ':');
  EXPECT_EQ(pos, 25);
}

TEST_F(ScriptArgsTest, ReadsPastTheLineSeeItsEnd) {
  const std::string line = "A5>0";
  int pos = 3;
  ScriptArgs args(line, pos);
  // Fixed starts at the position itself, so it keeps the > that Text would skip.
  EXPECT_EQ(args.Fixed(3), ">0");  // cut short at the end of the line
  EXPECT_EQ(args.Text(), "");
  EXPECT_EQ(args.NextChar(), '\0');
  EXPECT_EQ(args.Fixed(2), "");
  EXPECT_EQ(args.At(0), '\0');
  EXPECT_EQ(args.At(-7), '\0');
}

TEST_F(ScriptArgsTest, AQuitRequestEndsAnArgumentAfterItsFirstCharacter) {
  const std::string line = "DK>long text:A8;";
  int pos = 3;
  ScriptArgs args(line, pos);
  Session.QuitRequested = 1;
  EXPECT_EQ(args.Text(), "l");
}

TEST_F(ScriptArgsTest, RestOfCommandStopsAtColonOrSemicolonOnly) {
  const std::string line = "QM>1>20>30>40:A8;";
  int pos = 3;
  ScriptArgs args(line, pos);
  EXPECT_EQ(args.RestOfCommand(), ">1>20>30>40");
  EXPECT_EQ(args.Peek(), ':');
}

}  // namespace
