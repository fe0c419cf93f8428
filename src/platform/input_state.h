#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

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

}  // namespace plat
