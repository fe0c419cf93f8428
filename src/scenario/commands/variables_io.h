#pragma once
#include <functional>

// Poll the input and tell whether the up (down) flag of the input block is
// set, for the key-release waits NL and NM. Set by the input engine once its
// polling lands; unset, the start-up up keys (38, 104) and down keys (40, 98)
// are read from the key state while the window is active.
extern std::function<bool()> ScriptUpHeldHook;
extern std::function<bool()> ScriptDownHeldHook;
