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
    dir_ = fs::temp_directory_path() / ("k3run_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "game");
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + (dir_ / "game").string() +
                      " --script " + (dir_ / "script.txt").string() + " --out " + (dir_ / "out").string() +
                      " 2>" + (dir_ / "stderr.txt").string();
    int status = std::system(cmd.c_str());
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
  EXPECT_EQ(dump.rfind("{\"time\":250,", 0), 0u) << dump.substr(0, 80);
  EXPECT_NE(dump.find("\"ScenarioVars\":["), std::string::npos);
}

TEST_F(HeadlessRun, BadScriptIsRefusedWithItsLine) {
  EXPECT_EQ(Run("at 10 key 13 down\nat ten shot x\n"), 2);
  EXPECT_NE(Slurp(dir_ / "stderr.txt").find("line 2"), std::string::npos);
}

}  // namespace
