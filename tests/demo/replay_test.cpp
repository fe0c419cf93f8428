// The same input gives the same game: one player's road (the opening, the
// camp menu, the walk to the jetty and its battle, with its random rolls) run
// twice from fresh copies of the game folder gives byte-identical dumps and
// the same hash for every presented frame.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_game.h"
#include "platform/files.h"
#include "runner_road.h"

namespace {

using Road = k3test::RunnerRoad;

constexpr const char* kDumps[] = {"opening", "menu", "jetty", "battle", "after"};

// From the first start through the opening, into the camp menu and out, then
// to the jetty and into its battle: the fight panel, the first member's
// thunder aimed at the cell offered, the second's strike; then a guard and a
// second strike.
std::string PlayersRoad() {
  constexpr Road::Point kMenuBack{40, 245};
  constexpr Road::Point kFight{40, 20}, kMagic{38, 85}, kThunder{60, 71}, kUse{56, 172};
  constexpr Road::Point kAttack{38, 60}, kGuard{38, 110};
  Road road;
  road.Wait(100).Key(13, 1400).Wait(500).Click(Road::kNewGame, 1000).Click(Road::kStartChoice, 3500);
  road.Pages(3).Click(Road::kFirstOption, 2000).Pages(4).Dump("opening");
  road.RightClick(Road::kLeader, 1500).Dump("menu").Click(kMenuBack, 2000);
  road.Steps(Road::kRight, 7).Steps(Road::kDown, 6).Click(Road::kDown, 4000).Pages(1).Dump("jetty");
  road.Click(Road::kLeader, 5500).Dump("battle");
  road.Click(kFight, 1000).Click(kMagic, 1000).Click(kThunder, 500).Click(kUse, 1000).Click(kAttack, 5500);
  road.Key(13, 9000).Click(kFight, 1000).Click(kGuard, 1000).Click(kAttack, 20000).Dump("after");
  return road.End();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Recording {
  std::vector<std::string> dumps;
  std::vector<std::string> frames;  // "time hash"
};

Recording Play(const std::string& name, const std::string& script) {
  k3test::DemoGameCopy game;
  std::string messages;
  const std::string frames = game.OutDir(name) + "/frames.txt";
  EXPECT_EQ(game.RunHeadless(name, script, messages, "--frames " + frames), 0) << messages;
  Recording run;
  for (const char* dump : kDumps) {
    auto text = plat::ReadWholeFile(game.OutDir(name) + "/" + dump + ".json");
    run.dumps.push_back(text ? *text : std::string());
  }
  auto text = plat::ReadWholeFile(frames);
  if (text) run.frames = Lines(*text);
  return run;
}

TEST(DemoReplay, TheSameRoadTwiceGivesTheSameDumpsAndFrames) {
  const std::string script = PlayersRoad();
  const Recording first = Play("replay_first", script);
  const Recording second = Play("replay_second", script);

  for (size_t i = 0; i < std::size(kDumps); ++i) {
    EXPECT_FALSE(first.dumps[i].empty()) << "no dump " << kDumps[i];
    EXPECT_EQ(second.dumps[i], first.dumps[i]) << "the dump " << kDumps[i] << " differs";
  }
  // The road went where it should: a real battle was fought, so its rolls are in the comparison.
  EXPECT_NE(first.dumps[3].find("\"InBattle\":1"), std::string::npos) << first.dumps[3];

  ASSERT_EQ(second.frames.size(), first.frames.size());
  size_t first_difference = first.frames.size();
  for (size_t i = 0; i < first.frames.size() && first_difference == first.frames.size(); ++i) {
    if (first.frames[i] != second.frames[i]) first_difference = i;
  }
  EXPECT_EQ(first_difference, first.frames.size())
      << "frame " << first_difference << ": " << first.frames[first_difference] << " against "
      << second.frames[first_difference];
  // A run of one still picture would match itself trivially.
  std::set<std::string> hashes;
  for (const std::string& line : first.frames) hashes.insert(line.substr(line.find(' ') + 1));
  EXPECT_GT(hashes.size(), 100u) << "of " << first.frames.size() << " frames";
}

}  // namespace
