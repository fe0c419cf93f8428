#pragma once
#include <cstdint>

// The two message pumps.
void PumpMessages();    // everything pending, never blocks
void WaitOneMessage();  // one message or one idle step; blocks while idle is done

// Waits for a panel, list or key handler to post MenuResult.
void WaitMenuResult();

// The absolute frame schedule.
void ResetFrameClock();
void FrameWait(int ms);
void FrameWait80();
void FrameWait65();
void FrameWait45();
void FrameWait90();

// Plain timed waits.
void WaitMs(int ms);
void WaitScaled(int ms);  // the battle wait: 61 % of ms

// The cue schedule of timed script sequences.
void WaitUntilDeadline();
void WaitScheduledStep();

// The frames of walking.
void WaitWalkStep();
void WaitWalkStepKeys();

void ResetTimingState();
