#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/backend.h"
#include "platform/events.h"

namespace plat {

// What the keyboard and mouse look like right now, kept up to date as events
// arrive; the game polls it instead of handling key events.
struct InputState {
  std::array<bool, 256> keys{};  // by virtual-key code
  int mouse_x = 0;
  int mouse_y = 0;
  std::array<bool, 3> mouse_buttons{};  // by MouseButton
  bool window_active = true;

  void Apply(const Event& event);
  void Clear();
};

InputState& Input();

// True while the key with this virtual-key code is held.
bool KeyHeld(int vk);
bool MouseButtonHeld(MouseButton button);

// Joystick 1 or 2 as it stands now (x, y 0..65535, bit n = button n+1); not
// present when it does not answer.
JoystickState JoystickPosition(int number);
// True while the game window is the active window (it has the keyboard).
bool WindowIsActive();

// The shift state that mouse events carry: modifier keys and held buttons.
enum ShiftBits : uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};
uint32_t CurrentShiftState();

}  // namespace plat
