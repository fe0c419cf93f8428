#pragma once

// The areas of the world map: name, dot, the record that runs on arrival and the
// neighbours, some of which open only once their place has been visited.

inline constexpr int kAreaCount = 9;

// Fills Game.CurrentArea for area 1..9, with the links up, down, left and right
// (0 none) that are open now. Any other number only clears the links.
void LoadArea(int area);
