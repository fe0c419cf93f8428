#pragma once
#include <functional>
#include <string_view>

namespace plat {

// The system debugger output: diagnostics the player never sees. Text goes to
// stderr as it is given (callers bring their own line ends).
void OutputDebugText(std::string_view text);

// When set, the text goes here instead of stderr (tests read what was written).
extern std::function<void(std::string_view)> DebugOutputCapture;

}  // namespace plat
