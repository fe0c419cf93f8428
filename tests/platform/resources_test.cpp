/*
 * Checks the embedded resource table in three steps: lookup over a small table made here, the rule
 * that turns a file name into a base name, and a walk over the entries the build embeds. Lookup
 * works on the installed table, which is shared state, so a test that swaps it has to put the
 * built-in one back. The walk picks a decoder from the extension, then looks pictures up again by
 * base name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "platform/resources.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so a later test does not find the small table
  // still installed.
  void TearDown() override { plat::InstallBuiltInResources(); }
};

TEST_F(ResourcesTest, FoundByBaseNameInAnyCase) {
  static const uint8_t a[] = {1, 2, 3}, b[] = {4};
  static const plat::ResourceEntry table[] = {{"Magic09C.jpg", a, sizeof a}, {"P002.bmp", b, sizeof b}};
  plat::InstallResources(table);
  for (const char* name : {"MAGIC09C", "magic09c", "Magic09C"}) {
    auto found = plat::FindResource(name);
    ASSERT_TRUE(found) << name;
    // Comparing addresses, not contents, shows that the lookup hands out the table's own bytes.
    EXPECT_EQ(found->data(), a);
    EXPECT_EQ(found->size(), 3u);
  }
  EXPECT_TRUE(plat::FindResource("p002"));
  EXPECT_FALSE(plat::FindResource("P002.bmp"));  // the extension is not part of the name
  EXPECT_FALSE(plat::FindResource("MAGIC09"));
  EXPECT_FALSE(plat::FindResource(""));

  plat::InstallResources({});
  EXPECT_FALSE(plat::FindResource("P002"));
}

TEST(ResourceBaseName, EverythingBeforeTheLastDotInCapitals) {
  EXPECT_EQ(plat::ResourceBaseName("Magic09C.jpg"), "MAGIC09C");
  EXPECT_EQ(plat::ResourceBaseName("HELP001.rtf"), "HELP001");
  EXPECT_EQ(plat::ResourceBaseName("PutiNeru"), "PUTINERU");
}

// Every resource the build embeds decodes with the decoder its name asks for.
TEST(BuiltInResources, EveryPictureDecodesAndEveryPageIsPlainRtf) {
  plat::InstallBuiltInResources();
  const auto entries = plat::InstalledResources();
  ASSERT_GT(entries.size(), 700u);
  for (const plat::ResourceEntry& entry : entries) {
    const std::string name = entry.file_name;
    // Needs names of at least four characters: for a shorter one the subtraction wraps and substr
    // throws.
    const std::string ext = name.substr(name.size() - 4);
    const std::span<const uint8_t> data(entry.data, entry.size);
    plat::Bitmap picture;
    std::string error;
    if (ext == ".bmp") {
      EXPECT_TRUE(plat::DecodeBmp(data, picture, error)) << name << ": " << error;
    } else if (ext == ".jpg") {
      EXPECT_TRUE(plat::DecodeJpeg(data, picture, error)) << name << ": " << error;
    } else {
      ASSERT_EQ(ext, ".rtf") << name;
      const std::string text(data.begin(), data.end());
      EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u) << name;
      for (unsigned char c : text) ASSERT_LT(c, 0x80) << name << " holds a raw byte";
      continue;
    }
    EXPECT_FALSE(picture.Empty()) << name;
    // Two pictures sharing a base name, such as A.bmp and A.jpg, would fail here for one of them,
    // since a lookup can return just one address.
    EXPECT_EQ(plat::FindResource(plat::ResourceBaseName(name))->data(), entry.data) << name;
  }
}

}  // namespace
