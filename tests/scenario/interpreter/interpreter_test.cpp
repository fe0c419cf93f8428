/*
 * Runs short scripts through the scenario interpreter and checks what an event leaves behind: the
 * input mode, the running flag, the frames shown, the time spent and the error text. ScriptFixture
 * turns script source into the data file, FakeCommand supplies handlers for chosen commands, and
 * Run starts an event at a record. Handlers, interpreter and checks meet in the global Game,
 * Scenario and Session, so tests that loop over cases call Fresh before building the next script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/text/message_bar.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/runtime_error.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/loop_lists.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "scenario/commands/command_test_fixture.h"
#include "support/headless.h"
#include "support/player.h"
#include "support/script_fixture.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class InterpreterTest : public k3test::CommandTest {
 protected:
  // A fixture jump: B5 > record.
  static CommandResult Jump(ScriptArgs& args) {
    // Strict runs first, so a target that is not a number throws before the place in the script
    // has changed. Jumped tells the interpreter that the line this command came from is no longer
    // the current one.
    JumpToRecord(args.Strict());
    return CommandResult::Jumped;
  }
};

TEST_F(InterpreterTest, EndCommandEndsTheEventOnlyOnceConfirmIsUp) {
  ScriptFixture script("@2\nA8;\n");
  Game.JustLoaded = 1;
  ShowMessageLine("データロード中"_sj);
  // Drops the frames of the setup, so the indexes into presents() below start with the event
  // itself.
  backend().ClearPresents();
  // Key 13 is held from the start and let go at 700 ms. An end that ignored the key would come
  // well before that.
  KeyAt(0, 13, true);
  KeyAt(700, 13, false);
  Run(2);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_GE(elapsed(), 700);
  EXPECT_LT(elapsed(), 720);
  EXPECT_EQ(Game.JustLoaded, 0);
  EXPECT_EQ(k3test::MessageBarLine(), "") << "the load's line is taken away";
  // The blanked bar, A8's own frame, and the bar shown again once confirm is up.
  ASSERT_EQ(presents(), 2u + k3test::kEventEndFrame);
  EXPECT_LT(plat::MsDiff(backend().presents()[1].time, start_time_), 700);
  EXPECT_GE(plat::MsDiff(backend().presents()[2].time, start_time_), 700);
}

TEST_F(InterpreterTest, UnknownCommandsGiveTheScenarioErrorNamingRecordPositionAndCommand) {
  struct Case {
    std::string line;
    int record;
    std::string message;
  };
  // Positions count from 1 and point just past the two command characters: in B7:ZZ the bad
  // command fills places 4 and 5, which gives 6. The lone A still gives 3, as if both characters
  // were there.
  const Case cases[] = {
      {"ab;", 2, "シナリオエラー2行(3)に、「ab」です。\rゲームを終了します。"},
      {"00;", 2, "シナリオエラー2行(3)に、「00」です。\rゲームを終了します。"},
      {"B7:ZZ;", 2, "シナリオエラー2行(6)に、「ZZ」です。\rゲームを終了します。"},
      // A punctuation mark after a capital names no command, whatever its value.
      {"A>;", 2, "シナリオエラー2行(3)に、「A>」です。\rゲームを終了します。"},
      // The line ends within the command's two characters.
      {"A", 2, "シナリオエラー2行(3)に、「A」です。\rゲームを終了します。"},
      // A record past the end of the file is an empty line.
      {"", 5000, "シナリオエラー5000行(3)に、「」です。\rゲームを終了します。"},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script("@2\nA8;\n");
    // A harmless B7 lets the B7:ZZ case pass its first command and fail on the second.
    FakeCommand b7("B7");
    // Lines the compiler would refuse go straight into the file.
    WriteDataRecord(2, c.line);
    Run(c.record);
    ASSERT_EQ(hooks.messages.size(), 1u) << c.line;
    EXPECT_EQ(ToUtf8(hooks.messages[0]), c.message) << c.line;
    EXPECT_EQ(Session.QuitRequested, 1) << c.line;
  }
}

// However far a handler has read, and whichever record the event came from,
// the error names the record and the place just after the failing command.
TEST_F(InterpreterTest, AHandlersScenarioErrorNamesItsOwnCommandsRecordAndPosition) {
  FakeCommand jump("B5", Jump);
  FakeCommand plain("B7");
  // Both arguments are read before the error is raised, so the reading position is far past B6 by
  // then. The event starts at record 2 and jumps to 4, where B6 fills places 4 and 5, so the
  // message must say record 4, place 6.
  FakeCommand failing("B6", [](ScriptArgs& args) {
    args.Strict();
    args.Text();
    ScenarioError();
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nB5>4;\n@4\nB7:B6>12>abcdef:A8;\n");
  Run(2);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(ToUtf8(hooks.messages[0]), "シナリオエラー4行(6)に、「B6」です。\rゲームを終了します。");
  EXPECT_EQ(Session.QuitRequested, 1);
}

TEST_F(InterpreterTest, FramesFollowOrdinaryCommandsOnlyAndNotUnderNoPresent) {
  FakeCommand ordinary("B7");
  FakeCommand exempt("A3");
  // The new value already counts for the command that sets it: GA>1 shows no frame of its own,
  // while GA>0 does.
  FakeCommand no_present("GA", [](ScriptArgs& args) {
    Session.NoPresent = args.Lenient();
    return CommandResult::Continue;
  });
  struct Case {
    const char* what;
    const char* source;
    int skip_waits;
    size_t presents;
    int elapsed;
  };
  // A shown frame costs 65 ms unless waits are skipped. In the first case B7, B7 and A8 show one
  // and the two A3 do not, which gives 3 frames and 195 ms. In the last case the frames belong to
  // GA>0, the second B7 and A8.
  const Case cases[] = {
      {"ordinary and exempt", "@2\nB7:A3:B7:A3\nA8;\n", 0, 3, 3 * 65},
      {"skipped waits still present", "@2\nB7:A3:B7:A3\nA8;\n", 1, 3, 0},
      {"no present", "@2\nGA>1:B7:B7:A8;\n", 0, 0, 0},
      {"no present switched back on", "@2\nGA>1:B7:GA>0:B7:A8;\n", 0, 3, 3 * 65},
  };
  for (const auto& c : cases) {
    Fresh();
    ScriptFixture script(c.source);
    Game.ScenarioVars[sv::SkipWaits] = c.skip_waits;
    const int start = elapsed();
    Run(2);
    EXPECT_EQ(presents(), c.presents + k3test::kEventEndFrame) << c.what;
    EXPECT_EQ(elapsed() - start, c.elapsed) << c.what;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << c.what;
  }
}

TEST_F(InterpreterTest, TheFrameIsCountedFromTheEndOfTheCommand) {
  FakeCommand slow("B7", [this](ScriptArgs&) {
    // The handler itself takes 100 ms, so its frame comes at 100 and the 65 ms wait starts there,
    // which puts the frame of A8 at 165. Counted from the start of the command, the wait would
    // already be over at 100.
    backend().Advance(100);
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nB7:A8;\n");
  const uint32_t start = now();
  Run(2);
  ASSERT_EQ(presents(), 2u + k3test::kEventEndFrame);
  EXPECT_EQ(int(backend().presents()[0].time - start), 100);
  EXPECT_EQ(int(backend().presents()[1].time - start), 165);
}

TEST_F(InterpreterTest, AJumpGoesOnAtOnceWithoutAFrame) {
  FakeCommand jump("B5", Jump);
  FakeCommand ordinary("B7");
  // The label town takes the number of the record that follows it, here 40.
  ScriptFixture script("@2\nB5>{town}:B7;\n@town\n@40\nB7:A8;\n");
  Run(2);
  EXPECT_EQ(ordinary.calls(), 1);  // the B7 after the jump is never reached
  EXPECT_EQ(presents(), 2u + k3test::kEventEndFrame);  // B7 and A8 of record 40
  EXPECT_EQ(Scenario.ScenarioRecord, 40);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

TEST_F(InterpreterTest, ALineWithoutTerminatorGoesOnWithTheNextRecord) {
  FakeCommand ordinary("B7");
  // The end of record 2 separates commands just as a colon does, so its B7 and the one in record 3
  // both run before A8 ends the event.
  ScriptFixture script("@2\nB7\nB7:A8;\n");
  Run(2);
  EXPECT_EQ(ordinary.calls(), 2);
  EXPECT_EQ(Scenario.ScenarioRecord, 3);
}

TEST_F(InterpreterTest, AnArgumentAlwaysTakesOneCharacterSoAnEmptyOneSwallowsTheNextCommand) {
  std::string swallowed;
  FakeCommand assign("AP", [&](ScriptArgs& args) {
    const int v = args.Lenient();
    swallowed = args.Text();
    Game.ScenarioVars[size_t(v)] = LenientNumber(swallowed);
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nA8;\nA8;\n");
  // Starting from 7 tells a written 0 apart from a variable that was never touched.
  Game.ScenarioVars[5] = 7;
  // Text takes the colon as its first character before it looks for a terminator, then reads on to
  // the semicolon and yields :A8. As a number that is 0, and the next command comes from record 3.
  WriteDataRecord(2, "AP>5>:A8;");
  Run(2);
  EXPECT_EQ(swallowed, ":A8");
  EXPECT_EQ(Game.ScenarioVars[5], 0);
  EXPECT_EQ(Scenario.ScenarioRecord, 3);  // the A8 of record 2 never ran
}

TEST_F(InterpreterTest, AStopCommandWithoutEndReleasesTheGuardAndTheScriptGoesOn) {
  FakeCommand test_end("AN", [](ScriptArgs& args) {
    const int v = args.Lenient();
    const int n = args.Lenient();
    if (Game.ScenarioVars[size_t(v)] == n) Scenario.EventEndFlag = 1;
    return CommandResult::Continue;
  });
  // -1 stands for a B7 that was never reached, which differs from both states of the running flag.
  int running_after_stop = -1;
  FakeCommand after("B7", [&](ScriptArgs&) {
    running_after_stop = Scenario.ScenarioRunning;
    return CommandResult::Continue;
  });
  for (int value : {0, 1}) {
    Fresh();
    running_after_stop = -1;
    // With variable 5 at 1, AN raises EventEndFlag and the event ends before B7. At 0 the flag
    // stays down and the script goes on, yet ScenarioRunning is already 0 when B7 looks at it.
    ScriptFixture script("@2\nAN>5>1:B7:A8;\n");
    Game.ScenarioVars[5] = value;
    Run(2);
    EXPECT_EQ(running_after_stop, value == 1 ? -1 : 0) << value;
    EXPECT_EQ(Session.InputMode, TInputMode::Field) << value;
    EXPECT_EQ(Scenario.ScenarioRunning, 0) << value;
  }
}

TEST_F(InterpreterTest, AbortStopsAfterTheCommandAndStaysSetForLaterEvents) {
  FakeCommand ordinary("B7");
  FakeCommand abort_event("KQ", [](ScriptArgs&) {
    Scenario.ScenarioAbort = 99;
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nB7:KQ:B7:A8;\n");
  // Field differs from the Script mode expected at the end, so that mode must have been set by the
  // event.
  Session.InputMode = TInputMode::Field;
  Run(2);
  EXPECT_EQ(ordinary.calls(), 1);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Script);  // nothing hands the input back
  EXPECT_EQ(presents(), 2u);        // B7 and KQ

  Run(2);
  EXPECT_EQ(ordinary.calls(), 2);  // the next event stops after its first command
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Scenario.ScenarioAbort, 99);
}

TEST_F(InterpreterTest, AStartWhileAnEventRunsDoesOnlyTheResets) {
  int position_before = 0;
  int position_after = 0;
  FakeCommand nested("B7", [&](ScriptArgs&) {
    // These values all differ from what the inner start must leave, so the checks after it cannot
    // pass by chance.
    Session.NoPresent = 1;
    Scenario.PictureOverlayOff = 1;
    Scenario.EventCellTags[3][4] = "012J";
    Session.MessageWindowOpen = 1;
    Session.WalkState = 128;
    position_before = Scenario.ScenarioPos;
    // The outer event still holds ScenarioRunning, so this call returns without running a command.
    // If it started the script again, B7 would call itself without end.
    RunScenario();
    position_after = Scenario.ScenarioPos;
    EXPECT_EQ(Scenario.ScenarioRunning, 1);
    EXPECT_EQ(Session.NoPresent, 0);
    EXPECT_EQ(Scenario.PictureOverlayOff, 0);
    EXPECT_EQ(Scenario.EventCellTags[3][4], "0000");
    EXPECT_EQ(Session.MessageWindowOpen, 0);
    EXPECT_EQ(Session.WalkState, 0);
    EXPECT_EQ(Session.WalkBreak, 1);
    return CommandResult::Continue;
  });
  FakeCommand rest_of_line("B6");
  ScriptFixture script("@2\nB7:B6:A8;\n");
  Run(2);
  EXPECT_EQ(nested.calls(), 1);
  EXPECT_EQ(position_after, position_before);
  EXPECT_EQ(rest_of_line.calls(), 1);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

TEST_F(InterpreterTest, AnAbandonedHandlerReleasesTheInterpreterAndTheInput) {
  FakeCommand strict("B7", [](ScriptArgs& args) {
    args.Strict();
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nB7>x:A8;\nA8;\n");
  Session.InputMode = TInputMode::Field;
  bool caught = false;
  plat::App().on_error = [&](const plat::RuntimeError& e) {
    caught = e.kind() == plat::RuntimeError::Kind::Conversion;
  };
  // Dispatch hands the exception to on_error after it has left Run. The running flag and the input
  // mode must be restored on that way out, or the next start would find an event still running and
  // do only the resets.
  plat::App().Dispatch([&] { Run(2); });
  EXPECT_TRUE(caught);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  // The next event runs normally.
  Run(3);
  EXPECT_EQ(Scenario.ScenarioRecord, 3);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(InterpreterTest, ACycleOfJumpsEndsInTheScenarioError) {
  FakeCommand jump("B5", Jump);
  ScriptFixture script("@2\nB5>3;\nB5>2;\n");
  Run(2);
  EXPECT_EQ(jump.calls(), kMaxJumpsInARow);
  ASSERT_EQ(hooks.messages.size(), 1u);
  // With a start of 0, rfind can match only at the front, so this checks the prefix. The record in
  // the message depends on whether the jump limit is odd or even.
  EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー", 0), 0u);
  EXPECT_EQ(Session.QuitRequested, 1);
}

TEST_F(InterpreterTest, EveryJumpLooksForTheQuitRequest) {
  int count = 0;
  FakeCommand jump("B5", [&count](ScriptArgs& args) {
    const CommandResult result = Jump(args);
    // Set once the next line is in: only the loop's own test can stop here.
    if (++count == 3) Session.QuitRequested = 1;
    return result;
  });
  // Record 2 jumps to itself, so without the quit test the loop would go on to the jump limit and
  // leave an error message.
  ScriptFixture script("@2\nB5>2;\n");
  Run(2);
  EXPECT_EQ(jump.calls(), 3);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(InterpreterTest, ACompiledOpeningRunsFromRecordTwoToItsEnd) {
  FakeCommand jump("B5", Jump);
  std::vector<int> visited;
  FakeCommand mark("B7", [&](ScriptArgs& args) {
    visited.push_back(args.Strict());
    return CommandResult::Continue;
  });
  // The run goes from record 2 forward to village at 120, on to the next record and back to
  // forest. The marks therefore come as 1, 2, 3 although forest stands before village in the
  // source, which covers labels used both before and after their definition.
  ScriptFixture script(
      "# the opening\n"
      "@2\n"
      "B7>1:B5>{village}\n"
      "@forest\n"
      "B7>3:A8;\n"
      "@village\n"
      "@120\n"
      "B7>2\n"
      "B5>{forest};\n");
  Run(2);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Scenario.ScenarioRecord, script.Record("forest"));
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(InterpreterTest, NothingRunsWhileQuitting) {
  FakeCommand ordinary("B7");
  ScriptFixture script("@2\nB7:A8;\n");
  Session.QuitRequested = 1;
  Run(2);
  EXPECT_EQ(ordinary.calls(), 0);
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
}

}  // namespace
