#include "platform/game_dir.h"

#include <filesystem>
#include <system_error>

namespace plat {

namespace {

std::string& Override() {
  static std::string folder;
  return folder;
}

std::string ProgramFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return exe.parent_path().string();
}

}  // namespace

std::string GameDir() {
  if (!Override().empty()) return Override();
  static const std::string folder = ProgramFolder();
  return folder;
}

void SetGameDir(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Override() = std::move(folder);
}

}  // namespace plat
