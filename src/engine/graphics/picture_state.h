#pragma once
#include <functional>
#include <string>

#include "data/session_state.h"

// What the picture loader reads besides the unit slots and Session.SpriteCut.
struct PictureState {
  int PictureSet = 0;  // battle pictures: 0 and 2 the normal set, any other value the alternate set
};

extern PictureState Pictures;

void ResetPictureState();

// Loading a help page hands its RTF text (CP932) to the page viewer's rich
// edit. Installed by the shell; until then help pages go nowhere.
extern std::function<void(const std::string& rtf)> RichTextLoadHook;

// A picture the program does not carry (or cannot decode) is reported on the
// message bar through this hook (CP932 text) as well as on stderr. Installed
// by the shell.
extern std::function<void(const std::string& line)> MissingPictureHook;
