#pragma once
#include <string>
#include <string_view>

class ScriptArgs;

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

// How a speaker line (A5) treats its name: the event script puts a unit
// slot's name for "NAME"; the name of a line without a portrait starts at x.
struct SpeakerRules {
  bool name_from_code = true;
  int no_portrait_name_x = 25;
};
// The message window opened with the portrait and the name the arguments give;
// a new page begins. Presents.
void SpeakerLine(ScriptArgs& args, const SpeakerRules& rules);

// A dialogue line (A6) typed into the window; a last "\" draws a heart. The
// event script keeps the screen of a page's first line in PanelUnderlay when
// the message panel is not up, for the page end to put back.
void TypedLine(ScriptArgs& args, bool keep_underlay);

}  // namespace dialogue
