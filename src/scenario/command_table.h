#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Every two-character command of the script language as the rows of
// commands.def: which runner knows it, the family file of its handler and its
// arguments. The handlers themselves are bound in the runners' command tables
// (interpreter/command_registry.h); this side holds no handler, so the script
// compiler checks codes without linking the commands.

// The two runners of scripts: the event interpreter and the sub-scenario
// runner (battle lines, help pages, story text of an effect scene).
enum class Runner { Interpreter, SubScenario };

// What a runner does with a code.
enum class CommandUse {
  Unknown,  // not a command of this runner: the scenario error
  Pending,  // a command of this runner whose handler is not written yet
  Handled,  // a handler of its own (the interpreter's, or the runner's variant)
  Shared,   // the sub-scenario runner runs the interpreter's handler unchanged
};

struct CommandRow {
  std::string_view code;
  std::string_view family;
  std::string_view interpreter;   // handler name, "PENDING" or "NONE"
  std::string_view sub_scenario;  // handler name, "SAME", "PENDING" or "NONE"
  std::string_view arguments;

  CommandUse UseBy(Runner runner) const;
};

// The rows in the order of commands.def.
std::span<const CommandRow> CommandRows();

// The numeric value of a command: for each character d = code - 48 below ':'
// (digits 0..9), else code - 55 (capitals 10..35); value = 100 d1 + d2.
constexpr int CommandValue(char first, char second) {
  auto digit = [](char c) { return uint8_t(c) < uint8_t(':') ? int(uint8_t(c)) - 48 : int(uint8_t(c)) - 55; };
  return 100 * digit(first) + digit(second);
}

// Command characters are digits and capitals; no other pair names a command.
constexpr bool IsCommandChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
inline constexpr int kCommandValueLimit = 3600;  // 100 * 35 + 35 + 1

// Whether `code` is a command of `runner`, written or pending.
bool RunnerKnowsCode(Runner runner, std::string_view code);
