/*
 * The first GameFolder call makes a temporary folder, sets it as the game directory and registers
 * its removal; PutGameFile goes through it, so it needs no separate set-up.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/game_dir.h"

namespace fuzz {

// Kept for the whole run: the clean-up at exit still needs it after the statics are gone.
const std::string& GameFolder() {
  static const std::string* const folder = [] {
    char pattern[] = "/tmp/k3fuzz-XXXXXX";
    const auto* made = new std::string(::mkdtemp(pattern) ? pattern : "");
    Require(!made->empty(), "a temporary game folder can be made");
    plat::SetGameDir(*made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(GameFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

std::string PutGameFile(const std::string& name, std::string_view bytes) {
  const std::string path = GameFolder() + "/" + name;
  // The unnamed stream closes with this statement, so the file is closed before its path is
  // returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  // Abort runs no exit handlers, so the temporary folder outlives a broken rule.
  std::abort();
}

}  // namespace fuzz
