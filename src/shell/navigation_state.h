#pragma once
#include <string>

namespace plat::ctl {
class Control;
}

// What the idle-time navigation reads besides the panels' own state: the
// focus records that the controls' enter and exit events keep, so that the
// idle handler knows which list, quit button or option has the keyboard.
// One instance, `Nav`.
struct NavigationState {
  plat::ctl::Control* FocusedList = nullptr;        // A8W, P2 or B8T
  plat::ctl::Control* FocusedQuitButton = nullptr;  // Button1 or Button2 of the quit question
  plat::ctl::Control* FocusedOption = nullptr;      // a check box of the system panel
  std::string FocusedOptionName;
  int ListDoubleClicked = 0;  // 1 after a double click in the magic list
};

extern NavigationState Nav;

void ResetNavigationState();
