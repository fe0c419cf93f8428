// Flow commands that wait: plain waits, the cue schedule of timed sequences
// (a cue every 240 ms, kept in step with music started together with it) and
// the effect timing test.
#include <string>

#include "battle/screen/effect_timing_test.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/backdrop.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/raster.h"
#include "scenario/commands/flow_state.h"
#include "scenario/ports.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace cmd {

// B7 > ms (lenient)
CommandResult Wait(ScriptArgs& args) {
  WaitMs(args.Lenient());
  return CommandResult::Continue;
}

constexpr int kCueCount = 1000;
constexpr int kFirstCue = 340;
constexpr int kCuePeriod = 240;
static_assert(kCueCount <= kWorkTableSize);

// GU: the schedule counts from now.
CommandResult StartCueSchedule(ScriptArgs&) {
  for (int i = 0; i < kCueCount; ++i) Timing.WorkTable[size_t(i)] = kCuePeriod * i + kFirstCue;
  Timing.CueCount = kCueCount;
  Timing.WaitStart = plat::NowMs();
  Timing.CueIndex = 0;
  FlowCommands.LongCueTable = {64000, 68000, 74000, 86000, 99999};
  return CommandResult::Continue;
}

// KN: the next cue; past the last cue the schedule filled, or with none
// filled, it returns at once.
CommandResult WaitForCue(ScriptArgs&) {
  WaitScheduledStep();
  return CommandResult::Continue;
}

// KS > anything: the same wait; the argument is read and ignored.
CommandResult WaitForCueWithArgument(ScriptArgs& args) {
  args.Text();
  return WaitForCue(args);
}

}  // namespace cmd

namespace {

void CopyOverlayTop() {
  constexpr int kOverlayTopHeight = 400;
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kOverlayTopHeight, Gfx.OverlayLayer, 0, 0, plat::SRCCOPY);
}

}  // namespace

namespace cmd {

// GH: waits for the first long cue, then plays scenes 53 and 48 on the
// backdrop of style 8. Without a schedule there is no start to count from, so
// the scenes follow at once.
CommandResult PlayAtFirstLongCue(ScriptArgs&) {
  Timing.CueIndex = 0;
  Timing.WaitLength = FlowCommands.LongCueTable[0];
  if (Timing.CueCount > 0) WaitUntilDeadline();
  if (Quitting()) return CommandResult::Continue;
  Timing.CueIndex = 1;
  FlowCommands.LetterboxOn = 0;
  PlayEffect(Effect::NoScene53);
  PlayEffect(Effect::NoScene48);
  BuildBackdrop(8);
  CopyOverlayTop();
  return CommandResult::Continue;
}

constexpr int kTimingTestArea = 3;
constexpr int kTimingTestCaster = 19;

// HE: stages a spell on the battle screen, measures how long effect scene 0
// plays on the millisecond clock, shows it and ends the game.
CommandResult TimeEffectScene(ScriptArgs&) {
  Session.FastMode = 1;
  Game.Action.AreaShape = kTimingTestArea;
  Game.ActingSlot = kTimingTestCaster;
  StageEffectTimingTest();
  WaitMs(800);
  if (Quitting()) return CommandResult::Continue;
  SelectEffectArea();
  WaitMs(1500);
  if (Quitting()) return CommandResult::Continue;
  const uint32_t start = plat::NowMs();
  PlayEffect(Effect::NoScene0);
  const int duration = plat::MsDiff(plat::NowMs(), start);
  if (Quitting()) return CommandResult::Continue;
  ShowScenarioMessage(std::to_string(duration) + "ms");
  TerminateGame();
  return CommandResult::Continue;
}

}  // namespace cmd
