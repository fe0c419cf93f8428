#pragma once
#include <string>

#include "platform/bitmap.h"

// Loads a resource by its file name ("Magic07.jpg", "P002.bmp",
// "HELP001.rtf"): the upper-cased name's last three characters choose the
// decoder, the part before the dot names the resource. A picture replaces
// `target` (which takes its size); a help page goes to the page viewer.
// Nothing happens while the program is closing or for another extension.
//
// A resource the program does not carry, or cannot decode, leaves `target`
// as it was and is reported in one line on stderr and on the message bar: the
// names come from scripts and save files, and a missing picture must not
// abandon a scene half drawn. Returns true when `target` was replaced.
bool LoadResourceFile(const std::string& file_name, plat::Bitmap& target);
