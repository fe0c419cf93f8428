#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Game text is CP932 bytes. A literal the game shows is written in UTF-8 and
// converted once: "セーブしました"_sj.

namespace text_detail {
template <size_t N>
struct Utf8Literal {
  constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, chars); }
  char chars[N];
};
const std::string& ConvertOnce(const char* utf8, size_t length, std::string& cache, bool& done);
}  // namespace text_detail

template <text_detail::Utf8Literal L>
const std::string& operator""_sj() {
  static std::string cache;
  static bool done = false;
  return text_detail::ConvertOnce(L.chars, sizeof(L.chars) - 1, cache, done);
}

// UTF-8 text to CP932 and back (tables, tools, the dump of the headless runner).
std::string ToGameText(std::string_view utf8);
std::string ToUtf8(std::string_view game_text);

// Shift-JIS lead bytes: 0x81-0x9F and 0xE0-0xFC.
inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Length in bytes of the character starting at `i`: 2 for a lead byte with a
// byte after it, else 1 (a text cut after its lead byte ends in a lone byte).
inline size_t CharLength(std::string_view s, size_t i) {
  return (IsLeadByte(uint8_t(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Where the last character starts, walking characters from the front: a trail
// byte 0x5C (表, ソ, 能, 十) is part of its character, never a backslash.
size_t LastCharStart(std::string_view s);
// The last character of s (empty for an empty text).
std::string_view LastChar(std::string_view s);
// Number of characters, a double-byte one counting as one.
size_t CharCount(std::string_view s);
