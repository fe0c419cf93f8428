#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace plat {
namespace {

std::string SafeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
    out += keep ? c : '_';
  }
  if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
  return out;
}

// The runtime directory counts only when it is an absolute path to a directory
// of ours that nobody else may write into.
bool PrivateRuntimeDir(const char* dir) {
  if (!dir || dir[0] != '/') return false;
  struct stat st;
  if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string InstanceLockPath(const std::string& name) {
  const std::string file = SafeFileName(name);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (PrivateRuntimeDir(runtime)) return std::string(runtime) + "/" + file + ".lock";
  return "/tmp/" + file + "-" + std::to_string(geteuid()) + ".lock";
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, Outcome& outcome) {
  std::string path = InstanceLockPath(name);
  // No symlinks (the fallback lives in a shared directory), and not inherited by
  // programs we start, which would otherwise keep the lock after we end.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    outcome = Outcome::Unavailable;
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    outcome = Outcome::Unavailable;
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    close(fd);
    return nullptr;
  }
  outcome = Outcome::Acquired;
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd, std::move(path)));
}

InstanceLock::~InstanceLock() {
  // The file stays: removing it would let a third instance lock a new file
  // while a second still waits on the old one.
  flock(fd_, LOCK_UN);
  close(fd_);
}

}  // namespace plat
