#pragma once
#include <string>
#include <string_view>

// What the dialogue commands share: speaker lines with a portrait and a name,
// dialogue lines typed into the message window, the page end, caption lines,
// the message bar, the "OK?" box and the item information box.
namespace dialogue {

// The window's text area origin in the game area.
struct Origin {
  int x = 0;
  int y = 0;
};
Origin TextOrigin();

// Whether the message panel is up.
bool MessagePanelUp();

// A speaker's name in bold black 16-pixel gothic at (x, y), cut to w x h.
void WriteName(int x, int y, int w, int h, const std::string& name);

// The name a speaker line shows for "NAME": the party or reserve character
// of unit slot code - 100 for codes 100..149, else nothing.
std::string NameForCode(std::string_view code);

}  // namespace dialogue
