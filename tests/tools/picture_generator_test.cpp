// The picture generator, run as the build runs it: every picture it draws has
// the size and mask layout its drawing code relies on, a second run gives the
// same bytes as the pictures built into the program, and no two pictures of a
// family are the same picture.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/image_decode.h"
#include "platform/resources.h"

namespace fs = std::filesystem;

namespace {

struct Drawn {
  std::string file;
  std::vector<uint8_t> bytes;
  plat::Bitmap bitmap;
};

std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Family(const std::string& file) {
  std::string f;
  for (char c : file) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    f += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return f;
}

// One run of the generator for the whole test program: it takes seconds.
class PictureGenerator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::InstallBuiltInResources();
    dir_ = new fs::path(fs::temp_directory_path() / ("k3pictures_" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-tool pictures " + dir_->string() + " " +
                            K3_SOURCE_DIR + "/content/help";
    status_ = std::system(cmd.c_str());
    drawn_ = new std::vector<Drawn>;
    if (status_ != 0) return;
    for (const auto& entry : fs::directory_iterator(*dir_)) {
      const std::string name = entry.path().filename().string();
      if (!EndsWith(name, ".bmp") && !EndsWith(name, ".jpg")) continue;
      Drawn d{name, Slurp(entry.path()), {}};
      std::string error;
      const bool ok = EndsWith(name, ".jpg") ? plat::DecodeJpeg(d.bytes, d.bitmap, error)
                                             : plat::DecodeBmp(d.bytes, d.bitmap, error);
      EXPECT_TRUE(ok) << name << ": " << error;
      drawn_->push_back(std::move(d));
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
    delete drawn_;
  }
  void SetUp() override {
    ASSERT_EQ(status_, 0);
    ASSERT_FALSE(drawn_->empty());
  }
  static const Drawn* Find(const std::string& file) {
    for (const Drawn& d : *drawn_)
      if (d.file == file) return &d;
    return nullptr;
  }
  static fs::path* dir_;
  static int status_;
  static std::vector<Drawn>* drawn_;
};

fs::path* PictureGenerator::dir_ = nullptr;
int PictureGenerator::status_ = -1;
std::vector<Drawn>* PictureGenerator::drawn_ = nullptr;

// Every picture is drawn from its own seeds only: a run draws byte for byte
// what the build drew into the program.
TEST_F(PictureGenerator, ARunDrawsTheSameBytesAsTheBuild) {
  std::set<std::string> built;
  for (const plat::ResourceEntry& e : plat::InstalledResources()) {
    const std::string name = e.file_name;
    if (!EndsWith(name, ".bmp") && !EndsWith(name, ".jpg")) continue;
    built.insert(name);
    const Drawn* d = Find(name);
    ASSERT_NE(d, nullptr) << name << " is built in but not drawn";
    EXPECT_TRUE(d->bytes == std::vector<uint8_t>(e.data, e.data + e.size)) << name << " drew other bytes";
  }
  for (const Drawn& d : *drawn_) EXPECT_TRUE(built.count(d.file)) << d.file << " is drawn but not built in";
}

// Pictures whose mask sits below them: the mask is white exactly where the
// picture above is black (transparent), black elsewhere.
TEST_F(PictureGenerator, MasksBelowAreWhiteExactlyWhereThePictureIsTransparent) {
  int checked = 0;
  for (const Drawn& d : *drawn_) {
    const std::string f = Family(d.file);
    int h = 0;
    if (f == "P" || f == "PX") h = 80;
    else if (d.file == "FUNE.bmp") h = 60;
    else if (d.file == "Ase.bmp") h = 10;
    else if (d.file == "M210.bmp") h = 360;
    else if (f == "REX") h = 160;
    if (!h) continue;
    ++checked;
    const plat::Bitmap& b = d.bitmap;
    ASSERT_EQ(b.Height(), 2 * h) << d.file;
    int body = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < b.Width(); ++x) {
        const bool clear = b.Row(y)[x] == 0;
        body += !clear;
        ASSERT_EQ(b.Row(y + h)[x], clear ? 0xFFFFFFu : 0u) << d.file << " at " << x << "," << y;
      }
    EXPECT_GT(body, b.Width() * h / 20) << d.file << " has almost no body";
  }
  EXPECT_GT(checked, 100);  // every walking sheet of both sets
}

// Sprites are bodies on black: their margins are transparent, their bodies are not.
TEST_F(PictureGenerator, SpritesAreBodiesOnBlackMargins) {
  for (const Drawn& d : *drawn_) {
    const std::string f = Family(d.file);
    const bool sprite = f == "BTN" || f == "BTNX" || f == "CHR" || f == "REX" || f == "FUNE" ||
                        (f == "M" && EndsWith(d.file, ".bmp"));
    if (!sprite) continue;
    const plat::Bitmap& b = d.bitmap;
    EXPECT_EQ(b.Row(0)[0], 0u) << d.file << " top-left";
    EXPECT_EQ(b.Row(0)[b.Width() - 1], 0u) << d.file << " top-right";
    int body = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) body += b.Row(y)[x] != 0;
    EXPECT_GT(body, b.Width() * b.Height() / 12) << d.file;
    EXPECT_LT(body, b.Width() * b.Height()) << d.file;
  }
}

// The form's image controls leave out their pictures' bottom-left colour.
TEST_F(PictureGenerator, ControlPicturesAre32SquareOnTheirTransparentColour) {
  for (const char* file : {"WaitCursor.bmp", "InfoIcon.bmp", "AskIcon.bmp"}) {
    const Drawn* d = Find(file);
    ASSERT_NE(d, nullptr) << file;
    ASSERT_EQ(d->bitmap.Width(), 32) << file;
    ASSERT_EQ(d->bitmap.Height(), 32) << file;
    EXPECT_EQ(d->bitmap.Row(31)[0], 0u) << file;
    int body = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) body += d->bitmap.Row(y)[x] != 0;
    EXPECT_GT(body, 150) << file;
  }
}

// No picture of a family repeats another: every kind, monster, sheet and
// backdrop is drawn from its own seed.
TEST_F(PictureGenerator, NoTwoPicturesOfAFamilyAreTheSame) {
  std::map<std::string, std::map<std::vector<uint32_t>, std::string>> seen;
  for (const Drawn& d : *drawn_) {
    const plat::Bitmap& b = d.bitmap;
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(b.Width() * b.Height()) + 2);
    pixels.push_back(uint32_t(b.Width()));
    pixels.push_back(uint32_t(b.Height()));
    for (int y = 0; y < b.Height(); ++y) pixels.insert(pixels.end(), b.Row(y), b.Row(y) + b.Width());
    auto [it, fresh] = seen[Family(d.file)].emplace(std::move(pixels), d.file);
    EXPECT_TRUE(fresh) << d.file << " is the same picture as " << it->second;
  }
}

}  // namespace
