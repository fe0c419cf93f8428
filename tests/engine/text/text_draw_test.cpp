/*
 * Checks text drawing by building the expected picture from simpler steps and comparing whole
 * bitmaps. DrawTextDBCS is measured against single characters placed by hand, and then serves as
 * the measure for the outlined text, which in turn serves for the message window lines. The
 * drawing functions take their font from the target bitmap's canvas, so a test has to set it
 * before drawing. The last test covers the small string and sign helpers.
 */
#include "engine/text/text_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "engine/text/text_strings.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/font.h"
#include "support/headless.h"

namespace {

using k3pix::Filled;
using k3pix::SamePixels;

constexpr uint32_t kGround = 0x336699;

class TextDrawTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
  }
};

plat::Bitmap WithFont(int w, int h, int height, bool bold) {
  plat::Bitmap b = Filled(w, h, kGround);
  b.canvas.FontName = "ＭＳ ゴシック"_sj;
  b.canvas.FontHeight = height;
  b.canvas.FontStyle = bold ? plat::kFontBold : 0;
  return b;
}

TEST_F(TextDrawTest, DrawTextDBCSAdvancesByTheFontHeightNotByTheGlyphs) {
  struct Case {
    int height;
    bool bold;
    int full, half;
  };
  // The full advance is the absolute value of the height plus 1 if bold; the half advance is half
  // of that, rounded down, plus 1. Height 21 in bold gives 22 and 11 + 1 = 12; height -12 in bold
  // gives |-12 + 1| = 11 and 5 + 1 = 6.
  const Case cases[] = {
      {16, true, 17, 9}, {16, false, 16, 9}, {21, true, 22, 12}, {13, false, 13, 7}, {-12, false, 12, 7},
      {-12, true, 11, 6},  // the absolute value is taken after adding the bold pixel
  };
  // In CP932 the katakana here is a single byte, and the second byte of 表 is 0x5C, the code of a
  // backslash. Text taken byte by byte would go wrong on it.
  const std::string chars[] = {"あ"_sj, "A", "漢"_sj, "1", "ｱ"_sj, "表"_sj, "g"};
  for (const Case& c : cases) {
    plat::Bitmap drawn = WithFont(200, 30, c.height, c.bold);
    std::string text;
    for (const auto& ch : chars) text += ch;
    DrawTextDBCS(drawn, 4, 3, plat::ColorRef(255, 255, 0), text);

    plat::Bitmap expected = WithFont(200, 30, c.height, c.bold);
    int x = 4;
    for (const auto& ch : chars) {
      plat::DrawChar(expected, x, 3, plat::CanvasFont(expected.canvas), ch, 0xFFFF00);
      // Two bytes mean a full advance. At height 16 in bold the seven characters start at x = 4,
      // 21, 30, 47, 56, 65 and 82.
      x += ch.size() == 2 ? c.full : c.half;
    }
    EXPECT_TRUE(SamePixels(drawn, expected)) << c.height << (c.bold ? " bold" : "");
  }
}

TEST_F(TextDrawTest, DrawTextDBCSLeavesItsColourOnTheCanvas) {
  plat::Bitmap b = WithFont(40, 20, 16, true);
  const uint32_t red = plat::ColorRef(255, 0, 0);
  DrawTextDBCS(b, 0, 0, red, "漢"_sj);
  EXPECT_EQ(b.canvas.FontColor, red);
  int inked = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = b.Row(y)[x];
      // Glyphs are drawn without smoothing: a pixel is either ground or the exact text colour,
      // never a blend.
      ASSERT_TRUE(p == kGround || p == 0xFF0000) << std::hex << p;
      inked += p == 0xFF0000;
    }
  }
  EXPECT_GT(inked, 20);
}

TEST_F(TextDrawTest, ALeadByteAtTheEndOfACutTextIsASingleByteThatDrawsNothing) {
  // A record text cut after a lead byte; the byte behind the cut would make "あ".
  const std::string record = "A"_sj + "漢"_sj + "\x82\xA0";
  // The record has 5 bytes and the view 4, so it ends in the lone 0x82. Code reading past the
  // view's end would find 0xA0 and draw a third character.
  const std::string_view cut(record.data(), record.size() - 1);
  plat::Bitmap drawn = WithFont(120, 20, 16, true);
  DrawTextDBCS(drawn, 0, 0, plat::kWhiteColor, cut);
  plat::Bitmap expected = WithFont(120, 20, 16, true);
  DrawTextDBCS(expected, 0, 0, plat::kWhiteColor, "A"_sj + "漢"_sj);
  EXPECT_TRUE(SamePixels(drawn, expected));

  plat::Bitmap alone = WithFont(40, 20, 16, true);
  // Offset 3 is that same lead byte, after one byte for A and two for the kanji. Drawn alone, it
  // must leave the bitmap unchanged.
  DrawTextDBCS(alone, 0, 0, plat::kWhiteColor, std::string_view(record.data() + 3, 1));
  EXPECT_TRUE(SamePixels(alone, WithFont(40, 20, 16, true)));
}

TEST_F(TextDrawTest, OutlinedTextIsWhiteOverFourBlackCopies) {
  Gfx.BackBuffer = Filled(600, 440, kGround);
  Gfx.BackBuffer.canvas.FontName = "ＭＳ ゴシック"_sj;
  Gfx.BackBuffer.canvas.FontHeight = 16;
  Gfx.BackBuffer.canvas.FontStyle = plat::kFontBold;
  plat::Bitmap expected = Gfx.BackBuffer;
  const std::string text = "翠の旅団記３"_sj;
  DrawOutlinedText(50, 60, text);

  const struct {
    int dx, dy;
  } outline[] = {{-1, -1}, {1, 1}, {1, 0}, {-1, 0}};
  // The black copies come first and the white text last, since the copies overlap the text and
  // would cover parts of it. There is none straight above or below.
  for (const auto& o : outline) DrawTextDBCS(expected, 50 + o.dx, 60 + o.dy, plat::kBlackColor, text);
  DrawTextDBCS(expected, 50, 60, plat::kWhiteColor, text);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, expected));
  EXPECT_TRUE(backend().presents().empty());
}

TEST_F(TextDrawTest, MessageWindowLinesStand22PixelsApartAndOnlyLineZeroRepaintsTheWindow) {
  // Without the main form the text area stands where the form puts it, at (8, 32).
  const plat::ctl::Rect area = MessageTextArea();
  ASSERT_EQ(area.left, 8);
  ASSERT_EQ(area.top, 32);
  Panels.MessageWindowBackdrop = Filled(area.width, area.height, 0x204080);
  const std::string text = "セーブしました"_sj;
  for (int n : {2, 0}) {
    Gfx.BackBuffer = Filled(600, 440, kGround);
    Gfx.BackBuffer.canvas.FontName = "ＭＳ ゴシック"_sj;
    Gfx.BackBuffer.canvas.FontHeight = 16;
    plat::Bitmap start = Gfx.BackBuffer;
    const size_t presents = backend().presents().size();
    ShowMessageWindowLine(n, text);
    // The line is drawn at height 20, yet the canvas must come back with the 16 it had before.
    EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, 16);
    EXPECT_EQ(backend().presents().size(), presents + 1);

    plat::Bitmap drawn = Gfx.BackBuffer;
    // DrawOutlinedText draws into Gfx.BackBuffer, so the expected picture is built in that same
    // bitmap. The result has to be saved and the starting picture put back first.
    Gfx.BackBuffer = start;
    if (n == 0) PasteMessageWindowBackdrop();
    Gfx.BackBuffer.canvas.FontHeight = 20;
    DrawOutlinedText(area.left + 10, area.top + 22 * n + 3, text);
    EXPECT_TRUE(SamePixels(drawn, Gfx.BackBuffer)) << "line " << n;
  }
}

TEST(TextStrings, SpacesAndSign) {
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(-2), "");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  for (auto [n, s] : {std::pair{-7, -1}, {0, 0}, {5, 1}, {-2147483647 - 1, -1}, {2147483647, 1}}) {
    EXPECT_EQ(Sign(n), s) << n;
  }
}

}  // namespace
