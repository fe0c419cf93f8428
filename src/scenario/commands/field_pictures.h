#pragma once
#include <string>

// The tile sheet of the map, its masks, the picture behind transparent tiles,
// and the copies between the back buffer and the field's frames.

// Loads `name` as the map's tile sheet with the masks its number asks for.
void LoadTileSheet(const std::string& name);
