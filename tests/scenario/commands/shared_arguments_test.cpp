/*
 * Checks a command that does nothing and two argument helpers. The first test runs real scripts
 * and reads the interpreter's state afterwards. The others call the colour parser and the
 * leader's-front-cell helper directly, with Field filled in by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "support/headless.h"
#include "support/script_fixture.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class LastSelectionTest : public k3test::HeadlessTest {};

// M8 reads nothing: whatever follows it is taken as its terminator, and
// anything but ":" moves the script on to the next record.
TEST_F(LastSelectionTest, NoOperationLeavesTheTextAfterItUnread) {
  struct Case {
    const char* line;
    int b7_calls;
  };
  const Case cases[] = {{"M8:B7:A8;", 1}, {"M8>B7:A8;", 0}, {"M8 B7:A8;", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptFixture script(std::string("@2\n") + c.line + "\nA8;\n");
    FakeCommand b7("B7");
    Scenario.ScenarioRecord = 2;
    RunScenario();
    EXPECT_EQ(b7.calls(), c.b7_calls);
    EXPECT_EQ(Scenario.ScenarioRunning, 0);
    // The A8 that ends the event shows how far the script came: the one after B7 leaves record 2,
    // the one on the following line leaves 3.
    EXPECT_EQ(Scenario.ScenarioRecord, c.b7_calls ? 2 : 3);
  }
}

TEST(LastSelectionHelpersTest, ColoursAreThreeHexadecimalPairs) {
  EXPECT_EQ(ColorOfArgument("FF8000"), plat::ColorRef(255, 128, 0));
  EXPECT_EQ(ColorOfArgument("0a0B0c"), plat::ColorRef(10, 11, 12));
  EXPECT_EQ(ColorOfArgument("12345"), plat::ColorRef(0x12, 0x34, 5));  // a short last pair
  EXPECT_EQ(ColorOfArgument("1234567"), plat::ColorRef(0x12, 0x34, 0x56));
  // A pair fails on a non-hexadecimal digit, a blank or a sign, and "1234" fails because nothing
  // is left for the third pair.
  for (const char* bad : {"GG0000", "00 000", "1234", "", "-10000"}) {
    EXPECT_THROW(ColorOfArgument(bad), plat::RuntimeError) << bad;
  }
}

TEST(LastSelectionHelpersTest, TheCellInFrontOfTheLeaderFollowsItsFacing) {
  struct Case {
    int facing;
    MapCell cell;
  };
  // From (10, 20), facing 0 adds one to y and 3 takes one off, while 2 adds one to x and 1 takes
  // one off. Facings 4 and -1 give the leader's own cell.
  const Case cases[] = {{0, {10, 21}}, {1, {9, 20}}, {2, {11, 20}}, {3, {10, 19}}, {4, {10, 20}}, {-1, {10, 20}}};
  for (const auto& c : cases) {
    Field.MemberCellX[0] = 10;
    Field.MemberCellY[0] = 20;
    Field.MemberFacing[0] = c.facing;
    EXPECT_EQ(CellInFrontOfLeader(), c.cell) << c.facing;
  }
}

}  // namespace
