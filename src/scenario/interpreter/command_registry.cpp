/*
 * Builds one lookup table per runner from commands.def, taking a command's numeric value to its
 * handler. The constructor walks CommandRows() and kBoundRows side by side, checks that they
 * agree, and fills known_ and handlers_. A code can be known and still have no handler, and Find
 * gives null for that as well as for an unknown code. Each table is built on first use and then
 * shared, so a Replace stays in force until another one undoes it.
 */
#include "scenario/interpreter/command_registry.h"

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using HandlerFn = CommandResult (*)(ScriptArgs&);

struct BoundRow {
  std::string_view code;
  HandlerFn interpreter;
  HandlerFn sub_scenario;
};

constexpr BoundRow kBoundRows[] = {
#define COMMAND(code, family, interpreter, sub_scenario, arguments) {code, &cmd::interpreter, &cmd::sub_scenario},
#include "scenario/commands.def"
#undef COMMAND
};

bool IsMark(HandlerFn fn) { return fn == &cmd::PENDING || fn == &cmd::SAME || fn == &cmd::NONE; }

// SAME resolves to the interpreter column, which may itself hold a mark, so the result still has
// to pass IsMark before it is bound.
HandlerFn HandlerFor(Runner runner, const BoundRow& row) {
  if (runner == Runner::Interpreter) return row.interpreter;
  return row.sub_scenario == &cmd::SAME ? row.interpreter : row.sub_scenario;
}

// The characters are checked before CommandValue runs because its result is used as an array
// index.
std::optional<int> ValueOfCode(std::string_view code) {
  if (code.size() != 2 || !IsCommandChar(code[0]) || !IsCommandChar(code[1])) return std::nullopt;
  return CommandValue(code[0], code[1]);
}

[[noreturn]] void MarkRan() { throw std::logic_error("a mark of the command table ran as a handler"); }

}  // namespace

// The marks are functions only so that every row's columns take an address;
// no table binds them.
namespace cmd {
CommandResult PENDING(ScriptArgs&) { MarkRan(); }
CommandResult SAME(ScriptArgs&) { MarkRan(); }
CommandResult NONE(ScriptArgs&) { MarkRan(); }
}  // namespace cmd

CommandTable::CommandTable(Runner runner) {
  // Both lists expand commands.def in its order, so a row's index is the same in each.
  const auto rows = CommandRows();
  // Must come before the loop, which indexes kBoundRows by a position in rows.
  if (rows.size() != std::size(kBoundRows)) throw std::logic_error("the command rows and their handlers differ");
  for (size_t i = 0; i < rows.size(); ++i) {
    // Equal counts do not prove equal order; a shifted row would bind a code to another command's
    // handler.
    if (rows[i].code != kBoundRows[i].code) {
      throw std::logic_error("command rows out of step at " + std::string(rows[i].code));
    }
    const auto value = ValueOfCode(rows[i].code);
    if (!value) throw std::logic_error("a row of commands.def is no command: " + std::string(rows[i].code));
    if (rows[i].UseBy(runner) == CommandUse::Unknown) continue;
    // Set before the mark test, so a pending command is known although its handler stays empty.
    known_[size_t(*value)] = true;
    const HandlerFn fn = HandlerFor(runner, kBoundRows[i]);
    if (!IsMark(fn)) handlers_[size_t(*value)] = fn;
  }
}

// The range test comes first, so the -1 that the interpreter's loop passes for an unreadable pair
// never becomes an index.
bool CommandTable::Knows(int value) const { return value >= 0 && value < kCommandValueLimit && known_[size_t(value)]; }

const CommandHandler* CommandTable::Find(int value) const {
  if (!Knows(value)) return nullptr;
  const CommandHandler& handler = handlers_[size_t(value)];
  // The pointer leads into the table itself, so a later Replace of the same code changes the
  // handler behind it.
  return handler ? &handler : nullptr;
}

// A pending code is accepted too, and the handler returned is then empty. Passing the returned
// handler back in restores the earlier state.
CommandHandler CommandTable::Replace(std::string_view code, CommandHandler handler) {
  const auto value = ValueOfCode(code);
  if (!value || !Knows(*value)) throw std::logic_error("not a command of this runner: " + std::string(code));
  CommandHandler old = std::move(handlers_[size_t(*value)]);
  handlers_[size_t(*value)] = std::move(handler);
  return old;
}

CommandTable& InterpreterCommands() {
  static CommandTable table(Runner::Interpreter);
  return table;
}

CommandTable& SubScenarioCommands() {
  static CommandTable table(Runner::SubScenario);
  return table;
}

const CommandHandler* FindCommand(int value) { return InterpreterCommands().Find(value); }

CommandHandler ReplaceCommandHandler(std::string_view code, CommandHandler handler) {
  return InterpreterCommands().Replace(code, std::move(handler));
}
