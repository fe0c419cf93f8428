#pragma once
#include "platform/bitmap.h"

// The quit question's dimming: every pixel with odd x + y of the 600x440
// game picture turns black, the others keep their colour.
void DimCheckerboard(plat::Bitmap& picture);

// The termination routine behind TerminateGame: the music stops, the window
// settings are saved, QuitRequested is set, the window goes out of sight (or
// the display back to the desktop's mode) and the message loop is told to
// end. A step that fails is reported and the rest still runs.
void TerminateGameNow();
