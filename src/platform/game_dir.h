#pragma once
#include <string>

namespace plat {

// The folder of the running program, where every game file lives. Tests and
// the headless runner point it elsewhere.
const std::string& GameDir();
void SetGameDir(const std::string& dir);
// GameDir joined with a file name.
std::string GamePath(const std::string& name);

}  // namespace plat
