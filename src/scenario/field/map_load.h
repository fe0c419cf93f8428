#pragma once
#include <string_view>

// The map number an L3 argument names: its 4th and 5th characters as decimal
// digits, up to the first that is not one (map 0 when the 4th is none).
int MapNumberOfArgument(std::string_view argument);

// Loads map n of the map file into the field: the tile and event layers, no
// objects, then the story patches; CurrentMapNumber := n. The view, the party
// and the screen stay as they are. When the map cannot be read the run time's
// input/output error is raised and the field keeps the previous map whole.
void LoadFieldMap(int n);
