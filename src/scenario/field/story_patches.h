#pragma once
#include <span>

// Tile changes the story keeps on its maps: a map is never saved, so a door
// that the story opened or sealed comes back from its flag in ScenarioVars
// every time the map loads.
struct StoryPatch {
  int map;
  int flag;  // slot of ScenarioVars; the patch applies when it holds exactly 1
  int x, y;
  int tile;  // the cell's new tile code; the event of the cell below is cleared
};

std::span<const StoryPatch> StoryPatches();

// Applies, in table order, every patch of the current map whose flag is 1.
void ApplyStoryPatches();
