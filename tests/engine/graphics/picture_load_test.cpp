/*
 * Runs LoadResourceFile against four small resources and checks the outcomes of a call: the target
 * bitmap is replaced, a help page is handed to ShellPort.RichTextLoad, or nothing is loaded and
 * the target keeps its contents. SetUp gives the target a size and colour that none of the
 * resources has, so a stray write shows. Failures are read back from stderr and from
 * Texts.MessageLineText.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/picture_fixture.h"
#include "engine/ports.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"

namespace {

class PictureLoadTest : public k3test::PictureFixtureTest {
 protected:
  void SetUp() override {
    PictureFixtureTest::SetUp();
    ShellPort.RichTextLoad = [this](const std::string& rtf) { pages_.push_back(rtf); };
    AddPicture("P002.bmp", Flat(120, 80, 0x336699));
    AddPicture("Magic07.jpg", Flat(13, 20, 0xC08040));
    AddBytes("HELP001.rtf", {'{', '\\', 'r', 't', 'f', '1', ' ', 'x', '}'});
    // The name is found but the bytes are no valid bitmap, so this entry reaches the decoder and
    // fails there.
    AddBytes("P003.bmp", std::vector<uint8_t>(100, 0x42));
    target_ = Flat(7, 3, 0x010203);
  }
  void TearDown() override {
    // The RichTextLoad lambda captures this fixture, so the port must be emptied before the
    // fixture is destroyed.
    ClearShellPorts();
    PictureFixtureTest::TearDown();
  }

  // The size is asserted first because Row(2)[6] is the last pixel of a 7x3 bitmap and would lie
  // outside a smaller one.
  void ExpectTargetUntouched() {
    ASSERT_EQ(target_.Width(), 7);
    ASSERT_EQ(target_.Height(), 3);
    EXPECT_EQ(target_.Row(2)[6], 0x010203u);
  }

  plat::Bitmap target_;
  std::vector<std::string> pages_;
};

TEST_F(PictureLoadTest, PicturesLoadByFileNameInAnyCaseAndTakeTheirSize) {
  EXPECT_TRUE(LoadResourceFile("p002.BMP", target_));
  EXPECT_EQ(target_.Width(), 120);
  EXPECT_EQ(target_.Height(), 80);
  EXPECT_EQ(target_.Row(79)[119], 0x336699u);

  EXPECT_TRUE(LoadResourceFile("MAGIC07.JPG", target_));
  EXPECT_EQ(target_.Width(), 13);
  EXPECT_EQ(target_.Height(), 20);
  // JPEG is lossy, so a middle pixel is compared channel by channel with a tolerance of 4 instead
  // of exactly.
  const uint32_t p = target_.Row(10)[6];
  EXPECT_NEAR(int(p >> 16), 0xC0, 4);
  EXPECT_NEAR(int((p >> 8) & 255), 0x80, 4);
  EXPECT_NEAR(int(p & 255), 0x40, 4);
  EXPECT_EQ(Texts.MessageLineText, "");
}

// Names come from scripts and save files: a bad one costs one line, on stderr and on the message bar, never the scene.
TEST_F(PictureLoadTest, AMissingOrBrokenPictureLeavesTheTargetAndIsReportedOnce) {
  struct Case {
    const char* file;
    const char* why;
  };
  // Magic07.bmp is expected to fail in the decoder and not as a missing resource, although the
  // table holds Magic07.jpg: the extension plays no part in finding the entry.
  const Case cases[] = {
      {"P099.bmp", "no such resource"},
      {"P003.bmp", "not a bitmap"},
      {"Magic07.bmp", "not a bitmap"},  // the extension picks the decoder
      {"P002.jpg", "JPEG"},
  };
  for (const Case& c : cases) {
    // Without this the text left by the previous case could hide a missing report.
    Texts.MessageLineText.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadResourceFile(c.file, target_)) << c.file;
    const std::string err = testing::internal::GetCapturedStderr();
    ExpectTargetUntouched();
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Texts.MessageLineText, "画像を読み込めません: "_sj + c.file);
  }
}

TEST_F(PictureLoadTest, HelpPagesGoToThePageViewer) {
  // The result is false even though the page was delivered, because true means that the target
  // received a picture.
  EXPECT_FALSE(LoadResourceFile("Help001.RTF", target_));
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_EQ(pages_[0], "{\\rtf1 x}");
  ExpectTargetUntouched();

  testing::internal::CaptureStderr();
  LoadResourceFile("HELP099.rtf", target_);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("HELP099.rtf"), std::string::npos);
  EXPECT_EQ(pages_.size(), 1u);
  EXPECT_EQ(Texts.MessageLineText, "画像を読み込めません: HELP099.rtf"_sj);
}

TEST_F(PictureLoadTest, NothingForOtherExtensionsOrWhileClosing) {
  EXPECT_FALSE(LoadResourceFile("P002.png", target_));
  EXPECT_FALSE(LoadResourceFile("P002", target_));
  Session.QuitRequested = 1;
  EXPECT_FALSE(LoadResourceFile("P002.bmp", target_));
  EXPECT_FALSE(LoadResourceFile("HELP001.rtf", target_));
  // This name would be reported while the program runs; once QuitRequested is set, even the
  // message must stay away.
  EXPECT_FALSE(LoadResourceFile("P099.bmp", target_));
  ExpectTargetUntouched();
  EXPECT_EQ(Texts.MessageLineText, "");
  EXPECT_TRUE(pages_.empty());
}

}  // namespace
