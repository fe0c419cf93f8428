/*
 * Checks how the rich edit control wraps, scrolls and selects text. Page turns UTF-8 paragraphs
 * into RTF, the control loads it, and the tests read back lines, positions or the selection.
 * Widths are measured with the control's own font at the size the RTF asks for, so the expected
 * limits follow the same metrics as the layout. Mouse tests work in form coordinates, starting
 * from the page's rectangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "platform/clipboard.h"
#include "platform/controls/control_text.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_support.h"
#include "platform/font.h"

namespace {

using plat::ctl::RichEdit;

class RichEditTest : public k3test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    page.SetParent(&form);
    page.SetBounds(8, 39, 584, 393);
    plat::ctl::Font f;
    f.Name = "ＭＳ ゴシック"_sj;
    page.SetFont(f);
  }
  // A page of paragraphs in 10-point text, one RTF escape per byte.
  static std::string Page(const std::vector<std::string>& utf8_paragraphs) {
    // RTF counts font sizes in half points, so 20 here is 10 points.
    std::string rtf = "{\\rtf1\\ansi\\fs20 ";
    for (const std::string& p : utf8_paragraphs) {
      for (unsigned char c : ToGameText(p)) {
        // An escape takes five bytes: backslash, quote, two hex digits and the closing null.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", c);
        rtf += hex;
      }
      rtf += "\\par\n";
    }
    return rtf + "}";
  }
  int TextWidth(const std::string& cp932) const {
    plat::ctl::Font f = page.Font();
    // At 96 dots an inch, 10 * 96 / 72 is 13.3, cut to 13.
    f.Height = -13;  // 10 points
    // The name must be qualified: inside the class, plain TextWidth finds this one-argument
    // member.
    return plat::ctl::TextWidth(cp932, f);
  }
  RichEdit page{"BFP"};
};

// Every line fits inside the text area, none is cut in a character, and the
// lines hold the page's text in order.
TEST_F(RichEditTest, LongLinesWrapInsideThePage) {
  struct Case {
    std::string name;
    std::vector<std::string> paragraphs;
    int min_lines;
  };
  std::string long_jp;
  for (int i = 0; i < 60; ++i) long_jp += "あいうえおかきくけこ";
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  const std::vector<Case> cases = {
      {"a short line stays one", {"短い行"}, 1},
      {"Japanese wraps anywhere", {long_jp}, 10},
      {"letters wrap at blanks", {words}, 3},
      {"mixed", {"MIDIとMP3の" + words + "設定"}, 3},
  };
  // Takes off the two-pixel border on both sides, the scroll bar and both margins.
  const int area = page.Width() - 2 * 2 - RichEdit::kBarWidth - 2 * RichEdit::kMargin;
  for (const Case& c : cases) {
    page.LoadRtf(Page(c.paragraphs));
    EXPECT_GE(page.LineCount(), c.min_lines) << c.name;
    std::string joined;
    for (int i = 0; i < page.LineCount(); ++i) {
      const std::string line = page.LineText(i);
      EXPECT_LE(TextWidth(line), area) << c.name << " line " << i;
      // No line ends inside a double-byte character.
      const size_t last = LastCharStart(line);
      EXPECT_FALSE(IsLeadByte(uint8_t(line[last])) && line.size() - last != 2) << c.name << " line " << i;
      joined += line;
    }
    // Paragraphs are joined without breaks, as LineText gives none. The comparison also fails if
    // wrapping drops the blank at a line's end.
    std::string expected;
    for (const std::string& p : c.paragraphs) expected += ToGameText(p);
    EXPECT_EQ(joined, expected) << c.name;
    if (c.name == "letters wrap at blanks") {
      // The last line is left out because the text ends it, not a wrap.
      for (int i = 0; i + 1 < page.LineCount(); ++i) {
        EXPECT_EQ(page.LineText(i).back(), ' ') << "a word stays whole: line " << i;
      }
    }
  }
}

TEST_F(RichEditTest, ScrollingStaysBetweenTheFirstLineAndAFullLastPage) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("行" + std::to_string(i));
  page.LoadRtf(Page(lines));
  ASSERT_EQ(page.LineCount(), 60);
  const int in_view = page.LinesInView();
  EXPECT_GT(in_view, 10);
  page.ScrollLines(-3);
  EXPECT_EQ(page.FirstVisibleLine(), 0);
  page.ScrollLines(5);
  EXPECT_EQ(page.FirstVisibleLine(), 5);
  page.ScrollLines(1000);
  // The top line stops where the last page is still full: with 20 lines in view it would be 40.
  EXPECT_EQ(page.FirstVisibleLine(), 60 - in_view);
  EXPECT_EQ(page.LinesInView(), in_view);
  page.Clear();
  EXPECT_EQ(page.FirstVisibleLine(), 0);
  // The bar's down arrow scrolls a line.
  page.LoadRtf(Page(lines));
  // Five pixels in from the bottom right corner: 8 + 584 - 5 = 587 across and 39 + 393 - 5 = 427
  // down.
  ClickAt(8 + page.Width() - 5, 39 + page.Height() - 5);
  EXPECT_EQ(page.FirstVisibleLine(), 1);
}

TEST_F(RichEditTest, DraggingSelectsWholeCharacters) {
  page.LoadRtf(Page({"あいうえお", "second"}));
  const plat::ctl::Rect r = page.FormRect();
  const int left = r.left + 2 + RichEdit::kMargin;
  const int y = r.top + 8;
  int changes = 0;
  page.OnChange = [&](plat::ctl::Control&) { ++changes; };
  EXPECT_FALSE(page.HasSelection());
  // From the left edge to the middle of the third character.
  Down(left, y);
  // Full-width characters are 13 pixels wide here, so the third spans 26 to 39. The drag ends at
  // 34, just past its middle at 32.5, and so takes it in.
  Move(left + 2 * 13 + 8, y);
  Up(left + 2 * 13 + 8, y);
  EXPECT_EQ(ToUtf8(page.SelectedText()), "あいう");
  // Down into the second paragraph takes the break with it.
  Down(left + 13, y);
  // Starts on the edge between the first and second characters and ends well to the right of the
  // second paragraph's text, which takes all of it.
  Move(left + 200, y + 20);
  Up(left + 200, y + 20);
  EXPECT_EQ(ToUtf8(page.SelectedText()), "いうえお\r\nsecond");
  page.SelectAll();
  EXPECT_EQ(page.SelectedText(), page.PlainText());
  EXPECT_EQ(changes, 0) << "selecting changes no text";
  page.LoadRtf("{\\rtf1 x}");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(page.HasSelection());
}

}  // namespace
