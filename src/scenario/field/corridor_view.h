#pragma once

// The forward view along a corridor: strips of FieldBackground from (sx, sy)
// stretched wider towards the bottom, under the sky of the tile sheet, with
// the clouds of ScenarioVars[366] drifting against the ground.

// Three strips (40, 80 and 160 rows high on the screen).
void ShowCorridorView(int sx, int sy);
// Four strips (40, 60, 80 and 100 rows high).
void ShowCorridorView4(int sx, int sy);
