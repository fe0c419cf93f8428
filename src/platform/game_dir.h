#pragma once
#include <string>

namespace plat {

// The game's folder: where the program lies, with its data files and music
// folders beside it. No trailing slash.
std::string GameDir();
// Points the game folder elsewhere (tests); an empty string goes back to the
// program's own folder.
void SetGameDir(std::string folder);

}  // namespace plat
