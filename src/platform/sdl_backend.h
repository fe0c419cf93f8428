#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat {

// A real window, real time, real input. Returns null, with a message on
// stderr, when no display can be opened.
std::unique_ptr<Backend> CreateSdlBackend();

// Maps an SDL key to the old virtual-key code (0 = none). Exposed for tests.
int VirtualKeyFromSdl(int sdl_keycode, int sdl_scancode);

}  // namespace plat
