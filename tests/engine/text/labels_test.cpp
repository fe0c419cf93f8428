/*
 * Draws captions of fake controls into Gfx.BackBuffer and compares the result pixel by pixel with
 * glyphs drawn directly through the platform font. The renderers accept any type with the members
 * they read, so plain structs stand in for toolkit controls. The fixture gives the back buffer and
 * the panel backdrop different colours, so a pixel's value tells where it came from. Presenting
 * depends on shared state as well, namely Panels.CurrentPanel and Texts.LabelNoPresent, which the
 * tests set before drawing.
 */
#include "engine/text/labels.h"

#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_draw.h"
#include "engine/text/text_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/controls/control.h"
#include "platform/font.h"
#include "support/headless.h"

namespace {

using k3pix::At;
using k3pix::Filled;

// A stand-in with the members the renderers read of a toolkit control.
struct FakeFont {
  std::string Name = "ＭＳ ゴシック"_sj;
  int Height = 16;
  uint32_t Color = plat::ColorRef(255, 255, 255);
  bool Bold = true;
};
struct FakeLabel {
  int left = 100, top = 50, width = 160, height = 24;
  std::string caption = "戦う"_sj;
  // This colour appears in the bitmaps as pixel 0x000080, because pixels hold red in the high byte
  // and blue in the low one.
  uint32_t color = plat::ColorRef(0, 0, 128);
  bool transparent = false;
  bool visible = true;
  FakeFont font;

  void Hide() { visible = false; }
  int Left() const { return left; }
  int Top() const { return top; }
  int Width() const { return width; }
  int Height() const { return height; }
  const std::string& Caption() const { return caption; }
  uint32_t Color() const { return color; }
  const FakeFont& Font() const { return font; }
  bool Transparent() const { return transparent; }
  void SetTransparent(bool on) { transparent = on; }
};
// Caption controls that are not labels have no transparency.
struct FakeButton {
  // The values live in a FakeLabel, but neither the transparency getter nor the setter is passed
  // on, so RenderLabel has to compile and work without them.
  FakeLabel base;
  void Hide() { base.Hide(); }
  int Left() const { return base.left; }
  int Top() const { return base.top; }
  int Width() const { return base.width; }
  int Height() const { return base.height; }
  const std::string& Caption() const { return base.caption; }
  uint32_t Color() const { return base.color; }
  const FakeFont& Font() const { return base.font; }
};

constexpr uint32_t kScreen = 0x445566;
constexpr uint32_t kBackdrop = 0x207020;

class LabelsTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Gfx.BackBuffer = Filled(600, 440, kScreen);
    Gfx.PanelBackdrop = Filled(600, 440, kBackdrop);
    // The position (100, 50) is the default label's corner. Finding this value there proves that
    // the backdrop was copied from the control's own place and not from the bitmap's origin.
    Gfx.PanelBackdrop.Row(50)[100] = 0x010203;  // marks the control's own place
    // Without a current panel the renderers draw but present nothing. TearDown clears the pointer
    // again because it refers to a member of this fixture.
    Panels.CurrentPanel = &panel_;
  }
  void TearDown() override {
    Panels.CurrentPanel = nullptr;
    HeadlessTest::TearDown();
  }

  // The caption's ink in BackBuffer must be exactly the glyphs at the control's corner.
  void ExpectCaptionAt(const FakeLabel& l, uint32_t ground_at_corner) {
    // The glyphs go onto a zero ground, so a nonzero pixel marks ink. The mask has the label's
    // size, which cuts off long text at the same edges.
    plat::Bitmap glyphs = Filled(l.width, l.height, 0);
    plat::DrawString(glyphs, 0, 0, plat::FontRequest{l.font.Name, l.font.Height, l.font.Bold}, l.caption, 0xFFFFFF);
    int inked = 0;
    for (int y = 0; y < l.height; ++y) {
      for (int x = 0; x < l.width; ++x) {
        const uint32_t p = At(Gfx.BackBuffer, l.left + x, l.top + y);
        if (At(glyphs, x, y)) {
          ASSERT_EQ(p, plat::PixelFromColor(l.font.Color)) << x << "," << y;
          ++inked;
        } else if (x > 0 || y > 0) {
          // Outside the glyphs the font colour must not appear, which catches shifted or doubled
          // text. The corner pixel is left out here and compared with its expected ground below.
          ASSERT_NE(p, plat::PixelFromColor(l.font.Color)) << x << "," << y;
        }
      }
    }
    // An empty mask would pass the loops without proving anything, so some ink is demanded.
    EXPECT_GT(inked, 20);
    if (!At(glyphs, 0, 0)) {
      EXPECT_EQ(At(Gfx.BackBuffer, l.left, l.top), ground_at_corner);
    }
  }

  void ExpectOutsideUntouched(const FakeLabel& l) {
    for (int y = 0; y < 440; ++y) {
      for (int x = 0; x < 600; ++x) {
        const bool inside = x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height;
        if (!inside) {
          ASSERT_EQ(At(Gfx.BackBuffer, x, y), kScreen) << x << "," << y;
        }
      }
    }
  }

  // The panel being built, shown unless a case hides it.
  plat::ctl::Control panel_{"B4G"};
};

TEST_F(LabelsTest, ALabelIsHiddenAndPaintedOnItsOwnColourOrOnThePanelBackdrop) {
  for (bool transparent : {false, true}) {
    Gfx.BackBuffer = Filled(600, 440, kScreen);
    FakeLabel label;
    label.transparent = transparent;
    RenderLabel(label);
    EXPECT_FALSE(label.visible);
    ExpectCaptionAt(label, transparent ? 0x010203u : 0x000080u);
    // The bottom right pixel, (259, 73) for the default label, shows that the ground fills the
    // whole area: 100 + 160 - 1 and 50 + 24 - 1.
    EXPECT_EQ(At(Gfx.BackBuffer, label.left + label.width - 1, label.top + label.height - 1),
              transparent ? kBackdrop : 0x000080u);
    ExpectOutsideUntouched(label);
  }
  FakeButton button;
  button.base.transparent = true;  // not a label: its colour is used whatever this says
  // The back buffer still holds the transparent label from the last pass, with the backdrop colour
  // at (259, 73). Finding 0x000080 there shows that the button painted its own ground.
  RenderLabel(button);
  EXPECT_EQ(At(Gfx.BackBuffer, 259, 73), 0x000080u);
}

TEST_F(LabelsTest, RenderersPresentTheirAreaOnlyWithoutLabelNoPresentAndWithTheirPanelUp) {
  struct Case {
    uint8_t label_no_present;
    bool panel_visible;
    bool presents;
  };
  // Presenting needs both conditions at once, LabelNoPresent at 0 and a visible panel, so just the
  // first of the four combinations presents.
  const Case cases[] = {{0, true, true}, {1, true, false}, {0, false, false}, {1, false, false}};
  for (const Case& c : cases) {
    Texts.LabelNoPresent = c.label_no_present;
    panel_.SetVisible(c.panel_visible);
    Gfx.BackBuffer = Filled(600, 440, kScreen);
    backend().ClearPresents();
    FakeLabel label;
    RenderLabel(label);
    RenderLabelOnKeyColor(label);
    RenderCaptionBox(label, "ＨＰ"_sj);
    RenderVersionBox(label);
    // Four renderers run per case, and each one presents once or not at all.
    EXPECT_EQ(backend().presents().size(), c.presents ? 4u : 0u) << int(c.label_no_present) << c.panel_visible;
    EXPECT_NE(At(Gfx.BackBuffer, label.left + 5, label.top + label.height - 1), kScreen);  // drawn either way
    if (c.presents) {
      // The control's area reached the form, and only that area.
      EXPECT_EQ(At(Gfx.FormFrame, label.left + 1, label.top + 1), At(Gfx.BackBuffer, label.left + 1, label.top + 1));
      EXPECT_EQ(At(Gfx.FormFrame, label.left - 1, label.top), 0u);
    }
  }
  Panels.CurrentPanel = nullptr;  // no panel being built: nothing is presented
  // Set back to 0 so that the missing panel is the sole reason left for not presenting.
  Texts.LabelNoPresent = 0;
  backend().ClearPresents();
  FakeLabel label;
  RenderLabel(label);
  EXPECT_TRUE(backend().presents().empty());
}

TEST_F(LabelsTest, TransparentLabelsWaitWhileTheQuitConfirmationIsUp) {
  FakeLabel label;
  Texts.QuitDialogState = 1;
  // While the confirmation is up, the call must leave the label visible and not transparent as
  // well as undrawn. The same label can then be rendered normally once the state is back to 0.
  RenderTransparentLabel(label);
  EXPECT_FALSE(label.transparent);
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(At(Gfx.BackBuffer, label.left + 20, label.top + 20), kScreen);
  Texts.QuitDialogState = 0;
  RenderTransparentLabel(label);
  EXPECT_TRUE(label.transparent);
  EXPECT_FALSE(label.visible);
  ExpectCaptionAt(label, 0x010203u);
}

TEST_F(LabelsTest, AKeyColourLabelStandsOnAqua) {
  FakeLabel label;
  // Set to show that this renderer ignores it: the ground is aqua, not the panel backdrop.
  label.transparent = true;
  RenderLabelOnKeyColor(label);
  ExpectCaptionAt(label, 0x00FFFFu);
  EXPECT_EQ(At(Gfx.BackBuffer, label.left + label.width - 1, label.top + label.height - 1), 0x00FFFFu);
}

TEST_F(LabelsTest, ACaptionBoxIsSunkenWithItsTextShadowedAndNotBold) {
  FakeLabel box;
  box.width = 120;
  box.height = 20;
  const std::string text = "回復薬"_sj;  // double-byte only: DrawTextDBCS then keeps the glyphs' pitch
  RenderCaptionBox(box, text);
  const int l = box.left, t = box.top, w = box.width, h = box.height;
  auto at = [&](int x, int y) { return At(Gfx.BackBuffer, l + x, t + y); };
  // The frame is two pixels thick. Left and top are grey outside and black inside; right and
  // bottom are light grey inside and white outside. The samples are taken away from the corners,
  // where the lines meet.
  EXPECT_EQ(at(0, h / 2), 0x808080u);
  EXPECT_EQ(at(w / 2, 0), 0x808080u);
  EXPECT_EQ(at(1, h / 2), 0u);
  EXPECT_EQ(at(w / 2, 1), 0u);
  EXPECT_EQ(at(w - 2, h / 2), 0xE0E0E0u);
  EXPECT_EQ(at(w - 10, h - 2), 0xE0E0E0u);
  EXPECT_EQ(at(w - 1, h / 2), 0xFFFFFFu);
  EXPECT_EQ(at(w - 10, h - 1), 0xFFFFFFu);
  EXPECT_EQ(at(0, h - 1), 0xFFFFFFu);  // lines leave out their end points

  // FakeFont is bold by default, so asking for regular glyphs here proves that the box ignores the
  // control's bold setting.
  const plat::FontRequest regular{box.font.Name, box.font.Height, false};
  // Two masks with ink value 1: the text at (2, 2) and its shadow one pixel to the right.
  plat::Bitmap dark = Filled(w, h, 0), shadow = Filled(w, h, 0);
  plat::DrawString(dark, 2, 2, regular, text, 1);
  plat::DrawString(shadow, 3, 2, regular, text, 1);
  int dark_ink = 0;
  for (int y = 2; y < h - 2; ++y) {
    for (int x = 2; x < w - 2; ++x) {
      // The text is tested before the shadow because it lies on top: where both masks have ink,
      // the dark colour must win.
      if (At(dark, x, y)) {
        ASSERT_EQ(at(x, y), 0x141414u) << x << "," << y;
        ++dark_ink;
      } else if (At(shadow, x, y)) {
        ASSERT_EQ(at(x, y), 0x787878u) << x << "," << y;
      } else {
        ASSERT_EQ(at(x, y), 0xFFFFFFu) << x << "," << y;
      }
    }
  }
  EXPECT_GT(dark_ink, 30);
}

TEST_F(LabelsTest, TheVersionBoxWritesTheVersionAndItsFourLinesInDarkRegularText) {
  FakeLabel box;
  // The box stands away from the origin, so text drawn at absolute instead of box coordinates
  // would miss the bands.
  box.left = 20;
  box.top = 20;
  box.width = 360;
  box.height = 76;
  box.font.Height = 12;
  RenderVersionBox(box);
  // Each line's band holds dark ink starting near x = 8; nothing bold, nothing else coloured.
  auto band_has_ink = [&](int y0) {
    for (int y = y0; y < y0 + 12; ++y) {
      for (int x = 8; x < 40; ++x) {
        if (At(Gfx.BackBuffer, box.left + x, box.top + y) == 0x141414u) return true;
      }
    }
    return false;
  };
  // With a 12 pixel font the bands cover rows 6 to 17, 20 to 31, 42 to 53 and 56 to 67. They do
  // not overlap, so one line cannot satisfy two checks.
  for (int y0 : {6, 20, 42, 56}) EXPECT_TRUE(band_has_ink(y0)) << y0;
  plat::Bitmap version = Filled(box.width, box.height, 0xFFFFFF);
  version.canvas.FontName = box.font.Name;
  version.canvas.FontHeight = 12;
  DrawTextDBCS(version, 8, 6, plat::ColorRef(20, 20, 20), "翠の旅団記３ ver 1.22"_sj);
  for (int y = 6; y < 18; ++y) {
    for (int x = 8; x < box.width - 4; ++x) {
      // Ground pixels are compared along with the ink, so bold strokes or stray marks in the first
      // line's band fail too.
      ASSERT_EQ(At(Gfx.BackBuffer, box.left + x, box.top + y), At(version, x, y)) << x << "," << y;
    }
  }
}

}  // namespace
