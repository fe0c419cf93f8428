/*
 * Checks which process gets a named lock and where its file is placed. A forked child reports its
 * outcome through its exit status, so a real second process competes with the test. Each test that
 * sets XDG_RUNTIME_DIR does so through a guard object, which keeps the environment of later tests
 * unchanged.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/temp_dir.h"

namespace {

using plat::InstanceLock;

constexpr const char* kName = "MyAppUniqueKorven3D";

// Points XDG_RUNTIME_DIR somewhere for one test and puts it back.
class ScopedRuntimeDir {
 public:
  explicit ScopedRuntimeDir(const char* value) {
    // Copied into a string before the variable changes, because setenv may invalidate the pointer
    // from getenv. An empty optional means the variable was unset, which differs from set but
    // empty.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (value) {
      setenv("XDG_RUNTIME_DIR", value, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  ~ScopedRuntimeDir() {
    if (old_) {
      setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

// What a lock attempt in a separate process answers.
InstanceLock::Outcome OutcomeInChild() {
  pid_t pid = fork();
  if (pid == 0) {
    InstanceLock::Outcome outcome;
    auto lock = InstanceLock::Acquire(kName, outcome);
    // _exit skips destructors and the test framework's exit handlers inherited by the fork. The
    // lock object is still alive here, so the outcome is reported before anything releases it.
    _exit(int(outcome));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return InstanceLock::Outcome(WEXITSTATUS(status));
}

TEST(InstanceLockTest, ASecondInstanceFailsWhileTheFirstHoldsTheLock) {
  k3test::TempDir dir;
  // Declared after dir and so destroyed before it: the variable is restored while the directory
  // object still exists.
  ScopedRuntimeDir runtime(dir.path().c_str());
  InstanceLock::Outcome outcome;
  auto first = InstanceLock::Acquire(kName, outcome);
  ASSERT_EQ(outcome, InstanceLock::Outcome::Acquired);
  EXPECT_EQ(first->path(), dir.File("MyAppUniqueKorven3D.lock"));

  EXPECT_EQ(OutcomeInChild(), InstanceLock::Outcome::HeldElsewhere);
  auto second = InstanceLock::Acquire(kName, outcome);  // its own open file, so it conflicts too
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(outcome, InstanceLock::Outcome::HeldElsewhere);

  first.reset();
  EXPECT_EQ(OutcomeInChild(), InstanceLock::Outcome::Acquired);
}

TEST(InstanceLockTest, TheRuntimeDirectoryIsUsedOnlyWhenItIsPrivate) {
  k3test::TempDir dir;
  const std::string fallback = "/tmp/MyAppUniqueKorven3D-" + std::to_string(geteuid()) + ".lock";
  {
    ScopedRuntimeDir runtime(nullptr);
    EXPECT_EQ(plat::InstanceLockPath(kName), fallback);
  }
  {
    ScopedRuntimeDir runtime("relative/dir");
    EXPECT_EQ(plat::InstanceLockPath(kName), fallback);
  }
  // chmod ignores the umask, so the directory really becomes writable by everyone and must be
  // passed over for the fallback.
  chmod(dir.path().c_str(), 0777);
  {
    ScopedRuntimeDir runtime(dir.path().c_str());
    EXPECT_EQ(plat::InstanceLockPath(kName), fallback);
  }
}

TEST(InstanceLockTest, ANameCannotLeaveTheDirectory) {
  k3test::TempDir dir;
  ScopedRuntimeDir runtime(dir.path().c_str());
  // Slashes become underscores and the leading dot gets one in front, leaving a single file name
  // inside the directory.
  EXPECT_EQ(plat::InstanceLockPath("../etc/x"), dir.File("_.._etc_x.lock"));
}

}  // namespace
