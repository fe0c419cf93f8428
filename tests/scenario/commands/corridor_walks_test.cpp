#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/timing_state.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/corridor_walks.h"
#include "scenario/field/corridor_view.h"

namespace {

using k3test::FakeCommand;
using k3test::ScriptFixture;

class CorridorTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CreateGameBitmaps();
    // Every column of the corridor picture its own colour, so each view
    // position gives its own screen.
    Gfx.FieldBackground.Resize(700, 440);
    for (int y = 0; y < 440; ++y)
      for (int x = 0; x < 700; ++x) Gfx.FieldBackground.Row(y)[x] = plat::PixelRGB(x % 256, x / 256 * 40, y % 200);
  }
  std::vector<uint64_t> PresentHashes() {
    std::vector<uint64_t> hashes;
    for (const auto& p : backend().presents()) hashes.push_back(p.hash);
    return hashes;
  }
  // The screens the view shows at these positions, in order.
  std::vector<uint64_t> ViewsAt(void (*show)(int, int), std::vector<int> xs, int y) {
    backend().ClearPresents();
    for (int x : xs) show(x, y);
    auto hashes = PresentHashes();
    backend().ClearPresents();
    return hashes;
  }
};

TEST_F(CorridorTest, AWalkDrawsEachPositionBeforeItsStepAndStopsAtS) {
  struct Case {
    const char* line;
    void (*show)(int, int);
    std::vector<int> drawn_at;
    int elapsed;  // the steps' waits, then the frames of the command and of A8
  };
  const Case cases[] = {
      {"P0>100>20>CCCS:A8;", ShowCorridorView, {100, 102, 104}, 3 * 160 + 130},
      {"P0>100>20>CSCC:A8;", ShowCorridorView, {100, 102}, 160 + 130},
      {"QA>100>20>BBXS:A8;", ShowCorridorView4, {100, 98, 96}, 3 * 110 + 130},
      // No terminator after the letters: the walk ends with the line.
      {"QA>100>20>CC", ShowCorridorView4, {100}, 110 + 130},
  };
  for (const Case& c : cases) {
    Fresh();
    SetUp();
    ScriptFixture script(std::string("@2\n") + c.line + "\n@3\nA8;\n");
    const int start = elapsed();
    Run(2);
    std::vector<uint64_t> walk = PresentHashes();
    EXPECT_EQ(elapsed() - start, c.elapsed) << c.line;
    const std::vector<uint64_t> views = ViewsAt(c.show, c.drawn_at, 20);
    ASSERT_GE(walk.size(), views.size()) << c.line;
    // The frames after the walk present its last view again, never a further one.
    for (size_t i = views.size(); i < walk.size(); ++i) EXPECT_EQ(walk[i], views.back()) << c.line;
    walk.resize(views.size());
    EXPECT_EQ(walk, views) << c.line;
  }
}

TEST_F(CorridorTest, CloudsDriftAgainstTheGround) {
  // The cloud picture: a white column at x 0 of the tile sheet's cloud area.
  Gfx.TileSheet.Resize(600, 440);
  plat::FillPixels(Gfx.TileSheet, 0, 0, 600, 440, 0);
  plat::FillPixels(Gfx.TileSheet, 0, 200, 1, 240, plat::PixelRGB(255, 255, 255));
  struct Case {
    int layer, sx, cloud_x;
  };
  const Case cases[] = {{1, 160, 0}, {1, 100, 105}, {2, 90, 0}, {2, 50, 90}};
  for (const Case& c : cases) {
    Game.ScenarioVars[sv::CorridorClouds] = c.layer;
    ShowCorridorView(c.sx, 0);
    EXPECT_EQ(Gfx.BackBuffer.Row(100)[c.cloud_x], plat::PixelRGB(255, 255, 255)) << c.layer << " at " << c.sx;
  }
  Game.ScenarioVars[sv::CorridorClouds] = 0;
  ShowCorridorView(100, 0);
  EXPECT_EQ(Gfx.BackBuffer.Row(100)[105], 0u);
}

class CueWaitTest : public k3test::CommandTest {
 protected:
  std::vector<int> times;
  FakeCommand mark{"M8", [this](ScriptArgs&) {
                     times.push_back(plat::MsDiff(now(), ScriptCues.ScriptCueStart));
                     return CommandResult::Continue;
                   }};
};

TEST_F(CueWaitTest, ALateCueDoesNotWaitAndTheNextWaitsForItsTime) {
  for (int skip : {0, 1}) {
    Fresh();
    times.clear();
    Game.ScenarioVars[sv::SkipWaits] = skip;
    // Frames off, so only the cues set the pace.
    ScriptFixture script("@2\nGA>1:QD:B7>12000:QE>1:M8:QE>1:M8:A8;\n");
    Run(2);
    if (skip == 0) {
      EXPECT_EQ(times, (std::vector<int>{12000, 14742})) << "about 2.7 s for the second cue";
    } else {
      EXPECT_EQ(times, (std::vector<int>{0, 0}));
    }
    EXPECT_EQ(ScriptCues.ScriptCueIndex, 2) << "skip " << skip;
  }
}

TEST_F(CueWaitTest, PastTheScheduleNothingWaits) {
  std::string line = "GA>1:QD:";
  for (int i = 0; i < 28; ++i) line += "QE>1:";
  line += "M8:QE>1:M8:A8;";
  ScriptFixture script("@2\n" + line + "\n");
  Run(2);
  EXPECT_EQ(times, (std::vector<int>{249594, 249594})) << "the 29th cue finds a cleared entry";
  EXPECT_EQ(Timing.WorkTable[28], 0);
  // Far past the work table's end it still only counts on.
  Fresh();
  ScriptFixture beyond("@3\nGA>1:QE>1:A8;\n");
  ScriptCues.ScriptCueIndex = kWorkTableSize;
  const int start = elapsed();
  Run(3);
  EXPECT_EQ(elapsed(), start);
  EXPECT_EQ(ScriptCues.ScriptCueIndex, kWorkTableSize + 1);
}

TEST_F(CueWaitTest, TheHalfSecondWait) {
  ScriptFixture script("@2\nGA>1:QH:A8;\n");
  const int start = elapsed();
  Run(2);
  EXPECT_EQ(elapsed() - start, 500);
}

}  // namespace
