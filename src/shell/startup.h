#pragma once
#include <functional>

// Ends the program from deep inside start-up (the data file missing, a failing
// display call): thrown, caught by the program entry, which tears down what
// was built and returns `status`.
struct ProgramHalt {
  int status = 1;
};

// The full-screen colour depth: 32 when the display offers 640x480 at 32
// bits, else the first of 16, 24, 32 it offers, else 16. `supported` asks
// the display (the display component's IsDisplayModeSupported).
int ChooseFullScreenDepth(const std::function<bool(int depth)>& supported);

// A stored window position beyond the screen is pulled back so the window
// shows: a top below the screen's height becomes height - form height, a left
// beyond its width becomes width - form width.
void ClampWindowPosition(int& left, int& top, int screen_w, int screen_h, int form_w, int form_h);

// Whether start-up must ask for the display library's generation before full
// screen: only a Windows 95 system (9x platform, version 4.0) needs version 5.
bool NeedsDisplayProbe();

// The start values of the game state that start-up sets before the title.
void ApplyStartValues();

// Full screen as start-up and the screen switch set it up: the layout, the
// borderless 640x480 window and the game's own exclusive display object. When
// the display object cannot be had, the window stays and the settings file
// gets DirectX 0; false then.
bool EnterFullScreenMode();
// The window layout (no display object of our own).
void EnterWindowMode();
