#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/font.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

// The old desktop's 3D edges, drawn inside the box (x, y, w, h).
void RaisedEdge(Surface& s, int x, int y, int w, int h);  // two pixels: button, window
void SunkenEdge(Surface& s, int x, int y, int w, int h);  // two pixels: list, edit
void ThinEdge(Surface& s, int x, int y, int w, int h, bool raised);  // one pixel: panel bevels
// The dotted focus frame.
void FocusFrame(Surface& s, int x, int y, int w, int h);

// A caption without its accelerator marks: "&&" is a plain '&', a single '&'
// marks the next character, whose byte offset goes to `accel` (-1 for none).
std::string StripAccelerator(std::string_view caption, int* accel = nullptr);
// The caption drawn at (x, y) with its accelerator underlined; disabled text
// is drawn etched, in white under grey.
void DrawCaption(Surface& s, int x, int y, std::string_view caption, const Font& font, bool enabled);
int CaptionWidth(std::string_view caption, const Font& font);

}  // namespace plat::ctl
