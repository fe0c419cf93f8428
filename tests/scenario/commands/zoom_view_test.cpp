/*
 * Runs zoom and letterbox commands through the picture fixture and reads the results from shared
 * state: the zoom fields, the presented frames and the layers in Gfx. Prepare paints a background
 * whose pixels tell their own position, so a colour found on screen shows which source pixel was
 * drawn. The cases cover panning, an unknown letter and the letterbox mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

namespace {

using plat::PixelRGB;

class ZoomViewTest : public k3test::PictureCommandTest {
 protected:
  void Prepare() override {
    Gfx.FieldBackground.Resize(1200, 880);
    for (int y = 0; y < 880; ++y) {
      // Red holds the column and green the row, both modulo 256: the pixel at column 300, row 10
      // is (44, 10, 77).
      for (int x = 0; x < 1200; ++x) Gfx.FieldBackground.Row(y)[x] = PixelRGB(x % 256, y % 256, 77);
    }
  }
};

TEST_F(ZoomViewTest, PanningMovesByTheStep) {
  struct Case {
    const char* command;
    int zoom_x, zoom_y;
    size_t moves;
  };
  const Case cases[] = {
      {"EN>CC", 120, 50, 2},
      {"EN>ABCD", 100, 50, 4},
      {"EN>A3S9D", 100, 50, 2},  // digits and S do not move the view
  };
  for (const Case& c : cases) {
    Setup = [&] {
      Field.ZoomX = 100;
      Field.ZoomY = 50;
      Field.ZoomStep = 10;
    };
    RunFresh(c.command);
    EXPECT_EQ(Field.ZoomX, c.zoom_x) << c.command;
    EXPECT_EQ(Field.ZoomY, c.zoom_y) << c.command;
    // The view once at the start, then once a move, three 80-ms frames apart.
    ASSERT_EQ(own_presents(), c.moves + 1) << c.command;
    EXPECT_EQ(PresentTime(2) - PresentTime(1), 240u) << c.command;
    EXPECT_TRUE(hooks.messages.empty()) << c.command;
  }
  // The view shows the background at the zoom position, ZoomStep times enlarged.
  Setup = [] {};
  // At twice the size, C moves the view from column 100 to 102. Screen pixel (41, 21) then comes
  // from column 102 + 41 / 2 = 122 and row 50 + 21 / 2 = 60.
  RunFresh("EL>100>50:EM>2:EN>C");
  EXPECT_EQ(At(0, 0), Gfx.FieldBackground.Row(50)[102]);
  EXPECT_EQ(At(41, 21), Gfx.FieldBackground.Row(60)[122]);
  EXPECT_EQ(Scenario.WalkWaitFrames, 5);
}

TEST_F(ZoomViewTest, UnknownLetterIsTheScenarioErrorNamingIt) {
  RunFresh("EM>10:EN>CX:E2>1>1>9");
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_NE(hooks.messages[0].find("「X」"_sj), std::string::npos);
  EXPECT_EQ(Field.ZoomX, 10);           // the letters before it were taken
  EXPECT_EQ(Field.MapEvents[1][1], 0);  // and nothing after it
}

TEST_F(ZoomViewTest, LetterboxKeepsTheBlueAndBuildsItsMask) {
  RunFresh("GG");
  EXPECT_EQ(Gfx.FieldBackground.Row(10)[300], PixelRGB(0, 0, 77));
  EXPECT_EQ(Field.LetterboxOn, 1);
  // The grey climbs 8 a row from row 40: row 71 gives 31 * 8 = 248, and row 72 would give 256 but
  // stops at 255. It falls the same way from row 290, reaching 0 at row 322.
  const struct {
    int y, grey;
  } rows[] = {{0, 0}, {39, 0}, {40, 0}, {41, 8}, {71, 248}, {72, 255}, {73, 255}, {289, 255},
              {290, 255}, {291, 247}, {322, 0}, {323, 0}, {399, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(Gfx.LayerA.Row(r.y)[300], PixelRGB(r.grey, r.grey, r.grey)) << r.y;
  }
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 10);
}

}  // namespace
