#pragma once
#include <string_view>

// The battle captions: 200x29 plates with a line of text. The plates stand on
// a 5x5 grid (x = 10 + 200 column, y = 10 + 30 row), and the battle remembers
// the text of each grid place so that a scene can wipe the screen and have
// them back.

// Draws a plate at (x, y) with the text and remembers it in the grid place
// ((x - 10) / 200, (y - 10) / 30), truncated. A plate beyond the 25 places (a story
// script may ask for one) is drawn and not remembered. Clears PopupText. No
// present.
void ShowCaption(int x, int y, std::string_view text);
// Forgets every remembered plate.
void ClearCaptionGrid();
// Draws every remembered plate again at its grid place, then presents.
void RedrawCaptionGrid();

// The screen's top 600x200 into StatusStrip, and its top 600x120 back.
void SaveTopBand();
void RestoreTopBand();
