/*
 * Splits a save's text into lines and turns a line into an int, refusing anything that is not
 * exactly that.
 */
#include "data/saves/save_lines.h"

#include <cstdint>

std::optional<int> ParseSaveNumber(std::string_view line) {
  const bool negative = !line.empty() && line.front() == '-';
  const std::string_view digits = line.substr(negative ? 1 : 0);
  // Ten digits are enough for every int and keep the long long from overflowing.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // 2147483648 is refused, while -2147483648 still fits.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return int(value);
}

std::optional<std::string_view> SaveLineReader::Next() {
  const size_t end = rest_.find("\r\n");
  // An unfinished last line is not handed out and stays in the rest.
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = rest_.substr(0, end);
  rest_.remove_prefix(end + 2);
  return line;
}
