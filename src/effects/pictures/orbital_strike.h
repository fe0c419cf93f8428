#pragma once
#include <string_view>

// One radio line of the orbital strike typed out on LayerA, a double-byte
// character (CP932) every 80-ms frame, 17 px apart from (37, 370), each frame
// ORed over the whole screen and presented.
void TypeRadioLine(std::string_view line);
