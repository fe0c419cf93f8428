// A frame with the message bar and window boxes full of Japanese text, saved
// as a PNG in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "platform/font.h"
#include "platform/png_file.h"
#include "support/headless.h"

namespace {

class TextScreenshotTest : public k3test::HeadlessTest {
 protected:
  // Gfx is shared state that the painting calls below write to, so its bitmaps are created here
  // before the test body runs.
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
};

void PaintBackdrop() {
  FillGradientBand(Gfx.BackBuffer, 0, 0, 600, 440, plat::ColorRef(60, 160, 90));
  // The lines start 40 px apart and slant 200 px to the right over all 440 rows, so the
  // see-through windows painted on top have edges as well as colour to show through them.
  for (int x = 0; x < 600; x += 40) DrawLine(Gfx.BackBuffer, x, 0, x + 200, 440, plat::ColorRef(90, 90, 160));
}

TEST_F(TextScreenshotTest, MessageBarAndWindowBoxesWithJapaneseText) {
  PaintBackdrop();
  DrawTexturedWindow(20, 24, 560, 118, 0);
  DrawOutlinedText(36, 40, "翠の旅団記３ へようこそ。"_sj);
  DrawOutlinedText(36, 62, "ＭＳ ゴシック 16 bold: ABCxyz 0123 ｱｲｳｴｵ"_sj);
  // Font settings live on BackBuffer's canvas and last until they are set again. A change of size,
  // style or face is therefore undone after its text, or the next line would inherit it.
  Gfx.BackBuffer.canvas.FontHeight = 20;
  DrawOutlinedText(36, 88, "宝箱を開けた！ 回復薬を手に入れた。"_sj);
  Gfx.BackBuffer.canvas.FontHeight = 16;

  DrawNoticeWindow(60, 170, 300, 90, 1);
  Gfx.BackBuffer.canvas.FontStyle = 0;
  // In Shift-JIS the second byte of 表, ソ, 能 and 十 is 0x5C, the ASCII backslash. Text code that
  // walks bytes instead of characters would break these up.
  DrawTextDBCS(Gfx.BackBuffer, 76, 188, plat::kWhiteColor, "表示ソフト能力十分（0x5C の字）"_sj);
  Gfx.BackBuffer.canvas.FontStyle = plat::kFontBold;
  Gfx.BackBuffer.canvas.FontHeight = 13;
  DrawTextDBCS(Gfx.BackBuffer, 76, 214, plat::kWhiteColor, "13 bold: 現在の所持金‥‥ 1234 G"_sj);
  Gfx.BackBuffer.canvas.FontHeight = 16;

  DrawGradientWindow(380, 170, 210, 40, 2);
  Gfx.BackBuffer.canvas.FontName = "ＭＳ 明朝"_sj;
  DrawTextDBCS(Gfx.BackBuffer, 396, 182, plat::kWhiteColor, "明朝の文字"_sj);
  Gfx.BackBuffer.canvas.FontName = "ＭＳ ゴシック"_sj;
  PaintCaptionBox({76, 236, 130, 20, "", "ＭＳ ゴシック"_sj, 12, 0, true}, "ＨＰ　１２０／１５０"_sj);
  PaintVersionBox({380, 215, 210, 76, "", "ＭＳ ゴシック"_sj, 12, 0, false});

  DrawTexturedWindow(40, 300, 520, 29, 4);
  Gfx.BackBuffer.canvas.FontHeight = 21;
  DrawOutlinedText(60, 304, "第一章　翠の森"_sj);
  Gfx.BackBuffer.canvas.FontHeight = 16;
  DrawGradientWindow(40, 350, 520, 60, 3);
  DrawOutlinedText(56, 372, "グラデーションの窓：魔法を覚えた！"_sj);

  PresentBackBuffer();
  ShowMessageLine("メッセージバー：セーブしました。 Save OK"_sj);

  const auto& frame = backend().last_frame();
  // These have to be ASSERTs: the view below is built over the frame's memory with fixed numbers,
  // and a smaller frame would be read past its end.
  ASSERT_EQ(backend().last_frame_width(), 600);
  ASSERT_EQ(backend().last_frame_height(), 467);
  const plat::PixelView view{frame.data(), 600, 467, 600};
  const std::string path = std::string(K3_BINARY_DIR) + "/text_screenshot.png";
  ASSERT_TRUE(plat::SavePng(path, view));
  plat::Bitmap back;
  // Loading the file again proves that it decodes and has the right size. No pixel is compared.
  ASSERT_TRUE(plat::LoadPng(path, back));
  EXPECT_EQ(back.Width(), 600);
  EXPECT_EQ(back.Height(), 467);
}

}  // namespace
