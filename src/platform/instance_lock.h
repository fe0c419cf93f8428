#pragma once
#include <memory>
#include <string>

namespace plat {

// The single-instance guard: an exclusive lock on a file named after the
// guard's name, held for as long as the lock object lives (the game keeps it
// for the life of the process). The file lives in $XDG_RUNTIME_DIR when that is
// a private directory of ours, else in /tmp with the user id in its name.
class InstanceLock {
 public:
  enum class Outcome {
    Acquired,       // we are the only instance
    HeldElsewhere,  // another instance holds it
    Unavailable,    // the lock file cannot be opened or locked for another reason
  };

  // Tries once, never waits.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name, Outcome& outcome);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  const std::string& path() const { return path_; }

 private:
  InstanceLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

// Where the lock file for `name` lives. Characters outside [A-Za-z0-9._-] in the
// name become '_', so the name can never leave the directory.
std::string InstanceLockPath(const std::string& name);

}  // namespace plat
