/*
 * Plays staff roll pages as effects and checks their timing, darkening, text and fonts, then
 * measures the page data itself. PlayPage passes the page number in the action's target side.
 * Pages build on the screen the one before left, so their order matters: most first darken it by
 * 30 in each channel, and the text then rolls up in the right half. The last test needs no
 * fixture, because it just reads the entries.
 */
#include "effects/story/staff_roll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/dispatcher.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

namespace {

uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

class StaffRollTest : public k3test::ScreenSceneTest {
 protected:
  void PlayPage(int page) {
    Game.Action.TargetSide = page;
    PlayEffect(Effect::StaffRollPage);
  }
  // Both corners are included, so x2 and y2 have to be inside the screen.
  bool AnyPixelIn(int x1, int y1, int x2, int y2, uint32_t pixel) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (Gfx.BackBuffer.Row(y)[x] == pixel) return true;
      }
    }
    return false;
  }
};

TEST_F(StaffRollTest, EachPageRollsUpToItsStopRowAndStaysAfterTheScene) {
  struct Case {
    int page;
    int frames;
    bool darkens;
  };
  // Page 2 stops at row 120, and 161 frames fit a climb of two rows a frame from row 440: 320 / 2
  // + 1. At 65 ms a frame that is 10465 ms.
  const Case cases[] = {{1, 121, true}, {2, 161, true}, {3, 141, true}, {5, 141, true},
                        {7, 161, true}, {10, 121, false}, {0, 221, true}, {8, 221, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Paint(Pixel(100, 110, 120));
    const uint32_t start = now();
    PlayPage(c.page);
    EXPECT_EQ(int(backend().presents().size()), (c.darkens ? 1 : 0) + c.frames + 1);
    EXPECT_EQ(plat::MsDiff(now(), start), c.frames * 65);
    // The left half is only ever darkened, never written.
    const uint32_t left = c.darkens ? Pixel(70, 80, 90) : Pixel(100, 110, 120);
    EXPECT_EQ(Gfx.BackBuffer.Row(300)[100], left);
    // The saved screen must carry the darkening too, or a restore from it would undo the page.
    EXPECT_EQ(Gfx.SavedScreen.Row(300)[100], left);
  }
}

TEST_F(StaffRollTest, TheTextIsWhiteOverItsShadowAndTheRulesDarkRed) {
  Paint(Pixel(100, 110, 120));
  PlayPage(2);
  // Page 2 stops at row 120: its heading's rule spans rows 152..156.
  EXPECT_EQ(Gfx.BackBuffer.Row(154)[450], Pixel(127, 0, 0));
  EXPECT_EQ(Gfx.BackBuffer.Row(154)[330], Pixel(70, 80, 90)) << "the rule starts at x 340";
  // The heading's text sits in rows 120..150 from x 350.
  EXPECT_TRUE(AnyPixelIn(350, 120, 599, 150, Pixel(255, 255, 255)));
  // The shadow is searched in the same box moved by one pixel right and down.
  EXPECT_TRUE(AnyPixelIn(351, 121, 599, 151, Pixel(0, 0, 0)));
  EXPECT_EQ(Gfx.BackBuffer.Row(110)[450], Pixel(70, 80, 90)) << "nothing above the stop row";
}

TEST_F(StaffRollTest, PagesDarkenTheScreenStepByStepButTheLastDoesNot) {
  Paint(Pixel(100, 110, 120));
  for (int page : {1, 2, 3}) PlayPage(page);
  // Three pages take 3 * 30 from each channel: 100, 110 and 120 become 10, 20 and 30. Page 4 would
  // take them to -20, -10 and 0, so it shows the floor.
  EXPECT_EQ(Gfx.BackBuffer.Row(10)[10], Pixel(10, 20, 30));
  PlayPage(10);
  EXPECT_EQ(Gfx.BackBuffer.Row(10)[10], Pixel(10, 20, 30));
  PlayPage(4);
  EXPECT_EQ(Gfx.BackBuffer.Row(10)[10], Pixel(0, 0, 0)) << "a channel never goes below 0";
}

TEST_F(StaffRollTest, TheLayersGetTheirOwnFontsBack) {
  PlayPage(6);
  EXPECT_EQ(Gfx.LayerA.canvas.FontName, "ＭＳ ゴシック"_sj);
  EXPECT_EQ(Gfx.LayerA.canvas.FontHeight, 16);
  EXPECT_EQ(Gfx.LayerA.canvas.FontColor, plat::ColorRef(255, 255, 255));
  EXPECT_EQ(Gfx.LayerB.canvas.FontName, "ＭＳ 明朝"_sj);
  EXPECT_EQ(Gfx.LayerB.canvas.FontHeight, 16);
}

TEST_F(StaffRollTest, AQuitStopsTheRollAtOnce) {
  // 650 ms is ten frames in, and at most one more may follow; the full page has 161.
  backend().ScheduleAction(now() + 650, [] { Session.QuitRequested = 1; });
  const uint32_t start = now();
  PlayPage(2);
  EXPECT_LE(plat::MsDiff(now(), start), 650 + 65);
  EXPECT_LT(int(backend().presents().size()), 20);
}

// The width DrawTextDBCS gives a text at a height, bold.
int DrawnWidth(const std::string& text, int height) {
  // At height 16 a double-byte character takes 17 pixels and a single-byte one 17 / 2 + 1 = 9.
  const int h = height + 1;
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = uint8_t(text[i]);
    // These are the Shift-JIS lead bytes. The byte after one is skipped, as it belongs to the same
    // character; a lead byte at the very end counts as a single one.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && i + 1 < text.size()) {
      width += h;
      ++i;
    } else {
      width += h / 2 + 1;
    }
  }
  return width;
}

TEST(StaffRollPages, EveryLineFitsTheRightHalfOfTheScreen) {
  for (int page = 0; page <= 11; ++page) {
    for (const CreditEntry& e : StaffRollPage(page).entries) {
      SCOPED_TRACE(page);
      // Text entries carry no right edge, so it is worked out from the drawn width; the other
      // kinds bring their own x2.
      const int right = e.kind == CreditEntry::Text ? e.x + DrawnWidth(e.text, e.height) : e.x2;
      EXPECT_GE(e.x, 340) << ToUtf8(e.text);
      EXPECT_LE(right, 600) << ToUtf8(e.text);
    }
  }
}

}  // namespace
