#pragma once
#include <cstdint>
#include <string>

// The game state as the runner's JSON dump: `ms` is the virtual time since the
// start of the run.
std::string DumpGameState(uint32_t ms);
