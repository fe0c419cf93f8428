#pragma once

// The game's own exclusive full-screen display object, for the shell's mode
// switches: taken for the main window at 640x480 and `depth` (false, with
// nothing left behind, when any call fails), and given back.
bool AcquireExclusiveScreen(int depth);
void ReleaseExclusiveScreen();
