#pragma once
#include <string>

namespace plat {

// Opens a page or file with the desktop's handler (xdg-open), without a shell:
// the target travels as one argument. Targets that are empty, start with '-'
// (they would be read as options) or hold a NUL are refused. True when the
// handler was started; it runs on by itself and is reaped in the background.
bool OpenExternal(const std::string& target);

}  // namespace plat
