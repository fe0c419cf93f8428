#pragma once
#include <string>
#include <string_view>

#include "platform/controls/control.h"

// Information boxes, drawn over invisible shapes that mark their rectangles:
// the screen under the shape kept only in its blue, inside a sunken bevel,
// with outlined white text. A box is built in WorkBitmap and then copied into
// BackBuffer, and shown when LabelNoPresent is 0 and the current panel is up.

// WorkBitmap at the shape's size with the blue screen and the bevel; the font
// bold, 15 pixels.
void BeginInfoBox(const plat::ctl::Control& shape);
// White text outlined in black on WorkBitmap.
void DrawBoxText(int x, int y, std::string_view text);
void EndInfoBox(const plat::ctl::Control& shape);
// WorkBitmap straight onto the form at the shape.
void PresentInfoBox(const plat::ctl::Control& shape);

// The spell table of Panels.SelectedMember: mode 1 the effective levels
// beside the learned ones, mode 2 the learned levels alone.
void DrawMagicTable(const plat::ctl::Control& shape, int mode);

// A spell's name from the spell table (CP932); "NoDATA!" for an id it does
// not hold, as the spell lookup names it.
std::string SpellTableName(int id);
