#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"
#include "scenario/commands/sprite_test_fixture.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"

namespace {

using k3test::ScriptFixture;
using k3test::SpriteTest;

class CellSpritesTest : public SpriteTest {
 protected:
  static plat::Bitmap Picture(const std::string& name) {
    EXPECT_TRUE(LoadPicture(name)) << name;
    return Gfx.WorkBitmap;
  }
  // The field as PrepareField leaves it, to compose what a command should show.
  static plat::Bitmap BareField() {
    plat::Bitmap field(600, 440);
    for (int y = 0; y < 440; ++y) {
      for (int x = 0; x < 600; ++x) field.Row(y)[x] = Ground(x, y);
    }
    return field;
  }
  static int PixelsOffFrom(const plat::Bitmap& expected) {
    int wrong = 0;
    for (int y = 0; y < 440; ++y) {
      for (int x = 0; x < 600; ++x) wrong += Gfx.BackBuffer.Row(y)[x] != expected.Row(y)[x];
    }
    return wrong;
  }
};

TEST_F(CellSpritesTest, AFrameAtAPixelComesFromTheSheetThePiecesOrWhateverIsLoaded) {
  const plat::Bitmap sheet = Sheet("002");
  const plat::Bitmap puti = Picture("PUTI");
  struct Case {
    const char* lines;
    const plat::Bitmap* picture;
    int sx, sy;
  };
  const Case cases[] = {
      {"LC>002>100>200>3", &sheet, 80, 40},  // the right-facing step frame
      {"LC>002>100>200>A", &sheet, 0, 0},
      {"LC>002>100>200>4", &sheet, 120, 40},
      {"LC>13>100>200>J", &puti, 200, 40},
      // Z loads nothing: the pieces the first LC loaded are still there.
      {"LC>13>0>0>J:LC>002>100>200>Z", &puti, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    RunFresh(std::string(c.lines) + ":A8;");
    EXPECT_TRUE(Shows(*c.picture, c.sx, c.sy, 100, 192));
    EXPECT_TRUE(ShowsGround(100, 232, 40, 8));  // lifted, nothing below
  }
}

TEST_F(CellSpritesTest, ASleepingFigureTurnedAndThenErasedLeavesTheBareTile) {
  ScriptFixture script("@2\nLS>13>5>5>C:A8;\n@3\nLS>13>5>5>E:A8;\n@4\nLS>13>5>5>A:A8;\n");
  plat::Bitmap figure = Picture("PutiNeru");
  const plat::Bitmap facing_left = figure;
  MirrorRegion(figure, 0, 20, 40, 20);  // kind 13 lies in row 1
  Run(2);
  EXPECT_TRUE(Shows(figure, 0, 20, 200, 208, 40, 16));
  EXPECT_TRUE(ShowsGround(200, 192, 40, 16));
  Run(3);
  EXPECT_TRUE(ShowsGround(200, 192, 40, 48));
  Run(4);
  EXPECT_TRUE(Shows(facing_left, 0, 20, 200, 208, 40, 16));
  // No tag and no object: a redraw of the cell shows nothing of it.
  EXPECT_EQ(Tag(5, 5), "0000");
  EXPECT_EQ(Field.MapSprites[5][5], -1);
}

TEST_F(CellSpritesTest, TwoFiguresShareACellTheLeftOneOverTheRightOne) {
  const plat::Bitmap left = Sheet("002");
  const plat::Bitmap right = Sheet("003");
  RunFresh("M1>5>5>0>0>000:A8;");
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));

  RunFresh("M1>5>5>002>0>003:A8;");
  plat::Bitmap expected = BareField();
  plat::BlitTransparent(expected, 206, 211, 40, 13, right, 40, 0);
  plat::BlitTransparent(expected, 194, 208, 40, 16, left, 80, 0);
  EXPECT_EQ(PixelsOffFrom(expected), 0);
}

// The counter figure looks the way its map object was placed, unless it
// stands in the leader's row: then towards the leader.
TEST_F(CellSpritesTest, ACounterFigureFacesThePartyInTheLeadersRow) {
  struct Case {
    int x, y, aux;
    int column;
  };
  const Case cases[] = {
      {7, 5, 1, 1}, {7, 5, 0, 1}, {1, 5, 0, 2}, {7, 8, 1, 2}, {7, 8, 0, 1},
  };
  const plat::Bitmap sheet = Sheet("002");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " aux " << c.aux);
    Fresh();
    PrepareField();
    Field.MemberCellX[0] = 3;
    Field.MemberCellY[0] = 5;
    Field.MapCellAux[size_t(c.x)][size_t(c.y)] = c.aux;
    ScriptFixture script("@2\nNB>002>" + std::to_string(c.x) + ">" + std::to_string(c.y) + ">0:A8;\n");
    Run(2);
    EXPECT_TRUE(Shows(sheet, 40 * c.column, 0, 40 * c.x, 40 * c.y + 8, 40, 16));
  }
  // A sleeping figure of a kind placed mirrored is turned to face right.
  plat::Bitmap figure = Picture("PutiNeru");
  MirrorRegion(figure, 0, 20, 40, 20);
  Fresh();
  PrepareField();
  Field.MapCellAux[1][5] = 1;
  ScriptFixture script("@2\nNB>13>1>5>1:A8;\n");
  Run(2);
  EXPECT_TRUE(Shows(figure, 0, 20, 40, 208, 40, 16));
}

// The fall takes a pair of frames per 40 pixels down to the cell, and stops
// at the latest at the view's bottom edge; then the screen shakes (eight
// frames of 45 ms) and the object picture stands on the cell.
TEST_F(CellSpritesTest, ACharacterDropsOntoItsCellAndTheScreenShakes) {
  struct Case {
    const char* what;
    int view_y, row;
    int fall_frames;
  };
  const Case cases[] = {
      {"the view's top row", 0, 0, 2},
      {"two rows down", 0, 2, 6},
      {"above the view", 3, 1, 2},
      {"below the view", 0, 20, 24},
  };
  const plat::Bitmap object = Picture("BTN002");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    PrepareField();
    Field.ViewY = c.view_y;
    ScriptFixture script("@2\nNN>002>4>" + std::to_string(c.row) + ":A8;\n");
    const int start = elapsed();
    Run(2);
    EXPECT_EQ(elapsed() - start, 65 * c.fall_frames + 8 * 45 + 2 * 65);
    const int py = 40 * (c.row - c.view_y);
    EXPECT_TRUE(Shows(object, 0, 0, 160, py - 8));
    EXPECT_TRUE(ShowsGround(200, 0, 400, 440));
  }
}

TEST_F(CellSpritesTest, AScaledPictureIsCutInByItsOwnMaskAndLifted) {
  const plat::Bitmap drop = Picture("ASE");  // 10 x 20
  RunFresh("M6>ASE>100>100>2:A8;");
  int wrong = 0;
  for (int j = 0; j < 40; ++j) {
    for (int i = 0; i < 20; ++i) {
      const uint32_t p = drop.Row(j / 2)[i / 2];
      wrong += Gfx.BackBuffer.Row(92 + j)[100 + i] != (p != 0 ? p : Ground(100 + i, 92 + j));
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(ShowsGround(120, 92, 40, 40));
  EXPECT_TRUE(ShowsGround(100, 132, 40, 8));
}

}  // namespace
