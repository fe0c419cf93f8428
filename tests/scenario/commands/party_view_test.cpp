#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_state.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/party_view.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk_state.h"
#include "support/map_fixture.h"

namespace {

using k3test::ScriptFixture;
using Cell = std::pair<int, int>;

constexpr int kCopiedFacing = 2;

// Sheet cell (c, r): red from the column, green from the row, blue from the
// pixel row inside the tile, so views a few pixels apart differ.
void PaintTileSheet() {
  Gfx.TileSheet.Resize(8 * 40, 3 * 40);
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 3; ++r) {
      for (int y = 0; y < 40; ++y) plat::FillPixels(Gfx.TileSheet, 40 * c, 40 * r + y, 40, 1, plat::PixelRGB(30 * c, 80 * r, 6 * y));
    }
  }
}

// Every row of the map its own walkable tile (no camera stop anywhere).
std::string StripedMap() {
  std::string source = "map 1\ndefault 1,0\n";
  for (int row = 0; row < 60; ++row) {
    source += "fill 0 " + std::to_string(row) + " 69 " + std::to_string(row) + " " + std::to_string(1 + row % 7) +
              "," + std::to_string(row % 3) + "\n";
  }
  return source;
}

class PartyViewTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CreateGameBitmaps();
  }
  // Runs record 2 and gives the input block as the command after the letters
  // (an MX, which then does nothing) finds it; the event's end polls it afresh.
  TInputBlock BlockAfterLetters() {
    TInputBlock seen;
    k3test::FakeCommand after("MX", [&seen](ScriptArgs&) {
      seen = Inputs.InputBlock;
      return CommandResult::Continue;
    });
    Run(2);
    return seen;
  }
  static void PutParty(std::vector<Cell> cells) {
    Game.PartyLast = int16_t(cells.size() - 1);
    for (size_t m = 0; m < cells.size(); ++m) {
      Field.MemberCellX[m] = cells[m].first;
      Field.MemberCellY[m] = cells[m].second;
      Field.MemberFacing[m] = 0;
    }
  }
  static Cell CellOf(int m) { return {Field.MemberCellX[size_t(m)], Field.MemberCellY[size_t(m)]}; }
  std::vector<uint64_t> Hashes() {
    std::vector<uint64_t> hashes;
    for (const auto& p : backend().presents()) hashes.push_back(p.hash);
    return hashes;
  }
};

TEST_F(PartyViewTest, PlacingThePartyKeepsTheLeadersCoordinateForXXAndTakesAnyCellAsGiven) {
  struct Case {
    const char* args;
    Cell cell;
  };
  const Case cases[] = {
      {"XX>12", {30, 12}}, {"7>XX", {7, 40}},   {"XX>XX", {30, 40}},
      {"7>8", {7, 8}},     {"80>-3", {80, -3}}, {"-1>60", {-1, 60}},
  };
  // The frame of a script without the placement: L4 draws and presents nothing.
  size_t bare_presents = 0;
  {
    ScriptFixture bare("@2\nA8;\n");
    Run(2);
    bare_presents = presents();
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Fresh();
    CreateGameBitmaps();
    ScriptFixture script(std::string("@2\nL4>") + c.args + ":A8;\n");
    PutParty({{30, 40}, {30, 41}, {31, 41}});
    Field.MemberFacing[0] = 3;
    FieldWalk.LeaderFacingCopy = kCopiedFacing;
    Field.MemberCellX[3] = 5;
    Field.MemberCellY[3] = 6;
    Run(2);
    for (int m = 0; m <= 2; ++m) {
      EXPECT_EQ(CellOf(m), c.cell) << m;
      EXPECT_EQ(Field.MemberFacing[size_t(m)], kCopiedFacing) << m;
    }
    EXPECT_EQ(CellOf(3), Cell(5, 6));  // past the party
    EXPECT_EQ(presents(), bare_presents);
  }
  // Any other text than "XX" is no number.
  Fresh();
  ScriptFixture bad("@2\nL4>xx>12:A8;\n");
  EXPECT_THROW(Run(2), plat::RuntimeError);
}

TEST_F(PartyViewTest, GatheringBringsTheFollowersToTheLeaderAndWarpingMovesEveryoneFourAhead) {
  ScriptFixture script("@2\nM4:A8;\n@3\nMF:A8;\n");
  PutParty({{10, 10}, {10, 11}, {9, 11}});
  Field.MemberFacing[0] = 1;
  Field.MemberFacing[1] = 3;
  Field.MemberCellX[3] = 50;
  Run(2);
  for (int m = 0; m <= 2; ++m) {
    EXPECT_EQ(CellOf(m), Cell(10, 10)) << m;
    EXPECT_EQ(Field.MemberFacing[size_t(m)], 1) << m;
  }
  EXPECT_EQ(Field.MemberCellX[3], 50);

  PutParty({{10, 10}});
  Field.MemberCellX[1] = 44;
  Run(2);
  EXPECT_EQ(CellOf(0), Cell(10, 10));
  EXPECT_EQ(Field.MemberCellX[1], 44);  // a party of one: nothing to gather

  struct Case {
    int facing;
    Cell from;
    Cell to;
  };
  const Case cases[] = {
      {0, {10, 10}, {10, 14}}, {1, {10, 10}, {6, 10}},  {2, {10, 10}, {14, 10}}, {3, {10, 10}, {10, 6}},
      {7, {10, 10}, {10, 10}}, {2, {67, 10}, {71, 10}}, {3, {10, 2}, {10, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    PutParty({c.from, {c.from.first, c.from.second + 1}});
    Field.MemberFacing[0] = c.facing;
    FieldWalk.LeaderFacingCopy = kCopiedFacing;
    if (CellOnMap(c.to.first, c.to.second)) {
      Field.MapTiles[size_t(c.to.first)][size_t(c.to.second)] = 3;  // a blocking tile makes no difference
    }
    Run(3);
    for (int m = 0; m <= 1; ++m) {
      EXPECT_EQ(CellOf(m), c.to) << m;
      EXPECT_EQ(Field.MemberFacing[size_t(m)], kCopiedFacing) << m;
    }
  }
}

TEST_F(PartyViewTest, TheCameraOnTheLeaderPutsEveryMemberOnItsOwnCell) {
  ScriptFixture script("@2\nL5:A8;\n");
  PutParty({{3, 3}, {4, 3}, {30, 30}});
  Run(2);
  EXPECT_EQ(Field.ViewX, 0);
  EXPECT_EQ(Field.ViewY, 0);
  EXPECT_EQ(Field.MemberScreenX[0], 120);
  EXPECT_EQ(Field.MemberScreenX[1], 160);
  EXPECT_EQ(Field.MemberScreenY[1], 120);
  EXPECT_EQ(Field.MemberScreenX[2], 1200);  // its own cell, not the one of the member ahead
  EXPECT_GE(presents(), 1u);
}

TEST_F(PartyViewTest, AFixedViewIsTakenAsGivenDrawnAndKeptInTheFieldFrame) {
  struct Case {
    const char* args;
    int view_x, view_y;
  };
  const Case cases[] = {{"10>20", 10, 20}, {"60>55", 60, 55}, {"-4>-1", -4, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Fresh();
    CreateGameBitmaps();
    PaintTileSheet();
    ScriptFixture script(std::string("@2\nL3>MAP01:L6>") + c.args + ":A8;\n");
    k3test::WriteMapFixture(script, StripedMap());
    Field.HideParty = 1;
    Run(2);
    EXPECT_EQ(Field.ViewX, c.view_x);
    EXPECT_EQ(Field.ViewY, c.view_y);
    const uint64_t shown = backend().presents().front().hash;
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
    DrawFieldAtCell(c.view_x, c.view_y);
    EXPECT_EQ(backend().presents().back().hash, shown);
    for (int y : {0, 219, 439}) {
      EXPECT_TRUE(std::equal(Gfx.FieldFrame.Row(y), Gfx.FieldFrame.Row(y) + 600, Gfx.BackBuffer.Row(y))) << y;
    }
  }
}

// A room narrower than the view beside the map's edge: the view stops at the
// room's wall, the cells past the map's edge repeat its last column, and the
// leader stands on his own cell.
TEST_F(PartyViewTest, AtTheMapsEdgeTheCameraStopsAtTheRoomsWallAndTheLeaderStandsOnHisCell) {
  constexpr uint32_t kLeader = plat::PixelRGB(0, 250, 0);
  struct Case {
    const char* what;
    int wall_x, leader_x;
    int view_x;
  };
  const Case cases[] = {
      {"the right edge, the wall to his left", 64, 65, 65},
      {"the left edge, the wall to his right", 6, 4, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CreateGameBitmaps();
    PaintTileSheet();
    ScriptFixture script("@2\nL3>MAP01:L4>" + std::to_string(c.leader_x) + ">30:L5:A8;\n");
    const std::string wall = std::to_string(c.wall_x);
    k3test::WriteMapFixture(script, "map 1\ndefault 1,0\nfill " + wall + " 0 " + wall + " 59 0,3\n");
    plat::FillPixels(Gfx.PartySpriteSheet, 0, 0, 160, 80, kLeader);
    plat::FillPixels(Gfx.PartySpriteSheet, 0, 80, 160, 80, 0);
    Run(2);
    EXPECT_EQ(Field.ViewX, c.view_x);
    EXPECT_EQ(Field.ViewY, 25);
    const int leader_x = 40 * (c.leader_x - c.view_x);
    EXPECT_EQ(Field.MemberScreenX[0], leader_x);
    EXPECT_EQ(Gfx.BackBuffer.Row(215)[leader_x + 20], kLeader);
    // Nothing of the wall shows: every column, those past the map's edge too, is floor.
    for (int x = 20; x < 600; x += 40) EXPECT_EQ(Gfx.BackBuffer.Row(20)[x], plat::PixelRGB(30, 0, 6 * 20)) << x;
  }
}

// Numbers far past any map are held where the pixel arithmetic on them still fits.
TEST_F(PartyViewTest, CoordinatesFarOffTheMapAreHeldAndStillDraw) {
  ScriptFixture script(
      "@2\nL4>2147483647>-2147483648:L5:LH>CLA:MF:A8;\n@3\nL6>-2147483648>2147483647:LH>LB:A8;\n");
  PutParty({{10, 10}, {10, 11}});
  Field.MemberFacing[0] = 2;
  Run(2);
  // Off the map every row and column stops the camera: the leader at the
  // view's top-left, then one scroll down.
  EXPECT_EQ(Field.ViewX, kFarCells + 1);
  EXPECT_EQ(Field.ViewY, -kFarCells - 10 + 1);
  EXPECT_EQ(CellOf(0), Cell(kFarCells, -kFarCells));  // MF's four cells ahead held again
  EXPECT_EQ(Field.MemberScreenX[0], 0);
  Run(3);
  EXPECT_EQ(Field.ViewX, -kFarCells - 1);
  EXPECT_EQ(Field.ViewY, kFarCells);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(PartyViewTest, TheKeptPictureComesBackAfterOtherDrawing) {
  ScriptFixture script("@2\nMP>0:A8;\n@3\nMP>1:A8;\n@4\nMP>2:A8;\n");
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, plat::PixelRGB(1, 2, 3));
  plat::FillPixels(Gfx.BackBuffer, 599, 439, 1, 1, plat::PixelRGB(9, 9, 9));
  Run(2);
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, plat::PixelRGB(7, 7, 7));
  Run(4);  // any other k does nothing
  EXPECT_EQ(Gfx.BackBuffer.Row(0)[0], plat::PixelRGB(7, 7, 7));
  EXPECT_EQ(Gfx.FieldFrame.Row(0)[0], plat::PixelRGB(1, 2, 3));
  Run(3);
  EXPECT_EQ(Gfx.BackBuffer.Row(0)[0], plat::PixelRGB(1, 2, 3));
  EXPECT_EQ(Gfx.BackBuffer.Row(439)[599], plat::PixelRGB(9, 9, 9));
}

// Each letter leaves its step in the input block for the commands after LH:
// the move and the direction fields rewritten, the buttons as they were.
TEST_F(PartyViewTest, StepLettersLeaveTheirStepInTheInputBlock) {
  struct Case {
    const char* letters;
    TInputBlock step;
  };
  const Case cases[] = {
      {"A", {.MoveDY = 1, .Down = 1}},
      {"B", {.MoveDX = -1, .Left = 1}},
      {"C", {.MoveDX = 1, .Right = 1}},
      {"D", {.MoveDY = -1, .Up = 1}},
      {"LD", {.MoveDY = -1, .Up = 1}},  // a scroll keeps its step too
  };
  for (const Case& c : cases) {
    ScriptFixture script(std::string("@2\nLH>") + c.letters + ":MX:A8;\n");
    PutParty({{30, 30}});
    CenterView(30, 30);
    Inputs.InputBlock = TInputBlock{.MoveDX = 5, .MoveDY = 5, .Confirm = 1, .Cancel = 1,
                                    .Up = 1, .Down = 1, .Left = 1, .Right = 1};
    const TInputBlock in = BlockAfterLetters();
    EXPECT_EQ(in.MoveDX, c.step.MoveDX) << c.letters;
    EXPECT_EQ(in.MoveDY, c.step.MoveDY) << c.letters;
    EXPECT_EQ(in.Up, c.step.Up) << c.letters;
    EXPECT_EQ(in.Down, c.step.Down) << c.letters;
    EXPECT_EQ(in.Left, c.step.Left) << c.letters;
    EXPECT_EQ(in.Right, c.step.Right) << c.letters;
    EXPECT_EQ(in.Confirm, 1) << c.letters;
    EXPECT_EQ(in.Cancel, 1) << c.letters;
  }
}

// L, D, D, L, A: two scrolls up with the party standing, then a walked step down.
TEST_F(PartyViewTest, StepLettersScrollTheViewAndThenWalkTheParty) {
  ScriptFixture script("@2\nL3>MAP01:L5:LH>LDDLA:MX:A8;\n");
  k3test::WriteMapFixture(script, StripedMap());
  PaintTileSheet();
  PutParty({{30, 30}, {30, 31}});
  Field.MemberFacing[0] = 3;
  Field.HideParty = 1;
  Game.ScenarioVars[sv::WalkWait] = 80;
  const TInputBlock in = BlockAfterLetters();

  // The last letter's step stays in the input block.
  EXPECT_EQ(in.MoveDY, 1);
  EXPECT_EQ(in.Down, 1);
  EXPECT_EQ(in.Up, 0);
  // The step centres the view on (30, 31); the follower takes the leader's old cell.
  EXPECT_EQ(Field.ViewX, 23);
  EXPECT_EQ(Field.ViewY, 26);
  EXPECT_EQ(CellOf(0), Cell(30, 31));
  EXPECT_EQ(CellOf(1), Cell(30, 30));
  EXPECT_EQ(Field.MemberFacing[0], 0);
  EXPECT_EQ(FieldWalk.LeaderFacingCopy, 0);
  EXPECT_EQ(Field.MemberScreenY[0], 40 * (31 - 26));

  // Each scroll is two frames 20 pixels apart, paced by the walk wait; the
  // walk then scrolls on from the view the scrolls left, row 23.
  const std::vector<uint64_t> shown = Hashes();
  const int ran_for = elapsed();
  std::vector<uint64_t> expected;
  for (int py : {980, 960, 940, 920, 940, 960}) {
    DrawField(40 * 23, py);
    expected.push_back(backend().presents().back().hash);
  }
  EXPECT_NE(std::search(shown.begin(), shown.end(), expected.begin(), expected.end()), shown.end());
  EXPECT_GE(ran_for, 6 * 105);
}

// The script keeps the party and the view on the map; the letters go where they are told.
TEST_F(PartyViewTest, StepLettersGoPastTheMapsEdgeAsWrittenAndStopAtTheTerminator) {
  ScriptFixture script("@2\nLH>BBC:MX:A8;\n@3\nLH>LBB:A8;\n@4\nLH>A:LH>LA:A8;\n");
  PutParty({{1, 5}});
  EXPECT_EQ(BlockAfterLetters().MoveDX, 1);  // the letters ran on to the C
  EXPECT_EQ(CellOf(0), Cell(0, 5));  // out to column -1 and back

  Field.ViewX = 1;
  Field.MemberScreenX[0] = 200;
  Run(3);
  EXPECT_EQ(Field.ViewX, -1);
  EXPECT_EQ(Field.MemberScreenX[0], 280);  // two scrolls
  EXPECT_EQ(CellOf(0), Cell(0, 5));

  // Each LH starts walking again; the letters end at the terminator.
  const int view_y = Field.ViewY;
  Run(4);
  EXPECT_EQ(CellOf(0), Cell(0, 6));
  EXPECT_EQ(Field.ViewY, view_y + 1 + 1);  // the walk's camera, then the scroll
}

TEST_F(PartyViewTest, ACostumeRebuildsAPartyMembersSpritesOnly) {
  ScriptFixture script("@2\nMZ>1>7:A8;\n@3\nMZ>5>7:A8;\n@4\nMZ>50>7:A8;\n");
  Game.Units[1].SlotKind = 3;
  Run(2);
  EXPECT_EQ(Game.Units[1].SlotCostume, 7);
  ASSERT_TRUE(BuildCharacterSheet("003"));
  for (int y : {0, 79, 80, 159}) {
    EXPECT_TRUE(std::equal(Gfx.WorkBitmap.Row(y), Gfx.WorkBitmap.Row(y) + 160, Gfx.PartySpriteSheet.Row(160 + y))) << y;
  }

  plat::FillPixels(Gfx.PartySpriteSheet, 0, 0, 160, 960, plat::PixelRGB(5, 5, 5));
  Game.Units[5].SlotKind = 3;
  Run(3);
  EXPECT_EQ(Game.Units[5].SlotCostume, 7);
  for (int y = 0; y < 960; y += 40) EXPECT_EQ(Gfx.PartySpriteSheet.Row(y)[0], plat::PixelRGB(5, 5, 5)) << y;

  Run(4);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー4行(", 0), 0u);
}

}  // namespace
