#pragma once
#include <array>
#include <cstdint>

inline constexpr int kWorkTableSize = 2001;

// The frame clock, the cue schedule and the flags every wait reads.
struct TimingState {
  uint32_t FrameClockBase = 0;  // a clock reading
  int FrameClockDue = 0;        // due time of the current frame, from FrameClockBase
  // Cue times in ms from WaitStart; list panels borrow it as a row map.
  std::array<int, kWorkTableSize> WorkTable{};
  int CueCount = 0;  // how many cues the starting command filled
  int CueIndex = 0;
  uint32_t WaitStart = 0;
  int WaitLength = 0;
  int ForceWaitOnce = 0;
};

extern TimingState Timing;
