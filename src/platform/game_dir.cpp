/*
 * Finds the program's folder on first use, through /proc/self/exe, and keeps it in one string that
 * SetGameDir can replace.
 */
#include "platform/game_dir.h"

#include <unistd.h>

#include <climits>

namespace plat {
namespace {
std::string& Dir() {
  static std::string dir = [] {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string(".");
    // readlink writes no terminating zero, so the length has to come from n.
    std::string exe(buf, size_t(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
  }();
  return dir;
}
}  // namespace

const std::string& GameDir() { return Dir(); }
void SetGameDir(const std::string& dir) { Dir() = dir; }
std::string GamePath(const std::string& name) { return Dir() + "/" + name; }

}  // namespace plat
