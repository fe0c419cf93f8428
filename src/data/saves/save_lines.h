#pragma once
#include <optional>
#include <string_view>

// A save's plain text is lines of one signed decimal number each, ended by CR LF.

// The number a line holds: an optional minus and decimal digits, within the
// range of an int, and nothing else. None otherwise.
std::optional<int> ParseSaveNumber(std::string_view line);

// Reads lines ended by CR LF off the front of a text.
class SaveLineReader {
 public:
  explicit SaveLineReader(std::string_view text) : rest_(text) {}
  // The next line without its CR LF; none when no complete line is left.
  std::optional<std::string_view> Next();

 private:
  std::string_view rest_;
};
