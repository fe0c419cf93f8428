#pragma once

// Window boxes drawn into BackBuffer at (x, y), w x h, without presenting.
// Colour schemes: 0 blue, 1 green, 2 red, 3 magenta, 4 yellow.

// The screen shows through a tinted, textured gradient inside a bevelled
// frame. Any other scheme counts as blue.
void DrawTexturedWindow(int x, int y, int w, int h, int scheme);
// The same at half the light, without the outermost black frame; for notices
// and setting explanations.
void DrawNoticeWindow(int x, int y, int w, int h, int scheme);
// The screen darkened with the scheme's colour, a glow in the top-left
// corner, a bevelled frame. Any other scheme gives no colour at all.
// LayerSheet keeps the size w x h afterwards.
void DrawGradientWindow(int x, int y, int w, int h, int scheme);
