#pragma once
#include <cstdint>

namespace plat {

enum class MouseButton : uint8_t { Left, Right, Middle };

enum class EventType : uint8_t {
  KeyDown,       // vk
  KeyUp,         // vk
  MouseMove,     // x, y
  MouseDown,     // x, y, button
  MouseUp,       // x, y, button
  FocusGained,
  FocusLost,
  CloseRequest,  // the window's close box or the window manager's close command
  Expose,        // the window needs repainting
  Maximize,      // the window manager asked to maximise
  Minimize,
  Restore,
  WindowMoved,   // x, y: where the window now stands on the desktop
  Quit,          // the process must end now (signal, end of a headless run)
};

// One input or window event. Coordinates are client-area (form) coordinates.
struct Event {
  EventType type = EventType::Expose;
  uint32_t time = 0;  // clock reading at which the event happened
  int vk = 0;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
};

}  // namespace plat
