/*
 * Checks that the list of command rows, the two runners' tables built on it and the handlers they
 * find agree with each other. Each row says for the interpreter and for the sub-scenario runner
 * whether a code is handled, pending, shared or unknown; the tests walk the rows and ask the
 * tables the same question by command value. The last tests replace a handler and run a record
 * whose code has none, which must end in the scenario error. Handler tables outlive a single test,
 * so a replaced handler has to be put back.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/session_state.h"
#include "data/text.h"
#include "scenario/command_table.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "platform/application.h"
#include "support/headless.h"
#include "support/script_fixture.h"

namespace {

// Needs at least two characters, as neither index is checked; codes of other lengths go through
// RunnerKnowsCode instead.
int ValueOf(std::string_view code) { return CommandValue(code[0], code[1]); }

// Steps by three, two characters and one blank, so codes must be parted by exactly one blank: in
// "A2 A3" they start at 0 and 3. A lone character at the end is ignored.
std::set<std::string> Codes(std::string_view blank_separated) {
  std::set<std::string> codes;
  for (size_t i = 0; i + 1 < blank_separated.size(); i += 3) codes.emplace(blank_separated.substr(i, 2));
  return codes;
}

// The codes a table knows, found by walking every command value.
std::set<std::string> KnownCodes(const CommandTable& table) {
  std::set<std::string> codes;
  // Digits and capitals give 36 * 36 = 1296 pairs. A table entry outside these characters would
  // not be found by this walk.
  const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char first : chars) {
    for (char second : chars) {
      if (table.Knows(CommandValue(first, second))) codes.insert(std::string{first, second});
    }
  }
  return codes;
}

TEST(CommandTable, EveryRowIsACommandCodeOfItsOwnWithAFamilyFile) {
  std::set<std::string_view> seen;
  for (const CommandRow& row : CommandRows()) {
    // An assertion, not an expectation, because the next lines index both characters.
    ASSERT_EQ(row.code.size(), 2u) << row.code;
    EXPECT_TRUE(IsCommandChar(row.code[0]) && IsCommandChar(row.code[1])) << row.code;
    EXPECT_TRUE(seen.insert(row.code).second) << row.code << " has two rows";
    EXPECT_FALSE(row.family.empty()) << row.code;
    EXPECT_FALSE(row.arguments.empty()) << row.code;
    // "SAME" in the interpreter's column would point at no handler, since sharing goes one way,
    // from the interpreter to the sub-scenario runner.
    EXPECT_NE(row.interpreter, "SAME") << row.code << ": only the sub-scenario runner shares a handler";
    // The runner can only share a handler the interpreter has a place for.
    if (row.UseBy(Runner::SubScenario) == CommandUse::Shared) {
      // A pending command may be shared: then neither runner has a handler yet, but both know the
      // code.
      EXPECT_NE(row.UseBy(Runner::Interpreter), CommandUse::Unknown) << row.code;
    }
    EXPECT_FALSE(row.UseBy(Runner::Interpreter) == CommandUse::Unknown &&
                 row.UseBy(Runner::SubScenario) == CommandUse::Unknown)
        << row.code << " is a row no runner knows";
  }
}

// Knowing a code is a question per runner: NC belongs to the sub-scenario runner alone and A9 is
// refused there. Lower case and a single character must be answered with false, not matched
// loosely.
TEST(CommandTable, EachRunnerKnowsItsOwnCodes) {
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "A2"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "E3"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "QP"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "NP"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "KU"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "M8"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, "PL"));
  // Listed by the loop, but no command.
  EXPECT_FALSE(RunnerKnowsCode(Runner::Interpreter, "CZ"));
  EXPECT_FALSE(RunnerKnowsCode(Runner::Interpreter, "NC"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::SubScenario, "NC"));
  EXPECT_TRUE(RunnerKnowsCode(Runner::SubScenario, "PG"));
  EXPECT_FALSE(RunnerKnowsCode(Runner::SubScenario, "A9"));
  EXPECT_FALSE(RunnerKnowsCode(Runner::Interpreter, "a8"));
  EXPECT_FALSE(RunnerKnowsCode(Runner::Interpreter, "A"));
}

TEST(CommandTable, TheInterpreterFindsEveryWrittenHandlerAndNoPendingOne) {
  for (const CommandRow& row : CommandRows()) {
    const int value = ValueOf(row.code);
    // Knowing a code and having its handler are separate answers. Handled gives both, pending is
    // known without a handler, and for the remaining uses the interpreter must deny both.
    switch (row.UseBy(Runner::Interpreter)) {
      case CommandUse::Handled:
        EXPECT_NE(FindCommand(value), nullptr) << row.code << " (" << row.interpreter << ")";
        EXPECT_TRUE(InterpreterCommands().Knows(value)) << row.code;
        break;
      case CommandUse::Pending:
        EXPECT_EQ(FindCommand(value), nullptr) << row.code;
        EXPECT_TRUE(InterpreterCommands().Knows(value)) << row.code;
        break;
      default:
        EXPECT_EQ(FindCommand(value), nullptr) << row.code;
        EXPECT_FALSE(InterpreterCommands().Knows(value)) << row.code;
    }
  }
  EXPECT_EQ(FindCommand(ValueOf("ZZ")), nullptr);
  // Numbers that come from no code in the rows, one negative and one large, must also give null.
  EXPECT_EQ(FindCommand(-16), nullptr);
  EXPECT_EQ(FindCommand(20000), nullptr);
}

TEST(CommandTable, TheSubScenarioRunnerKnowsItsFortySevenCodes) {
  // The blank at the end of the first literal keeps the step of three intact across the join.
  // These 38 codes and the 9 below make the 47; adding a command to the sub-scenario runner means
  // adding it to one of the two lists.
  const std::set<std::string> shared = Codes(
      "A2 A3 A4 A5 A6 A7 A8 AA AB AK AP AQ AW AY B1 B2 B5 B7 B8 BD BG BH DC EK G5 GA GM "
      "LW LX M2 MQ NE NH NP NU NW PG PR");
  const std::set<std::string> own = Codes("LY LZ NC ND NF NJ NK NX Q2");
  std::set<std::string> all = shared;
  all.insert(own.begin(), own.end());
  // Comparing whole sets catches a code that is missing as well as one that is too many.
  EXPECT_EQ(KnownCodes(SubScenarioCommands()), all);
  for (const auto& code : shared) EXPECT_TRUE(RunnerKnowsCode(Runner::Interpreter, code)) << code;
  for (const auto& code : own) EXPECT_FALSE(RunnerKnowsCode(Runner::Interpreter, code)) << code;
  // What the interpreter table knows is exactly what the rows say it knows.
  std::set<std::string> interpreter_rows;
  for (const CommandRow& row : CommandRows()) {
    // Pending rows count as known here, so giving one its handler does not change this set.
    if (row.UseBy(Runner::Interpreter) != CommandUse::Unknown) interpreter_rows.emplace(row.code);
  }
  EXPECT_EQ(KnownCodes(InterpreterCommands()), interpreter_rows);
}

TEST(CommandTable, ASharedCommandRunsTheInterpretersHandler) {
  for (const CommandRow& row : CommandRows()) {
    if (row.UseBy(Runner::SubScenario) != CommandUse::Shared) continue;
    const int value = ValueOf(row.code);
    const CommandHandler* sub = SubScenarioCommands().Find(value);
    const CommandHandler* event = FindCommand(value);
    // Both are null while a shared command is pending, and the loop moves on. One null alone would
    // mean that the runners disagree about the same command.
    ASSERT_EQ(sub != nullptr, event != nullptr) << row.code;
    if (!sub) continue;
    using Fn = CommandResult (*)(ScriptArgs&);
    // Two handler objects cannot be compared directly, so the plain function pointers inside them
    // are. target gives null unless exactly this pointer type is stored, so a shared handler
    // registered as a lambda fails here.
    ASSERT_NE(sub->target<Fn>(), nullptr) << row.code;
    EXPECT_EQ(*sub->target<Fn>(), *event->target<Fn>()) << row.code;
  }
}

// Replacing works only on codes the interpreter knows. NC is refused although the other runner has
// it, and so are an unused pair, lower case and a single character.
TEST(CommandTable, OnlyAKnownCodeTakesAFixtureHandler) {
  auto handler = [](ScriptArgs&) { return CommandResult::Continue; };
  EXPECT_THROW(ReplaceCommandHandler("ZZ", handler), std::logic_error);  // no such command
  EXPECT_THROW(ReplaceCommandHandler("a8", handler), std::logic_error);
  EXPECT_THROW(ReplaceCommandHandler("NC", handler), std::logic_error);  // the sub-scenario runner's own
  EXPECT_THROW(ReplaceCommandHandler("A", handler), std::logic_error);
  // The sub-scenario runner's table stays as it was.
  const CommandHandler* before = SubScenarioCommands().Find(ValueOf("B7"));
  CommandHandler old = ReplaceCommandHandler("B7", handler);
  EXPECT_EQ(SubScenarioCommands().Find(ValueOf("B7")), before);
  // The replacement handed back the previous handler; restoring it keeps later tests in the same
  // process from running the stub for B7.
  ReplaceCommandHandler("B7", std::move(old));
  EXPECT_NE(FindCommand(ValueOf("B7")), nullptr);
}

class PendingCommand : public k3test::HeadlessTest {
 protected:
  // Collects the messages the scenario would show, so the error text can be read without a window.
  k3test::ScenarioHookRecorder hooks;
};

// A code the interpreter knows but has no handler for yet stops the game with
// the scenario error, like a code it does not know at all.
TEST_F(PendingCommand, RunsAsTheScenarioError) {
  std::string pending;
  for (const CommandRow& row : CommandRows()) {
    // Any pending code will do; the last one in the rows is kept.
    if (row.UseBy(Runner::Interpreter) == CommandUse::Pending) pending = row.code;
  }
  if (pending.empty()) GTEST_SKIP() << "every command of the interpreter has its handler";
  for (const std::string& code : {pending, std::string("NC")}) {
    // The round before ended with a request to quit and a recorded message. Without this reset the
    // second code would start in a stopped game and be judged by old results.
    ResetGameState();
    plat::App().Reset();
    hooks.messages.clear();
    k3test::ScriptFixture script("@2\nA8;\n");
    // Record 2 starts as a plain A8 and is then overwritten with the code under test.
    WriteDataRecord(2, code + ";");
    Scenario.ScenarioRecord = 2;
    RunScenario();
    // Must stop here on a wrong count, as the next check reads the first message.
    ASSERT_EQ(hooks.messages.size(), 1u) << code;
    // The recorded text is converted to UTF-8 to match the literal. It names the code, so both
    // rounds expect the same sentence with only the code changed.
    EXPECT_EQ(ToUtf8(hooks.messages[0]), "シナリオエラー2行(3)に、「" + code + "」です。\rゲームを終了します。")
        << code;
    EXPECT_EQ(Session.QuitRequested, 1) << code;
  }
}

}  // namespace
