#pragma once
#include <functional>

// Switches between the window and full screen while the game runs (the
// settings dialogs, and the way out of full screen when the game ends). While
// the program is closing, leaving full screen only gives the display back and
// records nothing. Returns false when full screen could not be had (the game
// stays in the window).
bool SetScreenMode(bool full);

// The display and the music setting dialogs of the title and the system panel.
void ScreenSettingDialog();
void MusicSettingDialog();
