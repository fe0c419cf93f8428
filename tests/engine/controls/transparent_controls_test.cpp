#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/controls/transparent_button.h"
#include "engine/controls/transparent_panel.h"
#include "platform/application.h"
#include "platform/controls/form.h"
#include "platform/controls/surface.h"
#include "support/headless.h"

namespace {

using plat::ctl::Rgb;
using plat::ctl::PixelOf;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x7C7C7C;
constexpr uint32_t kLight = 0xDCDCDC;

using Changes = std::map<std::pair<int, int>, uint32_t>;
constexpr uint32_t kUnchanged = 0xFFFFFFFF;
uint32_t At(const Changes& c, int x, int y) {
  auto it = c.find({x, y});
  return it == c.end() ? kUnchanged : it->second;
}
size_t Has(const Changes& c, int x, int y) { return c.count({x, y}); }

uint32_t Pattern(int x, int y) { return (uint32_t(x * 37 + y * 91) * 2654435761u >> 8) & 0xFFFFFF; }

class ZtControlsTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form.SetBounds(0, 0, 600, 467);
    form.AttachToLoop();
    plat::Bitmap& canvas = form.Canvas();
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) canvas.Row(y)[x] = Pattern(x, y);
    }
    panel.SetBounds(0, 0, 300, 200);
    panel.SetParent(&form);
    button.SetBounds(kLeft, kTop, kW, kH);
    button.SetParent(&panel);
    button.SetCaption("");
  }

  void Mouse(plat::EventType type, int x, int y) {
    plat::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.time = now();
    backend().Schedule(e);
    plat::App().ProcessMessages();
  }

  // Every pixel of the button's rectangle that differs from the pattern.
  std::map<std::pair<int, int>, uint32_t> Changed() {
    const plat::Bitmap& shown = form.Composite();
    std::map<std::pair<int, int>, uint32_t> out;
    for (int y = kTop - 2; y < kTop + kH + 2; ++y) {
      for (int x = kLeft - 2; x < kLeft + kW + 2; ++x) {
        if (shown.Row(y)[x] != Pattern(x, y)) out[{x - kLeft, y - kTop}] = shown.Row(y)[x];
      }
    }
    return out;
  }

  static constexpr int kLeft = 40, kTop = 30, kW = 20, kH = 10;
  plat::ctl::Form form{"Form1"};
  TZtTransparent panel{"B3P"};
  TZtTransBtn button{"Command2"};
};

// The released button draws four strokes and nothing else: the corner pixels
// the strokes leave out and the whole inside show the picture beneath.
TEST_F(ZtControlsTest, ReleasedBevelOnlyTouchesItsLines) {
  std::map<std::pair<int, int>, uint32_t> expected;
  const int r = kW, b = kH;
  for (int y = 0; y <= b - 2; ++y) expected[{r - 1, y}] = kBlack;  // right edge down
  for (int x = r - 1; x >= 1; --x) expected[{x, b - 1}] = kBlack;  // then the bottom leftwards
  for (int x = r - 2; x >= 1; --x) expected[{x, 0}] = kWhite;      // top edge
  for (int y = 0; y <= b - 2; ++y) expected[{0, y}] = kWhite;      // left edge down
  for (int y = 1; y <= b - 3; ++y) expected[{r - 2, y}] = kGrey;
  for (int x = r - 2; x >= 2; --x) expected[{x, b - 2}] = kGrey;
  for (int x = r - 3; x >= 2; --x) expected[{x, 1}] = kLight;
  for (int y = 1; y <= b - 3; ++y) expected[{1, y}] = kLight;
  auto changed = Changed();
  // A pattern pixel that happens to equal the bevel colour would not show as changed.
  for (auto it = expected.begin(); it != expected.end();) {
    const auto [x, y] = it->first;
    it = Pattern(kLeft + x, kTop + y) == it->second ? expected.erase(it) : std::next(it);
  }
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(Has(changed, 0, b - 1), 0u);
  EXPECT_EQ(Has(changed, 1, b - 2), 0u);
}

TEST_F(ZtControlsTest, PressedBevelFramesTheShiftedContentAndLeavesTheInside) {
  button.SetTabStop(false);  // pressed without the focus, so not showing as the default
  Mouse(plat::EventType::MouseDown, kLeft + 5, kTop + 5);
  ASSERT_TRUE(button.Pressed());
  auto changed = Changed();
  // The client frame in the button face, then R = client less one, moved right.
  EXPECT_EQ(At(changed, 0, 0), PixelOf(plat::ctl::kButtonFaceColor));
  EXPECT_EQ(At(changed, 0, kH - 1), PixelOf(plat::ctl::kButtonFaceColor));
  // R = (2, 1)-(20, 9): its top edge black from R.right-2 leftwards, its left edge black.
  EXPECT_EQ(At(changed, 2, 1), kBlack);
  EXPECT_EQ(At(changed, kW - 2, 1), kBlack);
  EXPECT_EQ(At(changed, kW - 1, 1), kWhite);
  EXPECT_EQ(At(changed, 2, kH - 3), kBlack);
  EXPECT_EQ(At(changed, 3, 2), kGrey);
  EXPECT_EQ(At(changed, 2, kH - 2), kWhite);  // R's bottom edge stays white
  EXPECT_EQ(At(changed, 3, kH - 3), kLight);
  for (int y = 3; y < kH - 3; ++y) {
    for (int x = 4; x < kW - 2; ++x) EXPECT_EQ(Has(changed, x, y), 0u) << x << "," << y;
  }
  Mouse(plat::EventType::MouseUp, kLeft + 5, kTop + 5);
  EXPECT_FALSE(button.Pressed());
}

TEST_F(ZtControlsTest, ThePanelShowsThePictureAndItsChildrenTakeClicks) {
  button.Hide();
  EXPECT_TRUE(Changed().empty());
  const plat::Bitmap& shown = form.Composite();
  for (int y = 0; y < 200; y += 7) {
    for (int x = 0; x < 300; x += 7) ASSERT_EQ(shown.Row(y)[x], Pattern(x, y));
  }
  button.Show();
  int clicks = 0;
  button.OnClick = [&](plat::ctl::Control&) { ++clicks; };
  // A double click is two presses: two clicks.
  for (int i = 0; i < 2; ++i) {
    Mouse(plat::EventType::MouseDown, kLeft + 3, kTop + 3);
    Mouse(plat::EventType::MouseUp, kLeft + 3, kTop + 3);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button.Focused());
}

TEST_F(ZtControlsTest, NumGlyphsStaysWithinOneToFourAndMarginFromMinusOne) {
  struct Case {
    int set, stored;
  };
  for (Case c : {Case{7, 4}, Case{4, 4}, Case{2, 2}, Case{0, 1}, Case{-3, 1}}) {
    button.SetNumGlyphs(c.set);
    EXPECT_EQ(button.NumGlyphs(), c.stored) << c.set;
  }
  button.SetMargin(0);
  EXPECT_EQ(button.Margin(), 0);
  button.SetMargin(-2);
  EXPECT_EQ(button.Margin(), 0);
  button.SetMargin(-1);
  EXPECT_EQ(button.Margin(), -1);
}

TEST_F(ZtControlsTest, AGlyphIsDrawnByItsCellAndKeyColour) {
  // Two 4x4 cells: up in red, disabled in green; the bottom-left pixel is the key.
  plat::Bitmap glyph(8, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) glyph.Row(y)[x] = x < 4 ? 0xFF0000 : 0x00FF00;
  }
  glyph.Row(3)[0] = 0x0000FF;
  glyph.Row(0)[1] = 0x0000FF;
  button.SetGlyph(glyph);
  button.SetNumGlyphs(2);
  button.SetMargin(4);
  // Released: the content is the client rectangle; no caption, so no spacing.
  const int gy = (kH - 4 + 1) / 2;
  auto changed = Changed();
  EXPECT_EQ(At(changed, 6, gy), 0xFF0000u);
  EXPECT_EQ(Has(changed, 5, gy), 0u);  // the key colour leaves the picture
  button.SetEnabled(false);
  changed = Changed();
  EXPECT_EQ(At(changed, 5, gy), 0x00FF00u);
}

TEST(GlyphLayout, CentresThePairOrKeepsTheMargin) {
  using plat::ctl::ButtonLayout;
  using plat::ctl::LayOutGlyph;
  // 100 wide, glyph 16, text 40, spacing 4: the pair of 60 starts at 20.
  auto g = LayOutGlyph(100, 30, 16, 16, 40, 12, ButtonLayout::GlyphLeft, -1, 4);
  EXPECT_EQ(g.glyph_x, 20);
  EXPECT_EQ(g.text_x, 40);
  EXPECT_EQ(g.glyph_y, 7);
  EXPECT_EQ(g.text_y, 9);
  g = LayOutGlyph(100, 30, 16, 16, 40, 12, ButtonLayout::GlyphRight, 0, 4);
  EXPECT_EQ(g.glyph_x, 84);
  EXPECT_EQ(g.text_x, 40);
  // Without a glyph the text alone is centred, with no gap.
  g = LayOutGlyph(65, 25, 0, 0, 24, 13, ButtonLayout::GlyphLeft, -1, 4);
  EXPECT_EQ(g.text_x, 21);
  g = LayOutGlyph(100, 60, 16, 16, 40, 12, ButtonLayout::GlyphTop, -1, 4);
  EXPECT_EQ(g.glyph_y, 14);
  EXPECT_EQ(g.text_y, 34);
  EXPECT_EQ(g.text_x, 30);
}

}  // namespace
