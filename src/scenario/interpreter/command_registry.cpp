#include "scenario/interpreter/command_registry.h"

#include <array>
#include <stdexcept>
#include <string>

#include "scenario/commands/register_all.h"

namespace {

std::array<CommandHandler, kCommandValueLimit>& Table() {
  static std::array<CommandHandler, kCommandValueLimit> table;
  return table;
}

int ValueOfKnownCode(std::string_view code) {
  if (code.size() != 2 || !IsCommandChar(code[0]) || !IsCommandChar(code[1]) || !SelectionOfCode(code)) {
    throw std::logic_error("not a command of the script language: " + std::string(code));
  }
  return CommandValue(code[0], code[1]);
}

void EnsureRegistered() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterScenarioCommands();
}

}  // namespace

void RegisterCommand(std::string_view code, Selection selection, CommandHandler handler) {
  // The list first, so that a code claimed twice is caught whoever comes second.
  EnsureRegistered();
  const int value = ValueOfKnownCode(code);
  if (SelectionOfCode(code) != selection) {
    throw std::logic_error("command " + std::string(code) + " belongs to another selection");
  }
  if (Table()[size_t(value)]) throw std::logic_error("command registered twice: " + std::string(code));
  if (!handler) throw std::logic_error("command without a handler: " + std::string(code));
  Table()[size_t(value)] = std::move(handler);
}

const CommandHandler* FindCommand(int value) {
  EnsureRegistered();
  if (value < 0 || value >= kCommandValueLimit) return nullptr;
  const CommandHandler& handler = Table()[size_t(value)];
  return handler ? &handler : nullptr;
}

CommandHandler ReplaceCommandHandler(std::string_view code, CommandHandler handler) {
  EnsureRegistered();
  CommandHandler& slot = Table()[size_t(ValueOfKnownCode(code))];
  CommandHandler old = std::move(slot);
  slot = std::move(handler);
  return old;
}
