/*
 * Converts between UTF-8 and game text and walks game text by whole characters. The walks start at
 * the front because a trail byte can look like a lead byte or a plain character when read
 * backwards.
 */
#include "data/text.h"

#include <mutex>

#include "platform/encoding.h"

namespace text_detail {
const std::string& ConvertOnce(const char* utf8, size_t length, std::string& cache, bool& done) {
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  // Tested under the lock, so two threads reaching a literal together convert it once.
  if (!done) {
    cache = plat::Utf8ToCp932(std::string_view(utf8, length));
    done = true;
  }
  return cache;
}
}  // namespace text_detail

std::string ToGameText(std::string_view utf8) { return plat::Utf8ToCp932(utf8); }
std::string ToUtf8(std::string_view game_text) { return plat::Cp932ToUtf8(game_text); }

size_t LastCharStart(std::string_view s) {
  size_t i = 0;
  size_t last = 0;
  while (i < s.size()) {
    last = i;
    i += CharLength(s, i);
  }
  return last;
}

std::string_view LastChar(std::string_view s) {
  if (s.empty()) return {};
  return s.substr(LastCharStart(s));
}

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
  return n;
}
