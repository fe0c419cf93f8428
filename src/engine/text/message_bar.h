#pragma once
#include <string_view>

// The one-line bar below the game area, 600x27.
inline constexpr int kMessageBarWidth = 600;
inline constexpr int kMessageBarHeight = 27;

// Builds the bar (a blue band fading to black with a grey and a black top
// row, the text at (10,3) in bold 21-pixel white) into MessageLineImage, the
// image control A9 and the form, and shows the form. An empty text gives an
// empty bar; "*" only has A9 show again the bar it holds.
void ShowMessageLine(std::string_view text);

// A9 paints its picture onto the form below the game area (the form's own
// repaint calls this too); then the form is shown.
void RepaintMessageBar();
