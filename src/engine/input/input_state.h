#pragma once
#include <array>
#include <cstdint>

// The polled input: what is held right now, rewritten by every poll.
struct TInputBlock {
  int32_t MoveDX = 0;  // -1 left, 0, 1 right
  int32_t MoveDY = 0;  // -1 up, 0, 1 down
  int32_t Confirm = 0;
  int32_t Cancel = 0;
  int32_t Action3 = 0;
  int32_t Action4 = 0;
  int32_t Up = 0;
  int32_t Down = 0;
  int32_t Left = 0;
  int32_t Right = 0;
};

// Virtual-key codes per action; 0 = no key in that entry.
struct TKeyTable {
  std::array<int, 3> Confirm{13, 32, 90};    // Enter, Space, Z
  std::array<int, 4> Cancel{27, 8, 96, 88};  // Escape, Backspace, keypad 0, X
  std::array<int, 3> Action3{};
  std::array<int, 3> Action4{};
  std::array<int, 3> Up{38, 104};     // arrow, keypad 8
  std::array<int, 3> Down{40, 98};    // arrow, keypad 2
  std::array<int, 3> Left{37, 100};   // arrow, keypad 4
  std::array<int, 3> Right{39, 102};  // arrow, keypad 6
};

// Joystick axes: below the low threshold or above the high one is a direction;
// the thresholds themselves are still centred.
inline constexpr int kJoyLow = 16129;   // 32512 - 16383
inline constexpr int kJoyHigh = 48895;  // 32512 + 16383
// Buttons 4, 5 and 6 together and nothing else ask to close the game.
inline constexpr uint32_t kJoyCloseMask = 56;

struct InputPollState {
  TInputBlock InputBlock;
  TKeyTable KeyTable;
  // 1 while the last poll saw the joystick's confirm held: the wake-up message
  // goes out once per press, not once per poll.
  int JoystickConfirmHeld = 0;
};

extern InputPollState Inputs;

void ResetInputState();
