#pragma once
#include <string>

#include "data/session_state.h"
#include "engine/graphics/picture_names.h"

// Pictures from the program's resources, loaded into `Gfx.WorkBitmap`, which
// takes the picture's size. Callers copy out what they need at once: the next
// load replaces it. Nothing is cached; a picture is decoded on every request.
//
// A picture the program does not carry is reported (stderr and the message
// bar) and loads nothing: `WorkBitmap` stays as it was and the caller goes on.

// By file name: "Magic07.jpg", "P002.bmp"; "HELP001.rtf" goes to the page
// viewer instead. Nothing while the program is closing.
void LoadPictureResource(const std::string& file_name);

// By the game's picture name ("PART03", "p101", "M343"): fixed names, then
// prefix rules (picture_names.h). A name that matches no rule loads nothing.
// True when WorkBitmap holds the picture.
bool LoadPicture(const std::string& name);

// A unit's picture in battle: the normal set while PictureSet is 0 or 2,
// otherwise the alternate "PX" (cut to an 80x40 sheet) and "BTNX" pictures.
void LoadBattlePicture(const std::string& name);

// The 160x160 walking sheet of a character code in WorkBitmap: facings down,
// left, right (the left column mirrored), up in 40-px columns; the standing
// and walking rows; the mask in the lower half. The scene tint is applied and
// Session.SpriteCut rows are cut off the bottom of each row. Nothing for "000".
void LoadCharacterSheet(const std::string& code);
