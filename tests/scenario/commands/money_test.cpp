/*
 * Runs one-line scripts that change or test the party's gold and experience. The gold tests check
 * the stored amount, the test result and the message bar, including how long its figures roll on
 * the fake clock. The experience test compares an amount with what the members hold.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/state.h"
#include "data/text.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/state.h"

namespace {

using k3test::MessageBarLine;
using k3test::ScriptFixture;

// At 675 ms, this is the least time that tells a case with a roll from one without.
constexpr int kRollMs = 15 * 45;

class MoneyTest : public k3test::FormCommandTest {};

// The caller pads the figures to eight characters, so 50 needs six spaces in front; longer amounts
// keep their full width.
std::string Line(const char* amount) { return std::string("現在の所持金‥‥ ") + amount + " G"; }

TEST_F(MoneyTest, MoneyCommandsCapAddingAndRefuseToPayMoreThanThereIs) {
  struct Case {
    const char* line;
    int gold;
    int gold_after;
    int result;               // -1: left alone
    std::string rolled_from;  // the bar while the figures roll; empty: no roll
    std::string shown;        // the bar afterwards
  };
  // LJ stops at 999999999, while PA and LK can end above it. Results beyond the range of int stay
  // at its ends, as with -2147483647 plus -2147483648. Paying sets the result to 0, a refusal to
  // 9.
  const Case cases[] = {
      {"LJ>100", 999999990, 999999999, -1, Line("999999990"), Line("999999999")},
      {"LJ>9", 999999990, 999999999, -1, Line("999999990"), Line("999999999")},
      {"LJ>2147483647", 999999999, 999999999, -1, Line("999999999"), Line("999999999")},
      {"LJ>-150", 100, -50, -1, Line("     100"), Line("     -50")},
      {"LJ>-2147483648", -2147483647, INT_MIN, -1, Line("-2147483647"), Line("-2147483648")},
      {"LK>50", 50, 0, 0, Line("      50"), Line("       0")},
      {"LK>51", 50, 50, 9, "", Line("      50")},
      {"LK>-2147483648", 2147483000, INT_MAX, 0, Line("2147483000"), Line("2147483647")},
      {"MA", 70, 0, 0, Line("      70"), Line("       0")},
      {"MA", -5, 0, 0, Line("      -5"), Line("       0")},
      {"MA", 0, 0, 9, "", Line("       0")},
      {"PA>1234567890", 100, 1234567890, -1, "", ""},
      {"LM", 123456789, 123456789, -1, "", Line("123456789")},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(std::string("@2\n") + c.line + ":A8;\n");
    Game.Gold = c.gold;
    Scenario.ScenarioTestResult = -1;
    // Read while the roll runs (or, when the money grows, waits for the confirm first).
    std::string during_roll;
    // 300 ms falls well inside the 675 ms roll, so the bar still has the old amount.
    if (!c.rolled_from.empty()) backend().ScheduleAction(now() + 300, [&] { during_roll = MessageBarLine(); });
    const int start = elapsed();
    Run(2);
    SCOPED_TRACE(std::string(c.line) + " from " + std::to_string(c.gold));
    EXPECT_EQ(Game.Gold, c.gold_after);
    EXPECT_EQ(Scenario.ScenarioTestResult, c.result);
    EXPECT_EQ(during_roll, c.rolled_from);
    // Comparing two truth values makes a missing roll fail as well as a needless one.
    EXPECT_EQ(elapsed() - start >= kRollMs, !c.rolled_from.empty());
    EXPECT_EQ(MessageBarLine(), c.shown);
  }
}

TEST_F(MoneyTest, AGainWaitsForTheConfirmAndEndsOnTheNewAmount) {
  ScriptFixture script("@2\nLJ>25:A8;\n");
  Game.Gold = 100;
  Run(2);
  // The bar still reads 100 at the confirm, so the figures change after it.
  EXPECT_EQ(player().confirmed_at(), std::vector<std::string>{Line("     100")});
  EXPECT_EQ(MessageBarLine(), Line("     125"));
}

TEST_F(MoneyTest, TheExperienceTestFailsWhenAnyMemberIsShort) {
  struct Case {
    int party_last;
    int amount;
    int result;
  };
  // Slots 0 to 6 hold 500, 300, 800, 1000, 1000, 1000, 200; slot 7 holds 0 and
  // never counts. A party past five members (AJ) counts them all.
  const Case cases[] = {{2, 300, 1}, {2, 301, 9}, {0, 500, 1}, {0, 501, 9},
                        {1, 300, 1}, {5, 300, 1}, {6, 300, 9}, {6, 200, 1}};
  // With last index 2 the least is 300, so 300 passes and 301 fails. Index 6 brings in slot 6 with
  // 200, and 300 fails too.
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script("@2\nMS>" + std::to_string(c.amount) + ":A8;\n");
    Game.PartyLast = int16_t(c.party_last);
    Game.Units[0].SlotExp = 500;
    Game.Units[1].SlotExp = 300;
    Game.Units[2].SlotExp = 800;
    for (int s = 3; s <= 5; ++s) Game.Units[size_t(s)].SlotExp = 1000;
    Game.Units[6].SlotExp = 200;
    Run(2);
    EXPECT_EQ(Scenario.ScenarioTestResult, c.result) << c.party_last << " " << c.amount;
  }
}

}  // namespace
