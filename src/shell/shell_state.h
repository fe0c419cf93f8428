#pragma once
#include <string>

// The shell's own state: the settings it read at start-up, the window modes,
// the pointer of the click-walk and the flags its mouse handlers read. One
// instance, `Shell`.
struct ShellState {
  // --- settings (the .Ini file and the data file's settings records) ---
  int DirectX = 0;      // 0 window, 1 full screen
  int FileMusicFormat = 0;  // the format the .Ini's MidiFile names
  int WindowLeft = 0;   // record 538
  int WindowTop = 0;    // record 539
  int KeptSetting540 = 0;
  std::string KeptSetting541;
  int SettingsOrigin = 0;   // 0 title, 1 system panel's screen button, 2 its music button
  int ScreenSwitching = 0;  // 1 while SetScreenMode runs

  // --- the window ---
  int FormLeft = 0;  // where the window stands on the desktop
  int FormTop = 0;
  bool FormShown = false;
  bool Minimized = false;
  bool MaximizeButton = false;  // the border offers maximise (a 640x480 desktop)
  bool Borderless = false;
  std::string Caption;  // CP932
  int MaximizedWindow = 0;  // 1 = the borderless maximised mode
  int MaximizeBusy = 0;
  int EraseBusy = 0;
  int FullScreenStripPainted = 0;  // the black strip below the bar is painted once

  // --- the pointer ---
  int LastPointerX = 0;  // form coordinates, replayed by the click-walk timer
  int LastPointerY = 0;
  int MouseWalkTargetX = 0;  // game-area coordinates of the last field click
  int MouseWalkTargetY = 0;
  int MouseWalkMaxX = 0;  // the leader's sprite position plus 20
  int MouseWalkMaxY = 0;
  int KeyHeld = 0;  // the key the continue cursor waits to see released

  // --- what the mouse handlers read of screens that own them ---
  int IntroState = 0;  // 1 while the opening runs; a click makes it 2
  int ViewerOpenedFromSystem = 0;  // the help viewer: 0 from the title, 1 from the system panel
};

extern ShellState Shell;

void ResetShellState();
