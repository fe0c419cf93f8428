#include "engine/timing/frame_clock.h"

#include "data/session_state.h"
#include "data/state.h"
#include "engine/ports.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"

TimingState Timing;

namespace {

int Elapsed(uint32_t since) { return plat::MsDiff(plat::NowMs(), since); }

// After a pump: a loop that has been told to end means the program is closing,
// whoever ended it.
void AfterPump() {
  if (plat::App().Terminated()) Session.QuitRequested = 1;
  if (Quitting()) ReleaseMainForm();
}

// One turn of a timed wait at a time: read the clock, pump, and stop once the
// reading taken before the pump had reached the goal.
void PumpUntilElapsed(uint32_t base, int goal) {
  for (;;) {
    const int elapsed = plat::MsDiff(plat::NowMs(), base);
    PumpMessages();
    if (Quitting()) return;
    if (elapsed >= goal) return;
    plat::App().WaitForMessageUntil(base + uint32_t(goal));
  }
}

int ScaledBattleWait(int ms) {
  // 61 % to the nearest millisecond, in integers.
  const long long twice = 2LL * ms * 61;
  return int(twice >= 0 ? (twice + 100) / 200 : (twice - 100) / 200);
}

}  // namespace

void ResetTimingState() { Timing = TimingState{}; }

void PumpMessages() {
  if (!Quitting()) plat::App().ProcessMessages();
  AfterPump();
}

void WaitOneMessage() {
  if (!Quitting()) plat::App().HandleMessage();
  AfterPump();
}

void WaitMenuResult() {
  if (Quitting()) return;
  Session.MenuResult = 0;
  while (Session.MenuResult == 0 && !Quitting()) WaitOneMessage();
}

void ResetFrameClock() {
  Timing.FrameClockBase = plat::NowMs();
  Timing.FrameClockDue = 0;
  if (Game.ScenarioVars[sv::SkipWaits] == 1) Timing.FrameClockDue = -999999;
  if (Timing.ForceWaitOnce == 1) {
    Timing.FrameClockDue = 0;
    Timing.ForceWaitOnce = 0;
  }
}

void FrameWait(int ms) {
  Timing.FrameClockDue += ms;
  // A late frame returns at once; the later frames catch up on the schedule.
  if (Elapsed(Timing.FrameClockBase) > Timing.FrameClockDue) return;
  PumpUntilElapsed(Timing.FrameClockBase, Timing.FrameClockDue);
}

void FrameWait80() { FrameWait(80); }
void FrameWait65() { FrameWait(65); }
void FrameWait45() { FrameWait(45); }
void FrameWait90() { FrameWait(90); }

void WaitMs(int ms) {
  if (Timing.ForceWaitOnce == 1) {
    Timing.ForceWaitOnce = 0;
  } else if (Game.ScenarioVars[sv::SkipWaits] == 1) {
    return;
  }
  PumpUntilElapsed(plat::NowMs(), ms);
}

void WaitScaled(int ms) {
  if (Game.ScenarioVars[sv::SkipWaits] == 1) return;
  Game.ScenarioVars[sv::WaitScalePercent] = 61;
  PumpUntilElapsed(plat::NowMs(), ScaledBattleWait(ms));
}

void WaitUntilDeadline() {
  for (;;) {
    PumpMessages();
    if (Quitting()) return;
    if (Elapsed(Timing.WaitStart) >= Timing.WaitLength) return;
    plat::App().WaitForMessageUntil(Timing.WaitStart + uint32_t(Timing.WaitLength));
  }
}

void WaitScheduledStep() {
  // The script consumes no more cues than its starting command set up.
  if (Timing.CueIndex < 0 || Timing.CueIndex >= Timing.CueCount || Timing.CueIndex >= kWorkTableSize) return;
  Timing.WaitLength = Timing.WorkTable[size_t(Timing.CueIndex)];
  WaitUntilDeadline();
  if (Quitting()) return;
  Timing.CueIndex += 1;
}

void WaitWalkStep() {
  const int walk_wait = Game.ScenarioVars[sv::WalkWait];
  if (walk_wait == 0) return;
  FrameWait(walk_wait + 25);
}

void WaitWalkStepKeys() {
  const int walk_wait = Game.ScenarioVars[sv::WalkWait];
  if (walk_wait == 0) return;
  FrameWait(walk_wait + 45);
}
