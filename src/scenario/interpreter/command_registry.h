#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "scenario/command_table.h"

class ScriptArgs;

// What the loop does after a handler: go on with the after-command frame, the
// stop tests and the terminator, or (after a jump) straight to the next command.
enum class CommandResult { Continue, Jumped };

// Every handler of commands.def, declared once: a free function of the family's
// file that reads its own arguments through `args` and leaves the reading
// position on the command's terminator. PENDING, SAME and NONE are the table's
// marks, never bound to a code; declared here too, for a table that no
// longer uses one of them.
namespace cmd {
CommandResult PENDING(ScriptArgs& args);
CommandResult SAME(ScriptArgs& args);
CommandResult NONE(ScriptArgs& args);
#define COMMAND(code, family, interpreter, sub_scenario, arguments) \
  CommandResult interpreter(ScriptArgs& args);                      \
  CommandResult sub_scenario(ScriptArgs& args);
#include "scenario/commands.def"
#undef COMMAND
}  // namespace cmd

using CommandHandler = std::function<CommandResult(ScriptArgs& args)>;

// One runner's commands keyed by the command value, built from commands.def.
class CommandTable {
 public:
  explicit CommandTable(Runner runner);

  // Whether the runner knows the command, written or pending.
  bool Knows(int value) const;
  // The handler for a command value; null for a code the runner does not know
  // and for a pending one, which the runner reports as the scenario error.
  const CommandHandler* Find(int value) const;
  // Puts another handler in place of a known code's current one (null removes
  // it) and returns the old one; a code the runner does not know is a
  // programming error and throws std::logic_error.
  CommandHandler Replace(std::string_view code, CommandHandler handler);

 private:
  std::array<bool, kCommandValueLimit> known_{};
  std::array<CommandHandler, kCommandValueLimit> handlers_;
};

CommandTable& InterpreterCommands();
CommandTable& SubScenarioCommands();

// The interpreter's table, as its loop reads it.
const CommandHandler* FindCommand(int value);

// The tests run fixture commands through the real loop with this.
CommandHandler ReplaceCommandHandler(std::string_view code, CommandHandler handler);
