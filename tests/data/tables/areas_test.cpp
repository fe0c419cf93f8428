/*
 * Exercises LoadArea, which fills Game.CurrentArea from an area number and the flags in
 * Game.VisitedPlaces. The tests set flags, load an area and compare its links, where 0 stands for
 * no way in that direction. The flags are read during the load, so a changed flag shows only after
 * another LoadArea.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/state.h"
#include "data/tables/areas.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

using Links = std::array<int, 4>;  // up, down, left, right

class Areas : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  // Places count from 1, so entry 0 is left alone.
  static void VisitAll(int value) {
    for (int p = 1; p <= kAreaCount; ++p) Game.VisitedPlaces[size_t(p)] = value;
  }
};

TEST_F(Areas, LinksOpenWithTheirPlaces) {
  struct Case {
    int area;
    Links unvisited, visited;
  };
  const Case cases[] = {
      {1, {0, 2, 0, 2}, {0, 2, 0, 2}}, {2, {1, 0, 1, 0}, {1, 3, 1, 4}},
      {3, {2, 0, 0, 2}, {2, 0, 0, 2}}, {4, {0, 0, 2, 0}, {9, 5, 2, 9}},
      {5, {4, 0, 0, 0}, {4, 6, 0, 6}}, {6, {5, 0, 5, 0}, {5, 7, 5, 0}},
      {7, {6, 0, 0, 0}, {6, 0, 0, 8}}, {8, {9, 0, 7, 0}, {9, 0, 7, 0}},
      {9, {0, 4, 4, 8}, {0, 4, 4, 8}},
  };
  for (const Case& c : cases) {
    VisitAll(0);
    LoadArea(c.area);
    EXPECT_EQ(Game.CurrentArea.AreaLinks, c.unvisited) << "area " << c.area << " unvisited";
    VisitAll(1);
    LoadArea(c.area);
    EXPECT_EQ(Game.CurrentArea.AreaLinks, c.visited) << "area " << c.area << " visited";
    // Flags must equal 1 exactly: with 2 everywhere, area 2 falls back from {1, 3, 1, 4} to {1, 0,
    // 1, 0}.
    VisitAll(2);
    LoadArea(c.area);
    EXPECT_EQ(Game.CurrentArea.AreaLinks, c.unvisited) << "only 1 opens a place, " << c.area;
  }
}

TEST_F(Areas, EachLinkWaitsForItsOwnPlace) {
  LoadArea(2);
  EXPECT_EQ(Game.CurrentArea.AreaLinks, (Links{1, 0, 1, 0}));
  // Flag 3 opens only the way down and flag 4 only the way right, so one is cleared before the
  // other is set.
  Game.VisitedPlaces[3] = 1;
  LoadArea(2);
  EXPECT_EQ(Game.CurrentArea.AreaLinks, (Links{1, 3, 1, 0}));
  Game.VisitedPlaces[3] = 0;
  Game.VisitedPlaces[4] = 1;
  LoadArea(2);
  EXPECT_EQ(Game.CurrentArea.AreaLinks, (Links{1, 0, 1, 4}));
}

TEST_F(Areas, NamePositionAndRecord) {
  struct Case {
    int area;
    const char* name;
    int x, y, record;
  };
  const Case cases[] = {
      {1, "海岸地帯", 122, 160, 137},
      {5, "デモンズ・ホール", 210, 205, 425},
      {9, "イデア(深海)", 300, 130, 1364},
  };
  for (const Case& c : cases) {
    LoadArea(c.area);
    EXPECT_EQ(ToUtf8(Game.CurrentArea.Name), c.name);
    EXPECT_EQ(Game.CurrentArea.X, c.x) << c.name;
    EXPECT_EQ(Game.CurrentArea.Y, c.y) << c.name;
    EXPECT_EQ(Game.CurrentArea.AreaScenarioPos, c.record) << c.name;
  }
}

TEST_F(Areas, OtherNumbersOnlyClearTheLinks) {
  for (int area : {0, 10, -1, 100}) {
    LoadArea(4);
    Game.VisitedPlaces[9] = 1;
    // The second load picks up flag 9, giving area 4 more links that the next call has to clear.
    // Name and record position stay those of area 4.
    LoadArea(4);
    LoadArea(area);
    EXPECT_EQ(Game.CurrentArea.AreaLinks, (Links{0, 0, 0, 0})) << area;
    EXPECT_EQ(ToUtf8(Game.CurrentArea.Name), "カナーン") << area;
    EXPECT_EQ(Game.CurrentArea.AreaScenarioPos, 331) << area;
  }
}

}  // namespace
