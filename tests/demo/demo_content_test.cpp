// The demo story and its maps as the build lays them out in build/game: what
// the script compiler and the map builder cannot see on their own, because
// only the two together make the road the player walks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/text.h"
#include "demo_game.h"
#include "platform/runtime_error.h"
#include "scenario/compiler/script_compiler.h"
#include "scenario/field/map_file.h"
#include "scenario/record_store.h"

namespace {

constexpr int kDemoMaps[] = {1, 2};

bool Walkable(int tile) { return tile % 128 <= 2; }

// The commands of one script line: code and arguments, terminators dropped.
struct Command {
  std::string code;
  std::vector<std::string> args;
};

std::vector<Command> CommandsOf(const std::string& line) {
  std::vector<Command> out;
  size_t pos = 0;
  while (pos + 2 <= line.size()) {
    Command c{line.substr(pos, 2), {}};
    pos += 2;
    while (pos < line.size() && line[pos] == '>') {
      const size_t end = line.find_first_of(":;>", pos + 1);
      c.args.push_back(line.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1));
      pos = end == std::string::npos ? line.size() : end;
    }
    out.push_back(std::move(c));
    if (pos < line.size() && line[pos] == ';') break;
    ++pos;
  }
  return out;
}

class DemoContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n : kDemoMaps) ASSERT_NO_THROW(maps_[n] = ReadMapRecord(n)) << "map " << n;
    ASSERT_TRUE(scope_.data_file_open());
  }
  int RecordCount() const { return kMinDataFileRecords; }

  k3test::DemoGameCopy game_;
  k3test::GameDirScope scope_{game_.dir()};
  std::map<int, MapLayers> maps_;
};

// An event cell or a start record that reads an empty line would end the game
// with a scenario error the moment the player reaches it.
TEST_F(DemoContentTest, EveryEventAndStartRecordHoldsAScriptLine) {
  std::set<int> starts = {2, 3};  // the new game's opening, the second part
  for (const auto& [n, layers] : maps_) {
    for (int x = 0; x < kMapColumns; ++x) {
      for (int y = 0; y < kMapRows; ++y) {
        if (const int e = layers.events[size_t(x)][size_t(y)]) starts.insert(e);
      }
    }
  }
  EXPECT_GE(starts.size(), 10u);  // the maps' events are there at all
  for (int r : starts) EXPECT_FALSE(GetScenarioLine(r).empty()) << "record " << r;
}

// Every map load is followed by the party's placement; a placement on a wall
// or on an event cell leaves the party stuck or standing on a talk.
TEST_F(DemoContentTest, EveryPlacementAfterAMapLoadStandsOnFreeGround) {
  int placements = 0;
  for (int r = 1; r <= RecordCount(); ++r) {
    if (IsReservedRecord(r)) continue;
    int map = -1;
    for (const Command& c : CommandsOf(GetScenarioLine(r))) {
      if (c.code == "L3" && c.args.size() == 1 && c.args[0].size() >= 5) {
        map = std::stoi(c.args[0].substr(3, 2));
        EXPECT_TRUE(maps_.count(map)) << "record " << r << " loads map " << map << ", which the demo has not";
      }
      if (c.code != "L4" || !maps_.count(map)) continue;
      ASSERT_EQ(c.args.size(), 2u) << "record " << r;
      const int x = std::stoi(c.args[0]), y = std::stoi(c.args[1]);
      ASSERT_TRUE(x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows) << "record " << r;
      const MapLayers& layers = maps_[map];
      EXPECT_TRUE(Walkable(layers.tiles[size_t(x)][size_t(y)])) << "record " << r << ": (" << x << ", " << y
                                                                << ") of map " << map << " is not ground";
      EXPECT_EQ(layers.events[size_t(x)][size_t(y)], 0) << "record " << r << ": (" << x << ", " << y << ")";
      ++placements;
    }
  }
  EXPECT_GE(placements, 5);  // the opening, both doors, the resumed save, the second part
}

}  // namespace
