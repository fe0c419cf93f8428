/*
 * Reads and changes the screen-saver setting through SDL while its video subsystem is up, and
 * through a plain flag otherwise. The first change also arranges for the earlier value to return
 * at exit.
 */
#include "platform/screensaver.h"

#include <SDL.h>

#include <cstdlib>

namespace plat {
namespace {

struct ScreenSaverState {
  bool headless_active = true;  // a desktop lets its screen saver run
  bool recorded = false;
  bool found_at_start = true;
};

ScreenSaverState& State() {
  static ScreenSaverState state;
  return state;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Apply(bool active) {
  if (VideoUp()) {
    if (active) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  } else {
    State().headless_active = active;
  }
}

void PutBackAtExit() { Apply(State().found_at_start); }

}  // namespace

bool ScreenSaverActive() { return VideoUp() ? SDL_IsScreenSaverEnabled() == SDL_TRUE : State().headless_active; }

void SetScreenSaverActive(bool active) {
  auto& state = State();
  // This must come before Apply overwrites the setting. Later calls skip it, so the exit handler
  // is registered once.
  if (!state.recorded) {
    state.recorded = true;
    state.found_at_start = ScreenSaverActive();
    std::atexit(PutBackAtExit);
  }
  Apply(active);
}

}  // namespace plat
