/*
 * Folds incoming events into one shared snapshot of held keys, held mouse buttons and pointer
 * position, which the polling functions read. They see only what Apply has been given so far.
 * Joystick and window activity are instead asked of the backend at the time of the call.
 */
#include "platform/input_state.h"

namespace plat {

void InputState::Apply(const Event& event) {
  switch (event.type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
      // Codes outside the array are ignored.
      if (event.vk >= 0 && event.vk < int(keys.size())) keys[size_t(event.vk)] = event.type == EventType::KeyDown;
      break;
    case EventType::MouseDown:
    case EventType::MouseUp:
      mouse_buttons[size_t(event.button)] = event.type == EventType::MouseDown;
      // Button events carry a position too, so they also update the pointer.
      [[fallthrough]];
    case EventType::MouseMove:
      mouse_x = event.x;
      mouse_y = event.y;
      break;
    case EventType::FocusGained:
      window_active = true;
      break;
    case EventType::FocusLost:
      window_active = false;
      // A key released while another window had the focus never reports its release.
      keys.fill(false);
      mouse_buttons.fill(false);
      break;
    default:
      break;
  }
}

// Also puts the pointer at 0, 0 and marks the window active.
void InputState::Clear() { *this = InputState{}; }

InputState& Input() {
  static InputState state;
  return state;
}

bool KeyHeld(int vk) { return vk >= 0 && vk < 256 && Input().keys[size_t(vk)]; }

bool MouseButtonHeld(MouseButton button) { return Input().mouse_buttons[size_t(button)]; }

JoystickState JoystickPosition(int number) {
  if (number < 1 || number > 2) return {};
  return CurrentBackend().Joystick(number);
}

bool WindowIsActive() { return CurrentBackend().WindowActive(); }

// Shift with the left button held gives 1 | 8 = 9.
uint32_t CurrentShiftState() {
  uint32_t s = 0;
  if (KeyHeld(16)) s |= ssShift;
  if (KeyHeld(18)) s |= ssAlt;
  if (KeyHeld(17)) s |= ssCtrl;
  if (MouseButtonHeld(MouseButton::Left)) s |= ssLeft;
  if (MouseButtonHeld(MouseButton::Right)) s |= ssRight;
  if (MouseButtonHeld(MouseButton::Middle)) s |= ssMiddle;
  return s;
}

}  // namespace plat
