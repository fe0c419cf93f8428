#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/input/input_state.h"
#include "platform/raster.h"
#include "scenario/commands/sprite_test_fixture.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/field/walk_state.h"

namespace {

using k3test::ScriptFixture;
using k3test::SpriteTest;
using Cell = std::pair<int, int>;

constexpr uint32_t kYellow = plat::PixelRGB(255, 255, 0);

class SpritesTest : public SpriteTest {
 protected:
  static void PutParty(std::vector<Cell> cells) {
    Game.PartyLast = int16_t(cells.size() - 1);
    for (size_t m = 0; m < cells.size(); ++m) {
      Field.MemberCellX[m] = cells[m].first;
      Field.MemberCellY[m] = cells[m].second;
    }
  }
  static Cell CellOf(int m) { return {Field.MemberCellX[size_t(m)], Field.MemberCellY[size_t(m)]}; }
  // A copy of the back buffer taken `ms` from now, inside the waits of the next run.
  void CaptureAt(int ms, plat::Bitmap& into) {
    backend().ScheduleAction(now() + uint32_t(ms), [&into] { into = Gfx.BackBuffer; });
  }
  // The first row of a rectangle that holds a yellow pixel; -1 for none.
  static int FirstYellowRow(const plat::Bitmap& b, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (b.Row(j)[i] == kYellow) return j;
      }
    }
    return -1;
  }
};

TEST_F(SpritesTest, ThePixelWalkPlacesStepsTurnsAndRestoresTheGroundBehindIt) {
  struct Case {
    const char* letters;
    int x, y;      // where the sprite stands at the end
    int facing;    // the frame it shows
    int walk_facing;
    std::vector<Cell> ground;  // view pixels the walk left bare
  };
  const Case cases[] = {
      {"X100>200A", 100, 200, 0, 0, {}},
      {"CC", 80, 0, 2, 2, {{0, 0}, {40, 0}}},
      {"X100>200ADLC", 140, 160, 3, 2, {{100, 200}, {100, 160}}},
      {"X100>200ARB", 100, 200, 1, 1, {}},
      {"X100>200CE", 140, 200, -1, 2, {{100, 200}}},
  };
  const plat::Bitmap sheet = Sheet("002");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    RunFresh(std::string("A2>002>") + c.letters + ":A8;");
    EXPECT_TRUE(hooks.messages.empty());
    EXPECT_TRUE(c.facing >= 0 ? ShowsFrame(sheet, c.facing, 0, c.x, c.y) : ShowsGround(c.x, c.y));
    for (const Cell& g : c.ground) EXPECT_TRUE(ShowsGround(g.first, g.second)) << g.first << ", " << g.second;
    EXPECT_EQ(Scenario.WalkFacing, c.walk_facing);
  }
}

// A standing frame set down by each kind of command: cut in by its mask, or
// with the mask off (GK 1) added onto the picture.
TEST_F(SpritesTest, WithTheMaskOffSpritesAreAddedOntoThePicture) {
  struct Case {
    const char* lines;
    int x, y, facing;
  };
  const Case cases[] = {
      {"G3>002>3>3", 120, 112, 0},
      {"HD>002>100>200C", 100, 200, 2},
      {"A2>002>X100>200B", 100, 200, 1},
      {"L7>002>X05>05D", 200, 192, 3},
  };
  const plat::Bitmap sheet = Sheet("002");
  for (const auto& c : cases) {
    for (const bool mask_off : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.lines << (mask_off ? " mask off" : ""));
      RunFresh(std::string(mask_off ? "GK>1:" : "") + c.lines + ":A8;");
      if (!mask_off) {
        EXPECT_TRUE(ShowsFrame(sheet, c.facing, 0, c.x, c.y));
        continue;
      }
      int wrong = 0;
      for (int j = 0; j < 40; ++j) {
        for (int i = 0; i < 40; ++i) {
          const uint32_t want = Ground(c.x + i, c.y + j) | sheet.Row(j)[40 * c.facing + i];
          wrong += Gfx.BackBuffer.Row(c.y + j)[c.x + i] != want;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// AX: the top of a standing figure, low in its cell as behind a counter; "E"
// only takes it away.
TEST_F(SpritesTest, TheTopOfAFigureStandsLowInItsCellAndEErasesIt) {
  ScriptFixture script("@2\nAX>002>5>5>C:A8;\n@3\nAX>002>5>5>E:A8;\n");
  const plat::Bitmap sheet = Sheet("002");
  Run(2);
  EXPECT_TRUE(Shows(sheet, 80, 0, 200, 208, 40, 16));
  EXPECT_TRUE(ShowsGround(200, 192, 40, 16));
  EXPECT_TRUE(ShowsGround(200, 224, 40, 16));
  Run(3);
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));
  EXPECT_EQ(Tag(5, 5), "0000");
}

// Each half step shows for WalkWaitFrames frames of 65 ms; the walking frame
// 20 pixels along is taken away again.
TEST_F(SpritesTest, ThePixelWalkShowsTheWalkingFrameHalfWayForItsWaitFrames) {
  ScriptFixture script("@2\nA2>002>X100>200AW5C:A8;\n");
  const plat::Bitmap sheet = Sheet("002");
  plat::Bitmap halfway;
  CaptureAt(100, halfway);
  Run(2);
  const auto& shown = backend().presents();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[1].time - shown[0].time, 5u * 65u);
  EXPECT_EQ(Scenario.WalkStepX, 140);
  plat::Bitmap after = Gfx.BackBuffer;
  Gfx.BackBuffer = halfway;
  EXPECT_TRUE(ShowsFrame(sheet, 2, 40, 120, 200));
  Gfx.BackBuffer = after;
  EXPECT_TRUE(ShowsFrame(sheet, 2, 0, 140, 200));
  EXPECT_TRUE(ShowsGround(100, 200, 40, 40));
  EXPECT_EQ(Scenario.WalkWaitFrames, 5);
}

// A walk string ends at its terminator or the line's end: the commands after
// it run, and nothing past it is taken as a letter or a field.
TEST_F(SpritesTest, WalkStringsStopAtTheirTerminator) {
  const char* scripts[] = {
      "A2>002>W:AP>5>1:A8;",         "A2>002>X100:AP>5>1:A8;", "A2>002:AP>5>1:A8;",
      "A2>002;\nAP>5>1:A8;",         "A2>0\nAP>5>1:A8;",       "HD>002>100>200:AP>5>1:A8;",
  };
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(RunGoesOn(text));
    EXPECT_EQ(Scenario.WalkWaitFrames, 2);
  }
}

TEST_F(SpritesTest, ACharacterSetOnACellFacesTheLeaderAndIsTaggedSo) {
  struct Case {
    Cell cell;
    const char* tag;
    int facing;
  };
  const Case cases[] = {
      {{5, 2}, "002A", 0}, {{5, 8}, "002D", 3}, {{9, 5}, "002B", 1}, {{1, 5}, "002C", 2}, {{7, 7}, "002", 0},
  };
  const plat::Bitmap sheet = Sheet("002");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Fresh();
    PrepareField();
    PutParty({{5, 5}});
    const auto [x, y] = c.cell;
    ScriptFixture script("@2\nG3>002>" + std::to_string(x) + ">" + std::to_string(y) + ":A8;\n");
    Run(2);
    EXPECT_EQ(Tag(x, y), c.tag);
    EXPECT_TRUE(ShowsFrame(sheet, c.facing, 0, 40 * x, 40 * y - 8));
    // The renderer draws the tag back the same.
    PrepareField();
    DrawCellOccupant(x, y);
    EXPECT_TRUE(ShowsFrame(sheet, c.facing, 0, 40 * x, 40 * y - 8));
  }
}

TEST_F(SpritesTest, AnObjectOnACellIsTaggedSoTheRendererRedrawsItAndClearingTakesItAway) {
  ScriptFixture script("@2\nAR>13>4>3:A8;\n@3\nE3>4>3:A8;\n");
  ASSERT_TRUE(LoadPicture("PUTI"));
  const plat::Bitmap puti = Gfx.WorkBitmap;
  Run(2);
  EXPECT_EQ(Tag(4, 3), ObjectCellTag(13));
  EXPECT_EQ(Tag(4, 3), "013J");
  EXPECT_TRUE(Shows(puti, 200, 40, 160, 112));
  PrepareField();
  DrawCellOccupant(4, 3);
  EXPECT_TRUE(Shows(puti, 200, 40, 160, 112));
  Run(3);
  EXPECT_EQ(Tag(4, 3), "0000");
  EXPECT_TRUE(ShowsGround(160, 112, 40, 40));
}

// Cells off the map are nobody's: nothing is drawn, no tag is written, and
// the event goes on.
TEST_F(SpritesTest, CellsOffTheMapDrawAndTagNothing) {
  const char* scripts[] = {
      "G3>002>70>5", "G3>002>-1>0", "AR>3>5>60",   "E3>2147483647>0", "GL>5>-7>1", "AX>002>99>99>A",
      "B1>11>80>5",  "LS>13>70>0>C",  "M1>-1>0>2>0>003", "NB>002>0>60>0",  "NN>002>-40>0",
  };
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(RunGoesOn(std::string(text) + ":AP>5>1:A8;"));
    EXPECT_TRUE(ShowsGround(0, 0, 600, 440));
  }
}

TEST_F(SpritesTest, AWipeTakesTheSpriteAwayRowByRowFromTheBottomUp) {
  ScriptFixture script("@2\nG3>002>3>3:GL>3>3>10:A8;\n");
  PutParty({{8, 8}});
  const plat::Bitmap sheet = Sheet("002");
  plat::Bitmap partway;
  // G3 and its frame take 65 ms; then 40 rows, one every 10 ms.
  CaptureAt(65 + 205, partway);
  Run(2);
  EXPECT_EQ(Tag(3, 3), "0000");
  EXPECT_TRUE(ShowsGround(120, 112, 40, 40));
  Gfx.BackBuffer = partway;
  // About 20 rows are gone: the bottom is bare, the top still shows the figure.
  EXPECT_TRUE(ShowsGround(120, 112 + 22, 40, 18));
  EXPECT_TRUE(Shows(sheet, 0, 0, 120, 112, 40, 18));
}

TEST_F(SpritesTest, TurningAMemberDrawsItsOwnFrameAndTurningTheLeaderDrawsNothing) {
  ScriptFixture script("@2\nG4>1>C:A8;\n@3\nBT>1:A8;\n@4\nG4>1>Q:A8;\n");
  PutParty({{5, 5}, {6, 5}});
  LoadMemberSprites(1, "002");
  const plat::Bitmap party = Gfx.PartySpriteSheet;
  Run(2);
  EXPECT_EQ(Field.MemberFacing[1], 2);
  EXPECT_TRUE(Shows(party, 80, 160, 240, 192));

  PrepareField();
  Inputs.InputBlock.MoveDX = 1;
  const size_t before = presents();
  const int start = elapsed();
  Run(3);
  EXPECT_EQ(Field.MemberFacing[0], 1);
  EXPECT_EQ(FieldWalk.LeaderFacingCopy, 1);
  EXPECT_EQ(Game.ScenarioVars[sv::ScriptLeaderFacing], 1);
  EXPECT_EQ(Inputs.InputBlock.MoveDX, 0);
  // No frame after BT: only A8's, and the message bar's as the event ends.
  EXPECT_EQ(presents() - before, 1u + k3test::kEventEndFrame);
  EXPECT_EQ(elapsed() - start, 65);
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));

  Run(4);  // another letter only redraws the ground
  EXPECT_EQ(Field.MemberFacing[1], 2);
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));
}

TEST_F(SpritesTest, ThePartyClosesUpBehindTheLeaderWhoStays) {
  ScriptFixture script("@2\nB6:A8;\n@3\nEZ:A8;\n");
  PutParty({{5, 5}, {5, 4}, {5, 3}});
  Field.MemberFacing[0] = 0;
  Run(2);
  EXPECT_EQ(CellOf(0), Cell(5, 5));
  EXPECT_EQ(CellOf(1), Cell(5, 5));
  EXPECT_EQ(CellOf(2), Cell(5, 4));

  // EZ takes the input block as it stands: a held step moves the leader each time.
  PutParty({{5, 5}, {5, 4}, {5, 3}});
  Inputs.InputBlock.MoveDX = 1;
  Inputs.InputBlock.Right = 1;
  Run(3);
  EXPECT_EQ(CellOf(0), Cell(12, 5));
  EXPECT_EQ(CellOf(1), Cell(11, 5));
  EXPECT_EQ(Field.MemberFacing[0], 2);
}

// B1 with a cell: the mode's tens lift the mark: 0 by SpriteLift, 2 by -7, others not.
TEST_F(SpritesTest, AMarkOverACellIsLiftedByTheModesTens) {
  struct Case {
    const char* mode;
    int lift;
  };
  const Case cases[] = {{"1", 8}, {"11", 0}, {"21", -7}, {"31", 0}};
  int top_of_11 = -1;
  std::vector<int> tops;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Fresh();
    PrepareField();
    ScriptFixture script(std::string("@2\nB1>") + c.mode + ">5>5:A8;\n");
    plat::Bitmap held;
    CaptureAt(6 * 65 + 300, held);  // in the hold after the last frame
    Run(2);
    const int top = FirstYellowRow(held, 200, 100, 40, 140);
    ASSERT_GE(top, 0);
    tops.push_back(top + c.lift);
    if (std::string(c.mode) == "11") top_of_11 = top;
    EXPECT_TRUE(ShowsGround(0, 0, 600, 440));  // the screen comes back
    EXPECT_GE(elapsed(), 6 * 65 + 700);
  }
  for (int t : tops) EXPECT_EQ(t, top_of_11);
}

// QP finds the first member of the kind; without one nothing happens but the
// command's own frame.
TEST_F(SpritesTest, AMarkOverAKindGoesToTheFirstMemberOfItOrNowhere) {
  ScriptFixture script("@2\nQP>1>9:A8;\n@3\nQP>1>40:A8;\n@4\nAU:A8;\n");
  PutParty({{3, 5}, {6, 5}, {9, 5}});
  Game.Units[0].SlotKind = 2;
  Game.Units[1].SlotKind = 9;
  Game.Units[2].SlotKind = 9;
  plat::Bitmap held;
  CaptureAt(6 * 65 + 300, held);
  Run(2);
  EXPECT_LT(FirstYellowRow(held, 120, 100, 40, 140), 0);
  EXPECT_GE(FirstYellowRow(held, 240, 100, 40, 140), 0);
  EXPECT_LT(FirstYellowRow(held, 360, 100, 40, 140), 0);
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));

  // As long and as many frames as a command that draws nothing.
  auto frames_of = [this](int record) {
    backend().ClearPresents();
    const int start = elapsed();
    Run(record);
    return std::make_pair(elapsed() - start, presents());
  };
  EXPECT_EQ(frames_of(3), frames_of(4));
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));
}

TEST_F(SpritesTest, TheMarkOverThePartyShowsOverEveryMember) {
  ScriptFixture script("@2\nGC>2:A8;\n@3\nG1>3>0:A8;\n");
  PutParty({{3, 5}, {6, 5}});
  plat::Bitmap held;
  CaptureAt(5 * 65 + 30, held);
  Run(2);
  EXPECT_GE(FirstYellowRow(held, 120, 100, 40, 140), 0);
  EXPECT_GE(FirstYellowRow(held, 240, 100, 40, 140), 0);
  EXPECT_TRUE(ShowsGround(0, 0, 600, 440));

  // The drop slides 10 pixels down beside the head, drawn without a mask.
  ASSERT_TRUE(LoadPicture("ASE"));
  const plat::Bitmap drop = Gfx.WorkBitmap;
  plat::Bitmap last;
  CaptureAt(10 * 65 + 30, last);
  Run(3);
  int wrong = 0;
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      wrong += last.Row(192 + 10 + j)[140 + i] != (Ground(140 + i, 202 + j) | drop.Row(j)[i]);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
