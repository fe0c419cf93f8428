#pragma once
#include <string>
#include <string_view>

#include "platform/controls/control.h"

// Button faces: the game paints each transparent button's face (the panel
// picture brightened, a frame and the caption) into BackBuffer under the
// button; the button itself only adds its bevel.

// Where a caption starts on a face for a button w wide: centred by its length
// L in bytes, with small corrections by its length in characters.
int CaptionX(int width, std::string_view caption);

// Paints one button's face with the caption (CP932); the tab style frames a
// lower box. What happens to the face depends on Panels.CaptionDrawMode and
// the button's visibility. Nothing before start-up is done or while closing.
void DrawCommandButton(plat::ctl::Control& button, const std::string& caption, bool tab_style);

// Paints the faces of every panel that is visible or about to open (Tag 1),
// with the captions of its type, and the battle's decide button. Nothing
// while the quit question is up.
void DrawButtonCaptions();
