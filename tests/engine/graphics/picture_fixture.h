#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/image_encode.h"
#include "platform/resources.h"
#include "support/headless.h"

namespace k3test {

// A test that installs its own small resource table, so that what a loader
// picked is told by the pixels; the built-in resources come back afterwards.
class PictureFixtureTest : public HeadlessTest {
 protected:
  void TearDown() override {
    plat::InstallBuiltInResources();
    HeadlessTest::TearDown();
  }

  // Encodes the picture by the file name's extension.
  void AddPicture(const std::string& file_name, const plat::Bitmap& picture) {
    const bool jpeg = file_name.size() > 4 && (file_name.substr(file_name.size() - 4) == ".jpg");
    AddBytes(file_name, jpeg ? plat::EncodeJpeg(picture, 95) : plat::EncodeBmp(picture, plat::BmpFormat::Rgb24));
  }
  void AddBytes(const std::string& file_name, std::vector<uint8_t> bytes) {
    names_.push_back(file_name);
    data_.push_back(std::move(bytes));
    entries_.push_back({names_.back().c_str(), data_.back().data(), data_.back().size()});
    plat::InstallResources(entries_);
  }

  // A picture in one colour.
  static plat::Bitmap Flat(int w, int h, uint32_t color) {
    plat::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.Row(y)[x] = color;
    return b;
  }

 private:
  std::deque<std::string> names_;
  std::deque<std::vector<uint8_t>> data_;
  std::vector<plat::ResourceEntry> entries_;
};

}  // namespace k3test
