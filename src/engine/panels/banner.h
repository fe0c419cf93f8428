#pragma once
#include <string_view>

// A one-line banner in a textured window box slides in from the left over
// the screen, waits for the player, and slides out to the right, leaving the
// screen as it was.
void SlideBanner(std::string_view text);
