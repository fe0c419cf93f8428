#pragma once
#include <string>
#include <string_view>

namespace plat {

// The system clipboard, in UTF-8 (callers convert game text first). Without a
// display it is a clipboard of this process alone.
bool SetClipboardUtf8(std::string_view text);
std::string ClipboardUtf8();

}  // namespace plat
