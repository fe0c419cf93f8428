#pragma once
#include <functional>

// What the keyboard navigation asks of screens that are built elsewhere: each
// is set by its screen; unset, the key that asks does nothing.
struct NavigationScreenPorts {
  // The magic list's casting level (mode 2) or the party's healing levels
  // (mode 1) one step down.
  std::function<void(int mode)> StepDownCastLevel;
  // The page viewer's text one line down (+1) or up (-1).
  std::function<void(int lines)> ScrollPageText;
};

extern NavigationScreenPorts NavScreens;

void ClearNavigationScreenPorts();

// The shortest pass of the idle event that acted: a held key or an idle
// joystick is polled once a frame, never in a busy loop.
inline constexpr int kIdleFrameMs = 16;
