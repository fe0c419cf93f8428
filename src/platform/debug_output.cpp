/*
 * Hands text to the capture function alone when one is set, else writes it to stderr and flushes
 * at once.
 */
#include "platform/debug_output.h"

#include <cstdio>

namespace plat {

std::function<void(std::string_view)> DebugOutputCapture;

void OutputDebugText(std::string_view text) {
  if (DebugOutputCapture) {
    DebugOutputCapture(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace plat
