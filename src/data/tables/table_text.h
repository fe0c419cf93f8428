#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/text.h"

// Table texts are written in UTF-8 and held as game text (CP932). A column is
// converted once, on first use, by a function-local static of its lookup.
template <typename Row, size_t N, typename Get>
std::array<std::string, N> ConvertColumn(const std::array<Row, N>& rows, Get get) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = ToGameText(get(rows[i]));
  return out;
}
