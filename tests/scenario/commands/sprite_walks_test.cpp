#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/commands/sprite_test_fixture.h"
#include "scenario/state.h"

namespace {

using k3test::ScriptFixture;
using k3test::SpriteTest;

class SpriteWalksTest : public SpriteTest {
 protected:
  // The back buffer and the cell tags as they stand `ms` from now, inside
  // the waits of the next run.
  struct Moment {
    plat::Bitmap picture;
    std::vector<std::string> tags;  // of the cells asked for
  };
  void CaptureAt(int ms, Moment& into, std::vector<std::pair<int, int>> cells = {}) {
    backend().ScheduleAction(now() + uint32_t(ms), [&into, cells] {
      into.picture = Gfx.BackBuffer;
      for (const auto& [x, y] : cells) into.tags.push_back(Tag(x, y));
    });
  }
  std::vector<uint32_t> PresentGaps() {
    std::vector<uint32_t> gaps;
    const auto& shown = backend().presents();
    for (size_t i = 1; i < shown.size(); ++i) gaps.push_back(shown[i].time - shown[i - 1].time);
    return gaps;
  }
};

// X sets the sprite down on a cell facing C; C walks it one cell right: the
// cell it left loses its tag, the new one gets it, and for the first half
// step the walking frame stands 20 pixels along.
TEST_F(SpriteWalksTest, AStepMovesTheTagAndShowsTheWalkingFrameHalfWay) {
  ScriptFixture script("@2\nL7>002>X05>05CC:A8;\n");
  const plat::Bitmap sheet = Sheet("002");
  Moment halfway;
  CaptureAt(60, halfway, {{5, 5}, {6, 5}});
  Run(2);
  EXPECT_EQ(Tag(5, 5), "0000");
  EXPECT_EQ(Tag(6, 5), "002C");
  EXPECT_EQ(halfway.tags, (std::vector<std::string>{"0000", "002C"}));
  EXPECT_TRUE(ShowsFrame(sheet, 2, 0, 240, 192));
  EXPECT_TRUE(ShowsGround(200, 192, 40, 40));
  EXPECT_EQ(Scenario.WalkStepX, 240);
  EXPECT_EQ(Scenario.WalkStepY, 200);
  Gfx.BackBuffer = halfway.picture;
  EXPECT_TRUE(ShowsFrame(sheet, 2, 40, 220, 192));
  ASSERT_GE(PresentGaps().size(), 1u);
  EXPECT_EQ(PresentGaps()[0], 2u * 65u);
}

TEST_F(SpriteWalksTest, TurnsTagTheCellInPlaceAndAFixedFacingHoldsThroughLaterSteps) {
  struct Case {
    const char* letters;
    int x, y, facing;  // where the sprite ends, with the frame it shows
    int walk_facing;
    std::vector<std::pair<std::pair<int, int>, const char*>> tags;
  };
  const Case cases[] = {
      {"X05>05ARDRA", 200, 232, 0, 0, {{{5, 5}, "0000"}, {{5, 6}, "002A"}}},
      {"X05>05ARD", 200, 192, 3, 3, {{{5, 5}, "002D"}}},
      {"X05>05ADLC", 240, 152, 3, 2, {{{5, 5}, "0000"}, {{5, 4}, "0000"}, {{6, 4}, "002C"}}},
      {"X05>05ALBC", 200, 192, 0, 2, {{{4, 5}, "0000"}, {{5, 5}, "002C"}}},
      {"X05>05CE", 240, 192, -1, 2, {{{6, 5}, "0000"}}},
  };
  const plat::Bitmap sheet = Sheet("002");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    RunFresh(std::string("L7>002>") + c.letters + ":A8;");
    EXPECT_TRUE(c.facing >= 0 ? ShowsFrame(sheet, c.facing, 0, c.x, c.y) : ShowsGround(c.x, c.y));
    EXPECT_EQ(Scenario.WalkFacing, c.walk_facing);
    for (const auto& [cell, tag] : c.tags) EXPECT_EQ(Tag(cell.first, cell.second), tag);
  }
}

// The turn is drawn on the cell as it happens, with its tag.
TEST_F(SpriteWalksTest, ATurnInPlaceShowsAtOnce) {
  ScriptFixture script("@2\nL7>002>X05>05ARDRA:A8;\n");
  const plat::Bitmap sheet = Sheet("002");
  Moment turned;
  CaptureAt(60, turned, {{5, 5}});
  Run(2);
  EXPECT_EQ(turned.tags, std::vector<std::string>{"002D"});
  Gfx.BackBuffer = turned.picture;
  EXPECT_TRUE(ShowsFrame(sheet, 3, 0, 200, 192));
}

TEST_F(SpriteWalksTest, EachHalfStepWaitsTheWalksWaitFrames) {
  struct Case {
    const char* wait;
    uint32_t gap;
  };
  const Case cases[] = {{"", 2 * 65}, {"W5", 5 * 65}, {"W0", 0}, {"Wx", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    RunFresh(std::string("L7>002>X05>05A") + c.wait + "CC:A8;");
    const std::vector<uint32_t> gaps = PresentGaps();
    ASSERT_GE(gaps.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(gaps[i], c.gap) << i;
  }
}

// After F, or X with the letter F, the object picture has taken the sheet's
// place: the next step paints its top-left square, and the mask row it
// would cut lies past the picture.
TEST_F(SpriteWalksTest, AfterTheObjectPictureLaterStepsDrawFromIt) {
  ASSERT_TRUE(LoadPicture("BTN002"));
  const plat::Bitmap object = Gfx.WorkBitmap;
  for (const char* letters : {"X05>05AFA", "X05>05FA"}) {
    SCOPED_TRACE(letters);
    RunFresh(std::string("L7>002>") + letters + ":A8;");
    int wrong = 0;
    for (int j = 0; j < 40; ++j) {
      for (int i = 0; i < 40; ++i) {
        wrong += Gfx.BackBuffer.Row(232 + j)[200 + i] != (Ground(200 + i, 232 + j) | object.Row(j)[i]);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Tag(5, 6), "002A");
  }
}

TEST_F(SpriteWalksTest, AGroupStepsTogetherAndKeepsTheTagsOfItsDefinitions) {
  ScriptFixture script("@2\nLT>002>05>05C003>05>06CCC:A8;\n");
  const plat::Bitmap first = Sheet("002");
  const plat::Bitmap second = Sheet("003");
  Moment halfway;
  CaptureAt(60, halfway);
  Run(2);
  EXPECT_TRUE(ShowsFrame(first, 2, 0, 280, 192));
  EXPECT_TRUE(ShowsFrame(second, 2, 0, 280, 232));
  for (int x : {200, 240}) {
    EXPECT_TRUE(ShowsGround(x, 192, 40, 40)) << x;
    EXPECT_TRUE(ShowsGround(x, 232, 40, 40)) << x;
  }
  EXPECT_EQ(Tag(5, 5), "002C");
  EXPECT_EQ(Tag(5, 6), "003C");
  EXPECT_EQ(Tag(7, 5), "0000");
  EXPECT_EQ(Tag(7, 6), "0000");
  Gfx.BackBuffer = halfway.picture;
  EXPECT_TRUE(ShowsFrame(first, 2, 40, 220, 192));
  EXPECT_TRUE(ShowsFrame(second, 2, 40, 220, 232));
}

// A walk string ends at its terminator or the line's end, also inside a
// cell field, which is then cut short and no number.
TEST_F(SpriteWalksTest, CellWalkStringsStopAtTheirTerminator) {
  const char* scripts[] = {"L7>002>W:AP>5>1:A8;", "L7>002>X05>05:AP>5>1:A8;", "LT>002>05>05C:AP>5>1:A8;",
                           "LT>002>05>05C003>05>06C\nAP>5>1:A8;"};
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(RunGoesOn(text));
    EXPECT_EQ(Scenario.WalkWaitFrames, 2);
  }
  for (const char* text : {"L7>002>X05:A8;", "LT>002>05:A8;"}) {
    SCOPED_TRACE(text);
    Fresh();
    ScriptFixture script(std::string("@2\n") + text + "\n");
    EXPECT_THROW(Run(2), plat::RuntimeError);
  }
}

}  // namespace
