#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/state.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "support/headless.h"

namespace {

class CameraTest : public k3test::HeadlessTest {};

TEST_F(CameraTest, TheViewStopsJustInsideEdgesAndEdgeMarkers) {
  struct Case {
    const char* what;
    int cx, cy;
    std::vector<std::pair<int, int>> edge_tiles;  // cells holding tile code 3
    int view_x, view_y;
  };
  const Case cases[] = {
      {"open ground", 30, 30, {}, 23, 25},
      {"the map's top-left corner", 3, 3, {}, 0, 0},
      {"the map's bottom-right corner", 68, 57, {}, 55, 49},
      {"a marker three rows above", 30, 30, {{30, 27}}, 23, 28},
      {"markers above and right below: below wins", 30, 30, {{30, 27}, {30, 31}}, 23, 20},
      {"a marker above, another two rows below: the first look below only", 30, 30, {{30, 27}, {30, 32}}, 23, 28},
      {"a marker five rows below", 30, 30, {{30, 35}}, 23, 24},
      {"a marker four rows below", 30, 30, {{30, 34}}, 23, 23},
      {"markers on both sides: right first", 30, 30, {{27, 30}, {33, 30}}, 18, 25},
      {"markers on both sides, the left one beside the cell", 30, 30, {{29, 30}, {33, 30}}, 30, 25},
      {"a marker off the cell's column does not stop", 30, 30, {{31, 27}, {27, 31}}, 23, 25},
      // A room narrower than the view beside the map's edge: the view stops
      // just inside the room's wall and shows past the map on the other side.
      {"a wall left of a leader near the right edge", 65, 30, {{64, 30}}, 65, 25},
      {"a wall right of a leader near the left edge", 4, 30, {{6, 30}}, -9, 25},
      {"a wall above a leader near the bottom edge", 30, 57, {{30, 56}}, 23, 57},
      {"markers beside the last cell", 69, 59, {{68, 59}, {69, 58}}, 69, 49},
      {"a cell off the map: stops all round", -5, 100, {}, -5, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Field = FieldState{};
    for (auto [x, y] : c.edge_tiles) Field.MapTiles[size_t(x)][size_t(y)] = 3;
    CenterView(c.cx, c.cy);
    EXPECT_EQ(Field.ViewX, c.view_x);
    EXPECT_EQ(Field.ViewY, c.view_y);
    // The leader is drawn on his own cell, wherever the view stopped.
    EXPECT_EQ(Field.MemberScreenX[0], 40 * (c.cx - c.view_x));
    EXPECT_EQ(Field.MemberScreenY[0], 40 * (c.cy - c.view_y));
  }
}

TEST_F(CameraTest, FollowersTakeThePlaceOfTheMemberAheadAndTheOldPlacesAreKept) {
  Game.PartyLast = 2;
  Field.MemberCellX = {30, 30, 31};
  Field.MemberCellY = {30, 29, 29};
  Field.MemberScreenX = {1, 2, 3, 4};
  Field.MemberScreenY = {5, 6, 7, 8};
  CenterView(30, 31);
  ASSERT_EQ(Field.ViewX, 23);
  ASSERT_EQ(Field.ViewY, 26);
  EXPECT_EQ(Field.PrevScreenX[2], 3);
  EXPECT_EQ(Field.PrevScreenY[3], 8);
  EXPECT_EQ(Field.MemberScreenX[0], 280);  // (30 - 23) * 40
  EXPECT_EQ(Field.MemberScreenY[0], 200);  // (31 - 26) * 40
  EXPECT_EQ(Field.MemberScreenX[1], 280);  // the leader's cell
  EXPECT_EQ(Field.MemberScreenY[1], 160);
  EXPECT_EQ(Field.MemberScreenX[2], 280);  // member 1's cell
  EXPECT_EQ(Field.MemberScreenY[2], 120);
  EXPECT_EQ(Field.MemberScreenX[3], 4);  // not in the party
}

TEST_F(CameraTest, ViewPixelsMapToCellsInsideTheMap) {
  Field.ViewX = 55;
  Field.ViewY = 49;
  Field.MapTiles[69][59] = 13 * 128 + 4;
  Field.MapTiles[55][49] = 2 * 128 + 1;
  EXPECT_EQ(TileSheetX(599, 439), 13 * 40);
  EXPECT_EQ(TileSheetY(599, 439), 4 * 40);
  EXPECT_EQ(TileSheetX(1000, 2000), 13 * 40);  // past the view: the map's last cell
  EXPECT_EQ(TileSheetX(-30, -30), 2 * 40);
  EXPECT_EQ(TileSheetY(-30, -30), 1 * 40);
  EXPECT_EQ(TileSheetY(-50, -50), 0);  // the cell before the view's first: tile 0 here
  EXPECT_EQ(CellViewX(57), 80);
  EXPECT_EQ(CellViewY(48), -40);
}

}  // namespace
