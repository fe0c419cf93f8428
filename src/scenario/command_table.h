#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Every two-character command of the script language, by the case selection of
// the event-script interpreter that handles it, and the command set of the
// sub-scenario runner. Handlers land family by family; this table is what the
// script compiler checks against and what the command registry validates.

enum class Selection { First, Second, Third, Fourth, Fifth, Last };

// The numeric value of a command: for each character d = code - 48 below ':'
// (digits 0..9), else code - 55 (capitals 10..35); value = 100 d1 + d2.
constexpr int CommandValue(char first, char second) {
  auto digit = [](char c) { return uint8_t(c) < uint8_t(':') ? int(uint8_t(c)) - 48 : int(uint8_t(c)) - 55; };
  return 100 * digit(first) + digit(second);
}

// Command characters are digits and capitals; no other pair names a command.
constexpr bool IsCommandChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
inline constexpr int kCommandValueLimit = 3600;  // 100 * 35 + 35 + 1

// The selection whose table holds `code`; none for a code no selection knows.
std::optional<Selection> SelectionOfCode(std::string_view code);
// Whether the sub-scenario runner knows `code`.
bool IsSubScenarioCode(std::string_view code);
