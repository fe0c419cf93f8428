/*
 * Switches the display to exclusive full screen through a separate display object held in
 * DisplayComponent, and back again. Entering begins by leaving, and a failed step runs the same
 * leave path before its result is returned, so the shared handle is empty after a failure.
 */
#include "engine/display/exclusive_screen.h"

#include <cstdio>

#include "engine/display/display_component_state.h"
#include "platform/debug_output.h"

namespace dd = plat::dd;

namespace {

ExclusiveScreenResult Failure(dd::Result code, const char* call) {
  char line[96];
  std::snprintf(line, sizeof line, "full screen: %s failed (%x); staying in the window\n", call, unsigned(code));
  plat::OutputDebugText(line);
  LeaveExclusiveFullScreen();
  return {code, call};
}

}  // namespace

ExclusiveScreenResult EnterExclusiveFullScreen(dd::WindowId window, int depth) {
  LeaveExclusiveFullScreen();
  auto& object = DisplayComponent.ExclusiveDirectDraw;
  if (dd::Result r = dd::DirectDrawCreate("", object)) return Failure(r, "DirectDrawCreate");
  if (dd::Result r = object->SetCooperativeLevel(window, dd::kLevelExclusive | dd::kLevelFullScreen)) {
    return Failure(r, "SetCooperativeLevel");
  }
  if (dd::Result r = object->SetDisplayMode(kFullScreenWidth, kFullScreenHeight, depth)) {
    return Failure(r, "SetDisplayMode");
  }
  return {};
}

void LeaveExclusiveFullScreen() {
  auto& object = DisplayComponent.ExclusiveDirectDraw;
  if (!object) return;
  if (object->Alive()) {
    // The desktop mode comes back while the exclusive level is still held; then the level is
    // lowered for the window that took it, and the release comes last.
    object->RestoreDisplayMode();
    object->SetCooperativeLevel(object->LevelWindow(), dd::kLevelNormal);
    object->Release();
  }
  // Dropping the last handle also undoes whatever a failed call above left.
  object.reset();
}
