#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

using plat::PixelRGB;

constexpr uint32_t kGround = 0x102030;

class LightEffectsTest : public k3test::PictureCommandTest {
 protected:
  void RunFresh(const std::string& lines, uint32_t ground = kGround) {
    ground_ = ground;
    PictureCommandTest::RunFresh(lines);
  }
  void Prepare() override {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, ground_);
    Field.MemberCellX[0] = 5;
    Field.MemberCellY[0] = 5;
    Field.MemberFacing[0] = 2;  // in front: (6, 5), its square at (240, 200)
  }
  uint32_t ground_ = kGround;
};

TEST_F(LightEffectsTest, LightCircleIsShownKeptOrTakenAway) {
  struct Case {
    const char* command;
    uint32_t centre;  // at (300, 200) afterwards
    uint32_t outside; // at (300, 260)
    size_t own_presents;
  };
  const Case cases[] = {
      // keep 1 without growing: drawn and taken away before anything is shown
      {"EP>1>FF0000>30>300>200>0>1>0", kGround, kGround, 0},
      {"EP>0>FF0000>30>300>200>0>1>0", kGround | 0xFF0000, kGround, 0},
      {"EP>0>00FF00>30>300>200>2>1>0", kGround & 0x00FF00, 0, 0},  // shade: black outside
      {"EP>0>00FF00>30>300>200>5>1>0", 0x00FF00, 0, 0},            // replace
      {"EP>0>FF0000>30>300>200>0>1>1", kGround | 0xFF0000, kGround, 4},  // 20, 25, 30, then 30 once more
      {"EP>1>FF0000>30>300>200>0>1>1", kGround, kGround, 4},
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_EQ(At(300, 200), c.centre) << c.command;
    EXPECT_EQ(At(300, 260), c.outside) << c.command;
    EXPECT_EQ(own_presents(), c.own_presents) << c.command;
  }
  // The growing light: 80 ms a step, the last held half a second.
  RunFresh("EP>0>FF0000>30>300>200>0>1>1");
  EXPECT_EQ(PresentTime(1) - PresentTime(0), 80u);
  EXPECT_GE(PresentTime(4) - PresentTime(3), 500u);
}

TEST_F(LightEffectsTest, KeptLightGoesIntoTheOverlay) {
  RunFresh("EP>2>0000FF>20>100>100>0>1>0:EP>2>00FF00>20>400>100>0>0>0");
  EXPECT_EQ(Gfx.OverlayLayer.Row(100)[100], 0x0000FFu);  // a circle
  EXPECT_EQ(Gfx.OverlayLayer.Row(100)[400], 0x00FF00u);  // a dome
  EXPECT_EQ(Gfx.OverlayLayer.Row(200)[100], 0u);
}

TEST_F(LightEffectsTest, DomeOnACellSitsOnTheGround) {
  // Cell (10, 5) with the view at (5, 0): the dome's centre is (220, 230 - lift).
  Setup = [] {
    Field.ViewX = 5;
    Field.ViewY = 0;
  };
  RunFresh("LR>0>FF0000>20>10>5>0>0>0", 0);
  const int cy = 230 - Field.SpriteLift;
  EXPECT_EQ(At(220, cy), 0xFF0000u);
  EXPECT_EQ(At(220, cy - 19), 0xFF0000u);  // the upper half is a circle
  EXPECT_EQ(At(220, cy - 21), 0u);
  EXPECT_EQ(At(201, cy), 0xFF0000u);
  EXPECT_EQ(At(239, cy), 0xFF0000u);
  EXPECT_EQ(At(199, cy), 0u);
  EXPECT_EQ(At(241, cy), 0u);
  EXPECT_EQ(At(220, cy + 5), 0xFF0000u);  // the lower half is flat
  EXPECT_EQ(At(220, cy + 8), 0u);
  // A circle keeps the cell's centre, lifted.
  RunFresh("LR>0>FF0000>3>10>5>0>1>0", 0);
  EXPECT_EQ(At(220, 220 - Field.SpriteLift), 0xFF0000u);
  EXPECT_EQ(At(220, 220 - Field.SpriteLift + 5), 0u);
}

TEST_F(LightEffectsTest, Beams) {
  struct Case {
    const char* command;
    int x, y;  // a point on the beam
    uint32_t there;
    size_t own_presents;
  };
  const Case cases[] = {
      {"NT>0>100>50>500>50>FF0000>5>0>0", 300, 50, 0xFF0000, 0},
      {"NT>0>100>50>500>50>FF0000>5>1>0", 300, 50, kGround | 0xFF0000, 0},
      {"NT>0>100>50>500>50>00FF00>5>2>0", 300, 50, kGround & 0x00FF00, 0},
      {"NT>0>100>50>500>50>FF0000>5>3>0", 300, 50, kGround, 0},  // no such mode: nothing
      {"NT>1>100>50>500>50>FF0000>5>0>0", 300, 50, kGround, 0},  // shown and taken away
      {"NT>0>100>50>500>50>FFx0zz>15>0>1", 300, 50, 0xFF0000, 3},  // pairs read leniently; widths 10, 15, 15
      {"MJ>0>0>0>5>0>FF0000>5>0>0", 120, 20, 0xFF0000, 0},       // cell centres, no lift
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_EQ(At(c.x, c.y), c.there) << c.command;
    EXPECT_EQ(own_presents(), c.own_presents) << c.command;
    EXPECT_TRUE(hooks.messages.empty()) << c.command;
  }
  RunFresh("NT>0>100>50>500>50>00FF00>5>2>0");
  EXPECT_EQ(At(300, 80), kGround);  // the shade darkens along the beam only
}

TEST_F(LightEffectsTest, SparkleIsShownAndTakenAway) {
  RunFresh("LX>300>200");
  EXPECT_EQ(own_presents(), 12u);
  EXPECT_EQ(PresentTime(0), 700u);
  EXPECT_EQ(PresentTime(11) - PresentTime(0), 11u * 65u);
  EXPECT_EQ(At(300, 200), kGround);
  // The wait after it: six frames and 400 ms before the after-command frame.
  EXPECT_GE(PresentTime(12) - PresentTime(11), 6u * 65u + 400u);
}

TEST_F(LightEffectsTest, GlowBallAndDome) {
  // Factors 2, 0, 1: red rises twice as fast as blue, towards 200 and 100.
  auto ball_colour = [](uint32_t p) {
    return plat::PixelRed(p) >= 190 && plat::PixelGreen(p) == 0 && plat::PixelRed(p) == 2 * plat::PixelBlue(p);
  };
  RunFresh("P2>300>200>50>2>0>1", 0);
  EXPECT_TRUE(ball_colour(At(300, 200))) << At(300, 200);
  EXPECT_NE(At(300, 235), 0u);
  EXPECT_EQ(At(300, 252), 0u);
  EXPECT_EQ(At(248, 200), 0u);
  const uint32_t centre = At(300, 200);
  RunFresh("P2>300>200>50>2>0>1", PixelRGB(250, 250, 0));  // the maximum keeps the brighter channel
  EXPECT_EQ(At(300, 200), PixelRGB(250, 250, plat::PixelBlue(centre)));
  RunFresh("PS>300>200>50>2>0>1", 0);
  EXPECT_TRUE(ball_colour(At(300, 200))) << At(300, 200);
  EXPECT_NE(At(300, 165), 0u);  // the upper half is round
  EXPECT_EQ(At(300, 235), 0u);  // the lower half flat
}

TEST_F(LightEffectsTest, GlowInFrontOfTheLeader) {
  RunFresh("QQ>00FF00>9");  // below the first ring: only the wait
  EXPECT_EQ(own_presents(), 0u);
  EXPECT_GE(PresentTime(0), 500u);
  EXPECT_EQ(At(260, 220), kGround);
  RunFresh("QQ>00FF00>18");
  EXPECT_EQ(own_presents(), 3u);  // radius 10, 14, 18
  EXPECT_EQ(At(260, 220), kGround | 0x00FF00);
  EXPECT_EQ(At(260 + 17, 220), kGround | 0x00FF00);
  EXPECT_EQ(At(260 + 19, 220), kGround);  // the glow stays, its size the radius
}

TEST_F(LightEffectsTest, ScaledPictureAdds) {
  ASSERT_TRUE(LoadPicture("Heart"));
  const plat::Bitmap heart = Gfx.WorkBitmap;
  const int w = heart.Width();
  const int h = heart.Height();
  const uint32_t ground = PixelRGB(10, 10, 10);
  RunFresh("N1>Heart>50>60>2", ground);
  auto added = [&](uint32_t p) {
    auto add = [](int a, int b) { return std::min(255, a + b); };
    return PixelRGB(add(10, plat::PixelRed(p)), add(10, plat::PixelGreen(p)), add(10, plat::PixelBlue(p)));
  };
  EXPECT_EQ(At(50, 60), added(heart.Row(0)[0]));
  EXPECT_EQ(At(50 + 2 * w, 60 + 2 * h), added(heart.Row(h - 1)[w - 1]));  // a (2w + 1) x (2h + 1) area
  EXPECT_EQ(At(51 + 2 * w, 60), ground);
  EXPECT_EQ(At(50, 61 + 2 * h), ground);
  EXPECT_EQ(Gfx.LayerSheet.Width(), 600);
  // A scale far past the screen adds the picture's first pixel everywhere after (x, y).
  RunFresh("N1>Heart>-1>0>2000000000", ground);
  EXPECT_EQ(At(599, 439), added(heart.Row(0)[0]));
}

TEST_F(LightEffectsTest, ColourFlash) {
  struct Case {
    const char* command;
    size_t steps;
    uint32_t last;  // the screen afterwards
  };
  const Case cases[] = {
      {"PR>1>0>64", 4, kGround | PixelRGB(192, 0, 0)},  // levels 0, 64, 128, 192
      {"PR>1>1>64", 5, PixelRGB(255, 0, 0)},             // ... then the full colour
      {"PR>2>1>100", 4, PixelRGB(255, 255, 0)},
      {"PR>3>0>255", 2, kGround | PixelRGB(0, 0, 255)},
      {"PR>4>1>300", 2, PixelRGB(255, 255, 255)},
      {"PR>7>1>64", 4, kGround},                         // no colour of its own
      {"PR>1>0>0", 1, kGround},                          // a step that would never end: one step
      {"PR>1>0>-5", 1, kGround},
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_EQ(own_presents(), c.steps) << c.command;
    EXPECT_EQ(At(10, 10), c.last) << c.command;
  }
  RunFresh("PR>1>0>64");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(PresentTime(i) - PresentTime(i - 1), 80u) << i;
}

}  // namespace
