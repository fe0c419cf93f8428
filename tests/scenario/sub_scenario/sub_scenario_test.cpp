#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ports.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "platform/application.h"
#include "scenario/battle_ports.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "scenario/sub_scenario/sub_scenario.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/interpreter/script_args.h"

namespace {

using k3test::ScriptFixture;

class SubScenarioTest : public k3test::CommandTest {
 protected:
  int Var(int v) const { return Game.ScenarioVars[size_t(v)]; }
};

TEST_F(SubScenarioTest, EndingOnA8ReturnsOnlyOnceConfirmIsUp) {
  ScriptFixture script("!runner sub\n@40\nAP>800>1:A8;\n");
  KeyAt(0, 13, true);
  KeyAt(700, 13, false);
  EXPECT_TRUE(RunSubScenario(40));
  EXPECT_EQ(Var(800), 1);
  EXPECT_GE(elapsed(), 700);
  EXPECT_LT(elapsed(), 780);
  EXPECT_EQ(Session.QuitRequested, 0);
  // The runner leaves the event script's owner alone.
  EXPECT_EQ(Session.InputMode, TInputMode::Script);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
}

TEST_F(SubScenarioTest, AColourFadeWithoutAStepShowsOneFrameAndGoesOn) {
  // A step of 0 would never reach the full colour: one step, then the next command.
  ScriptFixture script("!runner sub\n@40\nPR>1>0>0:AP>800>1:A8;\n");
  KeyAt(0, 13, true);
  KeyAt(500, 13, false);
  EXPECT_TRUE(RunSubScenario(40));
  EXPECT_EQ(Var(800), 1);
  EXPECT_EQ(Session.QuitRequested, 0);
  EXPECT_LT(elapsed(), 1000);
}

TEST_F(SubScenarioTest, TheViewersWaitEndsOnEachPageCommand) {
  ScriptFixture script("!runner sub\n@40\nNC:AP>800>1;\n");
  for (int command : {1, 2, 3}) {
    Fresh();
    const uint32_t pressed = now() + 500;
    backend().ScheduleAction(pressed, [command] {
      // Only a waiting page takes the button.
      if (Scenario.ViewerWaiting == 1) Scenario.PageCommand = command;
    });
    RunSubScenario(40);
    EXPECT_EQ(Scenario.PageCommand, command);
    EXPECT_EQ(Scenario.ViewerWaiting, 0);
    EXPECT_GE(plat::MsDiff(now(), pressed), 0) << command;
    EXPECT_EQ(Var(800), 0) << "the run ends at NC";
  }
}

TEST_F(SubScenarioTest, ALineEndWithoutColonGoesOnWithTheNextRecordOfTheRun) {
  ScriptFixture script(
      "!runner sub\n@40\nAP>800>1;\nAP>801>1:B5>50;\n@44\nAP>804>1:A8;\n"
      "@50\nAQ>801>1>44;\nAP>802>1:A8;\n");
  Scenario.ScenarioRecord = 7;
  Scenario.ScenarioText = "A8;";
  RunSubScenario(40);
  EXPECT_EQ(Var(800), 1);
  EXPECT_EQ(Var(801), 1);
  EXPECT_EQ(Var(804), 1) << "AQ's jump went to a record of the run";
  EXPECT_EQ(Var(802), 0);
  EXPECT_EQ(Session.QuitRequested, 0);
  // The event script's own place is untouched.
  EXPECT_EQ(Scenario.ScenarioRecord, 7);
  EXPECT_EQ(Scenario.ScenarioText, "A8;");
}

TEST_F(SubScenarioTest, ACodeOutsideItsSetEndsTheGameNamingRecordAndCode) {
  struct Case {
    std::string line;
    int record;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"A9>PART01;", 40, "A9"},          // the event script's, not the runner's
      {"AP>800>1:L3>MAP01;", 40, "L3"},
      {"AP>800>1;", 41, "zz"},           // the next record, no command at all
      {"B5>60;", 60, "KQ"},              // after a jump, the jumped-to record
  };
  for (const Case& c : cases) {
    Fresh();
    ScriptFixture script("@30\nA8;\n");
    WriteDataRecord(40, c.line);
    WriteDataRecord(41, "zz;");
    WriteDataRecord(60, "KQ;");
    const std::string message =
        "SUBシナリオエラー" + std::to_string(c.record) + "行に、「" + c.code + "」です。\rゲームを終了します。";
    EXPECT_FALSE(RunSubScenario(40));
    ASSERT_EQ(hooks.messages.size(), 1u) << c.line;
    EXPECT_EQ(ToUtf8(hooks.messages[0]), message) << c.line;
    EXPECT_EQ(Session.QuitRequested, 1) << c.line;
    // A help page's run shows the same error and only ends itself.
    Fresh();
    EXPECT_FALSE(RunSubScenario(40, OnSubScenarioError::EndRun));
    ASSERT_EQ(hooks.messages.size(), 1u) << c.line;
    EXPECT_EQ(ToUtf8(hooks.messages[0]), message) << c.line;
    EXPECT_EQ(Session.QuitRequested, 0) << c.line;
  }
}

TEST_F(SubScenarioTest, RunsNestWithTheirOwnPlaces) {
  ScriptFixture script("!runner sub\n@40\nAP>800>1:B7>0;\nAP>801>1:A8;\n@60\nAP>802>1:A8;\n");
  // A fixture B7 starting an inner run in the middle of the outer one.
  CommandHandler wait = SubScenarioCommands().Replace("B7", [](ScriptArgs& args) {
    args.Lenient();
    RunSubScenario(60);
    return CommandResult::Continue;
  });
  RunSubScenario(40);
  SubScenarioCommands().Replace("B7", std::move(wait));
  EXPECT_EQ(Var(802), 1);
  EXPECT_EQ(Var(801), 1) << "the outer run went on after the inner one";
}

TEST_F(SubScenarioTest, TheBattleRunsItsLinesThroughThePort) {
  ScriptFixture script("!runner sub\n@40\nAP>800>1:A8;\n");
  battle_ports::RunSubScenario(40);
  EXPECT_EQ(Var(800), 0) << "nothing runs before the install";
  InstallBattlePorts();
  battle_ports::RunSubScenario(40);
  EXPECT_EQ(Var(800), 1);
}

// A battle's closing lines decide its end: LZ ends it as won, the way given.
TEST_F(SubScenarioTest, TheBattleEndsAsTheScriptSays) {
  ScriptFixture script("!runner sub\n@40\nNX>3:LZ>2:A8;\n");
  RunSubScenario(40);
  EXPECT_EQ(Battle.BattleEnd, 2);
  EXPECT_EQ(Battle.BattleOutcome, 1);
  EXPECT_EQ(Game.UnstableCount, 3);
}

TEST(NoticeLines, CutBetweenCharactersAndNeverEmpty) {
  struct Case {
    std::string text;  // UTF-8
    int line_bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"あいうえお", 4, {"あい", "うえ", "お"}},
      {"あいう", 6, {"あいう"}},
      // Half-width characters take one byte; a double-byte one never splits.
      {"abあc", 3, {"ab", "あc"}},
      {"aあいb", 2, {"a", "あ", "い", "b"}},
      // A width below the font height leaves no bytes: one character a line.
      {"あいう", 0, {"あ", "い", "う"}},
      {"ab", -2, {"a", "b"}},
      {"", 8, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const std::string& line : sub_scenario::NoticeLines(ToGameText(c.text), c.line_bytes)) {
      got.push_back(ToUtf8(line));
    }
    EXPECT_EQ(got, c.lines) << c.text << " / " << c.line_bytes;
  }
}

}  // namespace
