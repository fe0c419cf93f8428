/*
 * Tests the services taken from the desktop: opening a target externally, facts about the machine,
 * the clipboard and the screen saver. The opener tests put a small script in place of xdg-open and
 * read back the arguments it recorded. The facts are asked for twice, first without creating a
 * backend and then with SDL's dummy video driver running, and both times a 640x480 mode at the
 * desktop's depth must be offered.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/clipboard.h"
#include "platform/screensaver.h"
#include "platform/sdl_backend.h"
#include "platform/shell_open.h"
#include "platform/system_facts.h"
#include "platform/temp_dir.h"

namespace {

// Puts a stand-in xdg-open first on PATH that writes each argument on its own line.
class FakeOpener {
 public:
  FakeOpener() {
    const std::string script = dir_.File("xdg-open");
    // The output name is built from $0, the script's own path, so the record lands in the
    // temporary directory beside it.
    k3test::WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    // The path search for a command skips files without the execute bit.
    chmod(script.c_str(), 0755);
    if (const char* old = std::getenv("PATH")) old_path_ = old;
    // The old directories stay on the path because the script's interpreter and other programs may
    // still be looked up there.
    setenv("PATH", (dir_.path() + ":" + old_path_.value_or("/usr/bin:/bin")).c_str(), 1);
  }
  // The path is restored in the body, before the members are destroyed, so it stops naming the
  // directory before that directory is deleted.
  ~FakeOpener() {
    if (old_path_) setenv("PATH", old_path_->c_str(), 1);
  }
  // What the opener was given, once it has run.
  std::string Arguments() const {
    const std::string out = dir_.File("xdg-open.args");
    // The opener runs as its own process, so its file is polled for, at most 500 times 10 ms or
    // about five seconds. If it does not appear, the result is an empty string.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The shell creates the file when it opens the redirection, before anything is printed, so
    // existence alone does not mean the text is complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return k3test::ReadFileBytes(out);
  }
  const k3test::TempDir& dir() const { return dir_; }

 private:
  k3test::TempDir dir_;
  std::optional<std::string> old_path_;
};

TEST(ShellOpenTest, TheTargetTravelsAsOneArgumentAndNeverThroughAShell) {
  FakeOpener opener;
  // The blank, the semicolon and the $( ) would each change the meaning if a shell parsed the
  // target. Passed on as one argument, they come back as a single unchanged line.
  const std::string target = opener.dir().path() + "/help page.html; touch pwned $(touch pwned2)";
  ASSERT_TRUE(plat::OpenExternal(target));
  EXPECT_EQ(opener.Arguments(), target + "\n");
  EXPECT_FALSE(std::filesystem::exists(opener.dir().File("pwned")));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(ShellOpenTest, TargetsThatWouldReadAsOptionsAreRefused) {
  FakeOpener opener;
  EXPECT_FALSE(plat::OpenExternal("--help"));
  EXPECT_FALSE(plat::OpenExternal(""));
  // The explicit length keeps the zero byte and the b inside the string; without it the string
  // would end after the a.
  EXPECT_FALSE(plat::OpenExternal(std::string("a\0b", 3)));
  // Gives an opener started by mistake time to leave its file before the check for its absence.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(opener.dir().File("xdg-open.args")));
}

TEST(SystemFactsTest, TheMachineIsAnNtSystemAndAlwaysOffersTheFullScreenMode) {
  auto facts = plat::CreateRealSystemFacts();
  ASSERT_TRUE(facts->OsVersion());
  EXPECT_EQ(facts->OsVersion()->platform_id, plat::kPlatformNT);
  EXPECT_GE(facts->OsVersion()->major, 5);
  EXPECT_FALSE(facts->PaletteDesktop());
  const auto modes = facts->DisplayModes();
  const int depth = facts->DesktopDepth();
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const plat::DisplayModeInfo& m) {
    return m.width == 640 && m.height == 480 && m.depth == depth;
  }));
  auto ddraw = facts->LoadLibrary("DDRAW.DLL");
  ASSERT_TRUE(ddraw);
  EXPECT_TRUE(ddraw->HasFunction("DirectDrawCreate"));
  EXPECT_FALSE(facts->LoadLibrary("NOSUCH.DLL"));
}

// With video up (the dummy video driver under ctest) the answers come from SDL.
TEST(SystemFactsTest, WithVideoUpFactsClipboardAndScreenSaverGoThroughSdl) {
  // Must be set before the backend is created, because SDL picks its video driver when video
  // starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // never a real display from a unit test
  auto backend = plat::CreateSdlBackend();
  if (!backend) GTEST_SKIP() << "no SDL video driver";
  auto facts = plat::CreateRealSystemFacts();
  EXPECT_GT(facts->Screen().width, 0);
  const auto modes = facts->DisplayModes();
  const int depth = facts->DesktopDepth();
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const plat::DisplayModeInfo& m) {
    return m.width == 640 && m.height == 480 && m.depth == depth;
  }));
  ASSERT_TRUE(plat::SetClipboardUtf8("翠の旅団記"));
  EXPECT_EQ(plat::ClipboardUtf8(), "翠の旅団記");
  plat::SetScreenSaverActive(false);
  EXPECT_FALSE(plat::ScreenSaverActive());
  plat::SetScreenSaverActive(true);
  EXPECT_TRUE(plat::ScreenSaverActive());
}

}  // namespace
