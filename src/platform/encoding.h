#pragma once
#include <string>
#include <string_view>

namespace plat {

// Game text is CP932 bytes; sources, tools and the font service speak UTF-8.
// The conversion is pinned to CP932 (not plain Shift-JIS: they differ on 0x5C,
// the wave dash and the NEC extensions). Bytes that do not convert become '?'.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);
// Strict form: false when any byte does not convert (the tools reject such input).
bool Utf8ToCp932Strict(std::string_view utf8, std::string& out);

}  // namespace plat
