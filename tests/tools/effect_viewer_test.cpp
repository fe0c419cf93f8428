/*
 * Runs the effect viewer as a child process and judges it by exit code, printed text and the PNG
 * it leaves. Run gathers both output streams into output_, which each call replaces, so checks on
 * the text belong right after their own run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bitmap.h"
#include "platform/png_file.h"

namespace fs = std::filesystem;

namespace {

class EffectViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("k3effect_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& args) {
    // The log sits beside the output folder, not in it, so it can be opened before that folder
    // exists.
    const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-tool effect " + args + " --out " + dir_.string() +
                            " >" + (dir_.string() + ".out") + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_.string() + ".out");
    std::ostringstream s;
    s << in.rdbuf();
    output_ = s.str();
    fs::remove(dir_.string() + ".out");
    // An exit code exists only after a normal exit; 128 matches none of the codes expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  fs::path dir_;
  std::string output_;
};

// A number without a scene presents the kept screen once: one frame at 0 ms,
// the backdrop drawn into it.
TEST_F(EffectViewer, AnEmptyNumberOverABackdropShowsOneFrame) {
  ASSERT_EQ(Run("53 --backdrop 48 --side 0 --cell 3 4"), 0) << output_;
  EXPECT_NE(output_.find("effect 53: 1 frames"), std::string::npos) << output_;
  EXPECT_NE(output_.find("#1 at 0 ms"), std::string::npos) << output_;
  plat::Bitmap sheet;
  ASSERT_TRUE(plat::LoadPng((dir_ / "effect_53.png").string(), sheet));
  // The thumbnail of the white backdrop style sits below the header.
  EXPECT_EQ(sheet.Row(100)[150], 0xFFFFFFu);
}

TEST_F(EffectViewer, RefusesWhatItCannotRead) {
  for (const char* args : {"x", "5 --side 3", "5 --cell 1", "5 --bogus"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(output_.find("usage"), std::string::npos) << args;
  }
  // Well-formed arguments with a missing pictures folder give 1, distinct from the 2 for bad
  // usage.
  EXPECT_EQ(Run("5 --pictures /nonexistent/folder"), 1);
}

}  // namespace
