#pragma once
#include "platform/controls/geometry.h"

// The message window at the top of the game area (panel B4G) in which the
// dialogue is written. Its backdrop, the screen under the text area darkened
// into blue with a bevel, is built once and repainted from its own cache.

// The text area (the shape JS) in game-area coordinates.
plat::ctl::Rect MessageTextArea();

// Builds the backdrop from the screen under the text area (the screen kept
// under the panel while it is up), puts it into the open window and caches
// it; with the window up and the cache built, only repaints it. No present.
void DrawMessageWindow();
// The cached backdrop into BackBuffer at the text area: an empty window.
void RedrawMessageWindow();
// Opens the message panel when it is not up, and paints the strip above the
// text area from the panel backdrop. No present.
void OpenMessageWindow();

// For the panel opening: the cached backdrop at the text area.
void PasteMessageWindowBackdrop();
