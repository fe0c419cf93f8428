#pragma once
#include <optional>
#include <string>

// The rules that turn a picture name of the game into a resource file name.

// A character code ("002".."085"; 100..104 stand for party slots 0..4) after
// the party's costumes: see the .cpp for the order of the rules.
std::string ResolveCharacterCode(const std::string& code);

// What LoadPicture loads for a name: the file, and for the monsters that
// borrow a character's picture, that only its frame at (40,0) is taken,
// mirrored. Nothing for a name that matches no rule.
struct PictureFile {
  std::string file_name;
  bool borrowed_frame = false;
};
std::optional<PictureFile> PictureFileFor(const std::string& name);

// The file of the alternate battle set for a name ("P..." to "PX" + code,
// "BTN..." to "BTNX" + code); nothing for any other name.
struct BattlePictureFile {
  std::string file_name;
  bool character_sheet = false;  // a "PX" sheet, cut down to the 80x40 battle sheet
};
std::optional<BattlePictureFile> AlternateBattleFileFor(const std::string& name);
