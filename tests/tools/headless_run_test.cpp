/*
 * Runs the korven3-headless program as a child process and judges it from outside, by its exit
 * code, its stderr and the files it leaves. Each test gets its own temporary folder with game,
 * out, script and stderr inside, emptied before the test and removed after it. A test hands its
 * script text to a helper that writes it, runs the program and returns the exit code; the pictures
 * and dumps are read only after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bitmap.h"
#include "platform/png_file.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("k3run_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "game");
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& script) { return RunInto(script, dir_ / "out"); }
  int RunInto(const std::string& script, const fs::path& out) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(dir_ / "script.txt") << script;
    std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + (dir_ / "game").string() +
                      " --script " + (dir_ / "script.txt").string() + " --out " + out.string() +
                      " 2>" + (dir_ / "stderr.txt").string();
    int status = std::system(cmd.c_str());
    // A run that did not exit by itself, such as one killed by a signal, gives 128, so it matches
    // neither 0 nor 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  fs::path dir_;
};

TEST_F(HeadlessRun, EndsAtItsEndWithShotsAndDumpsAtTheirTimes) {
  ASSERT_EQ(Run("at 100 shot first\nat 250 dump state\nend 1000\n"), 0) << Slurp(dir_ / "stderr.txt");
  plat::Bitmap shot;
  ASSERT_TRUE(plat::LoadPng((dir_ / "out/first.png").string(), shot));
  EXPECT_EQ(shot.Width(), 600);
  EXPECT_EQ(shot.Height(), 467);
  const std::string dump = Slurp(dir_ / "out/state.json");
  // rfind from position 0 matches only at the start, so the dump must open with the time the
  // script asked for.
  EXPECT_EQ(dump.rfind("{\"time\":250,", 0), 0u) << dump.substr(0, 80);
  EXPECT_NE(dump.find("\"ScenarioVars\":["), std::string::npos);
}

TEST_F(HeadlessRun, BadScriptIsRefusedWithItsLine) {
  EXPECT_EQ(Run("at 10 key 13 down\nat ten shot x\n"), 2);
  EXPECT_NE(Slurp(dir_ / "stderr.txt").find("line 2"), std::string::npos);
}

// Output that is not there must not pass for a good run: a missing folder is
// made, and a shot or dump that cannot be written fails the run by name.
TEST_F(HeadlessRun, OutputFolderIsMadeAndAnUnwrittenFileFailsTheRun) {
  ASSERT_EQ(RunInto("at 100 shot first\nend 300\n", dir_ / "new/deeper"), 0) << Slurp(dir_ / "stderr.txt");
  EXPECT_TRUE(fs::exists(dir_ / "new/deeper/first.png"));

  fs::create_directories(dir_ / "out/blocked.png");  // a folder where the shot would go
  fs::create_directories(dir_ / "out/state.json");
  EXPECT_NE(Run("at 100 shot blocked\nat 150 dump state\nend 300\n"), 0);
  // Each run truncates stderr.txt, so this text comes from the blocked run alone.
  const std::string err = Slurp(dir_ / "stderr.txt");
  EXPECT_NE(err.find("blocked.png"), std::string::npos) << err;
  EXPECT_NE(err.find("state.json"), std::string::npos) << err;

  std::ofstream(dir_ / "plain") << "a file, not a folder";
  EXPECT_EQ(RunInto("end 100\n", dir_ / "plain/out"), 2);
}

}  // namespace
