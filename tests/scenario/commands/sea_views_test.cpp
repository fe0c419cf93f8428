/*
 * Puts the ship on a two-coloured chart by script and reads single pixels and rows of the back
 * buffer to check the sea view, the ship's shadow and the minimap. The view fills the left 423
 * columns and the minimap lies to its right.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/scenario_vars.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/sea_view.h"

namespace {

using k3test::ScriptFixture;

class SeaViewTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CreateGameBitmaps();
    // A chart whose columns 0..51 are green and the rest red.
    Gfx.FieldBackground.Resize(700, 700);
    plat::FillPixels(Gfx.FieldBackground, 0, 0, 700, 700, plat::PixelRGB(200, 0, 0));
    // Painted over the red, so it has to come second.
    plat::FillPixels(Gfx.FieldBackground, 0, 0, 52, 700, plat::PixelRGB(0, 200, 0));
  }
  int ColumnsOf(uint32_t pixel, int y) const {
    int n = 0;
    for (int x = 0; x < 423; ++x) n += Gfx.BackBuffer.Row(y)[x] == pixel;
    return n;
  }
};

// With the ship at x = 26 the strip covers 26 - 26 = 0 to 26 + 25 = 51, exactly the green columns;
// one column off would let red in.
TEST_F(SeaViewTest, TheStripsTakeTheFiftyTwoColumnsAroundTheShip) {
  ScriptFixture script("@2\nHZ:BZ>1:K2>26>100:C6;\n");
  Run(2);
  EXPECT_EQ(Game.OnSeaMap, 1);
  EXPECT_EQ(SeaView.ShipDir, 3);
  // The nearest strip (white dither: no darkening) shows only chart columns 0..51.
  EXPECT_EQ(ColumnsOf(plat::PixelRGB(0, 200, 0), 395), 423);
  EXPECT_EQ(Game.ShipX, 26);
}

TEST_F(SeaViewTest, AHiddenShipLeavesTheViewAndTheMinimapAlone) {
  ScriptFixture script("@2\nHZ:BZ>1:K2>200>300:C6;\n@3\nC2>1:A8;\n");
  Run(2);
  EXPECT_EQ(Gfx.BackBuffer.Row(336)[207], 0u) << "the shadow under the ship";
  Run(3);
  // A marker colour in the frame's minimap area: it reaches the back buffer only when the minimap
  // is refreshed from the frame.
  plat::FillPixels(Gfx.FieldFrame, 423, 224, 177, 176, plat::PixelRGB(1, 2, 3));
  ShowSeaView();
  EXPECT_NE(Gfx.BackBuffer.Row(336)[207], 0u) << "no shadow under a hidden ship";
  EXPECT_NE(Gfx.BackBuffer.Row(300)[500], plat::PixelRGB(1, 2, 3)) << "no minimap refresh";
  SeaView.ShipHidden = 0;
  ShowSeaView();
  EXPECT_EQ(Gfx.BackBuffer.Row(300)[500], plat::PixelRGB(1, 2, 3)) << "a shown ship refreshes the minimap";
}

TEST_F(SeaViewTest, LeavingTheSeaHidesTheShip) {
  ScriptFixture script("@2\nHZ:BZ>1:K2>26>100:C6;\n@3\nK6:A8;\n");
  Run(2);
  Run(3);
  EXPECT_EQ(Game.OnSeaMap, 0);
  EXPECT_EQ(SeaView.ShipHidden, 1);
}

}  // namespace
