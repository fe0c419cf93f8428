#include "data/text_format.h"

#include <cstdint>

#include "data/text.h"

std::string FormatCode3(int n) {
  const std::string s = "00" + std::to_string(n);
  return s.substr(s.size() - 3);
}

std::string ToZenkakuDigits(int n) {
  const std::string& digits = "０１２３４５６７８９"_sj;
  std::string out;
  // Widened first: the magnitude of the smallest int does not fit an int.
  int64_t value = n;
  if (value < 0) {
    out = "－"_sj;
    value = -value;
  }
  for (char c : std::to_string(value)) out.append(digits, size_t(c - '0') * 2, 2);
  return out;
}
