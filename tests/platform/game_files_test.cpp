/*
 * Exercises file lookup, atomic replacement and record access against real files in a temporary
 * directory. The fixture creates that directory before each test and deletes it afterwards, and At
 * turns a plain name into a path inside it. The lookup test needs a case-sensitive file system,
 * since it keeps two names that differ only in case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

namespace fs = std::filesystem;

class GameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("k3-files-" + std::to_string(::getpid()));
    // The name depends on the process id alone, so a directory left by an earlier run with the
    // same id may exist and must be emptied.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(GameFilesTest, NamesAreFoundIgnoringCaseAndAnExactNameWins) {
  plat::ReplaceFileAtomically(At("Korven3.Ini"), "a");
  plat::ReplaceFileAtomically(At("KORVEN3.DAT"), "b");
  plat::ReplaceFileAtomically(At("korven3.dat"), "c");
  fs::create_directories(dir_ / "MUSIC");
  EXPECT_EQ(plat::FindFileNoCase(dir_.string(), "KORVEN3.INI"), At("Korven3.Ini"));
  // KORVEN3.DAT matches too when case is ignored; the exact spelling has to win whatever order the
  // directory lists them in.
  EXPECT_EQ(plat::FindFileNoCase(dir_.string(), "korven3.dat"), At("korven3.dat"));
  EXPECT_EQ(plat::FindFileNoCase(dir_.string(), "music"), std::nullopt);  // a folder is no file
  EXPECT_EQ(plat::FindFileNoCase(dir_.string(), "WORK.DAT"), std::nullopt);
  EXPECT_EQ(plat::FindFileNoCase((dir_ / "none").string(), "a"), std::nullopt);
}

TEST_F(GameFilesTest, AtomicReplaceLeavesOnlyTheNewFile) {
  const std::string path = At("SAVE01.DAT");
  plat::ReplaceFileAtomically(path, "old content");
  // The explicit length of 11 keeps the embedded NUL; without it the string would end at "new".
  plat::ReplaceFileAtomically(path, std::string("new\0content", 11));
  EXPECT_EQ(plat::ReadWholeFile(path), std::string("new\0content", 11));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  // A temporary file left behind by either replacement would make this 2.
  EXPECT_EQ(files, 1);
  EXPECT_THROW(plat::ReplaceFileAtomically(At("no/such/folder"), "x"), plat::RuntimeError);
}

TEST_F(GameFilesTest, RecordFilesReachPastFourGigabytes) {
  const std::string path = At("big.dat");
  plat::ReplaceFileAtomically(path, "");
  plat::RecordFile file;
  ASSERT_TRUE(file.Open(path));
  // The cast comes before the shift because 5 << 30 does not fit a 32-bit int. The offset is 5
  // GiB, beyond what 32 bits can address.
  const int64_t far = int64_t(5) << 30;
  file.WriteAt(far, "abcd", 4);
  char back[8] = {};
  EXPECT_EQ(file.ReadAt(far, back, sizeof back), 4u);  // fewer at the end, no error
  EXPECT_EQ(std::string(back, 4), "abcd");
  EXPECT_EQ(file.Size(), far + 4);
  // A read starting wholly past the end returns 0 bytes; only a negative offset throws.
  EXPECT_EQ(file.ReadAt(far + 100, back, sizeof back), 0u);
  EXPECT_THROW(file.ReadAt(-1, back, 1), plat::RuntimeError);
  file.Close();
  EXPECT_FALSE(file.Open(At("missing.dat")));
}

}  // namespace
