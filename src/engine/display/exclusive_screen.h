#pragma once
#include <string>

#include "engine/graphics/graphics_state.h"
#include "platform/ddraw.h"

// The game's own full-screen display object (DisplayComponent.ExclusiveDirectDraw),
// beside the display component's. Every call is checked: when full screen cannot
// be had, nothing of it is left behind and the caller keeps the window.
struct ExclusiveScreenResult {
  plat::dd::Result code = plat::dd::kOk;
  std::string failed_call;  // empty when full screen is on
  bool ok() const { return code == plat::dd::kOk; }
};

// Creates the object (default driver), takes the exclusive full-screen level
// (17) for the window and switches the display to 640x480 at `depth`.
ExclusiveScreenResult EnterExclusiveFullScreen(plat::dd::WindowId window, int depth);
// Back to the desktop's display mode and the normal level (8); the object is dropped.
void LeaveExclusiveFullScreen();
