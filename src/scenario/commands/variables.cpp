// Counters, copies and the fixed stage sequences of a few story counters.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "scenario/commands/variables.h"

#include "data/state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"

int* ScenarioVarAt(int v) {
  if (v < 0 || v >= kScenarioVarCount) return nullptr;
  return &Game.ScenarioVars[size_t(v)];
}

int* ScenarioVarOrError(int v) {
  int* var = ScenarioVarAt(v);
  if (!var) ScenarioError();
  return var;
}

namespace {

int& Var(int v) { return Game.ScenarioVars[size_t(v)]; }

}  // namespace

namespace cmd {

// An index outside 0..999 is ignored here as in the flow commands.

// MG > n: counts up to 99999 and stays there.
CommandResult CountUp(ScriptArgs& args) {
  constexpr int64_t kCountLimit = 99999;
  if (int* var = ScenarioVarAt(args.Strict())) *var = int(std::min(int64_t(*var) + 1, kCountLimit));
  return CommandResult::Continue;
}

// P7 > a > b: a := b.
CommandResult Copy(ScriptArgs& args) {
  const int a = args.Strict();
  const int b = args.Strict();
  int* to = ScenarioVarAt(a);
  const int* from = ScenarioVarAt(b);
  if (to && from) *to = *from;
  return CommandResult::Continue;
}

// P9 > a > value: keeps the smaller.
CommandResult KeepMinimum(ScriptArgs& args) {
  const int a = args.Strict();
  const int value = args.Strict();
  int* var = ScenarioVarAt(a);
  if (var && value < *var) *var = value;
  return CommandResult::Continue;
}

// MN > value
CommandResult SetStoryValue(ScriptArgs& args) {
  Var(sv::WorldMapMusic) = args.Strict();
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

using Stage = std::pair<int, int>;  // from, to

template <size_t N>
void Advance(int& counter, const Stage (&stages)[N]) {
  for (const auto& [from, to] : stages) {
    if (counter == from) {
      counter = to;
      return;
    }
  }
}

// MR: never moves 2, 5, 8, 10, 14 or 17 and above; 9 goes straight to 11.
constexpr Stage kStagesOf225[] = {{0, 1},  {1, 2},   {3, 4},   {4, 5},   {6, 7},   {7, 8},
                                  {9, 11}, {11, 12}, {12, 13}, {13, 14}, {15, 16}, {16, 17}};

}  // namespace

namespace cmd {

CommandResult AdvanceStory225(ScriptArgs&) {
  Advance(Var(sv::StoryCounter225), kStagesOf225);
  return CommandResult::Continue;
}

// PJ: only while 225 stands at 18; never moves 3 or 5 and above.
constexpr Stage kStagesOf422[] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}};
CommandResult AdvanceStory422(ScriptArgs&) {
  if (Var(sv::StoryCounter225) == 18) Advance(Var(sv::StoryCounter422), kStagesOf422);
  return CommandResult::Continue;
}

// PU, PV: the two steps of 525.
CommandResult OpenStory525(ScriptArgs&) {
  if (Var(sv::StoryCounter422) >= 6 && Var(sv::StoryFlag283) == 1 && Var(sv::StoryCounter525) == 0) Var(sv::StoryCounter525) = 1;
  return CommandResult::Continue;
}

CommandResult CloseStory525(ScriptArgs&) {
  if (Var(sv::StoryCounter525) == 1) Var(sv::StoryCounter525) = 2;
  return CommandResult::Continue;
}

}  // namespace cmd
