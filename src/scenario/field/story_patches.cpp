/*
 * Puts the story's lasting tile changes back onto the current map. ApplyStoryPatches walks a
 * constant table and writes straight into Field.MapTiles and Field.MapEvents, so the map's own
 * data must already be loaded, or loading it would overwrite the patches.
 */
#include "scenario/field/story_patches.h"

#include "data/state.h"
#include "scenario/field/field_state.h"

namespace {

// Sheet column 13 row 4, column 11 row 4, column 13 row 3, column 6 row 11:
// all rows that block walking.
constexpr int kSealed = 1668;
// The column is the code divided by 128, the row the remainder: 1412 = 11 * 128 + 4. TileWalkable
// accepts rows up to 2, so row 4 blocks.
constexpr int kBarred = 1412;
constexpr int kClosed = 1667;
constexpr int kFallen = 779;

// Rows need x and y + 1 inside the map arrays, as neither is checked when applied.
constexpr StoryPatch kStoryPatches[] = {
    {4, 378, 7, 44, kSealed},   {4, 379, 54, 28, kSealed},  {5, 386, 45, 33, kSealed},
    {5, 387, 40, 7, kSealed},   {9, 404, 41, 3, kBarred},   {9, 405, 67, 27, kSealed},
    {12, 427, 61, 13, kBarred}, {14, 434, 15, 52, kSealed}, {14, 435, 3, 13, kSealed},
    {15, 440, 4, 20, kSealed},  {18, 110, 59, 32, kSealed}, {19, 452, 3, 12, kSealed},
    {19, 454, 42, 26, kSealed}, {23, 465, 48, 45, kBarred}, {23, 466, 46, 7, kBarred},
    {24, 471, 5, 36, kSealed},  {25, 479, 20, 3, kSealed},  {25, 480, 28, 16, kSealed},
    {26, 483, 16, 23, kSealed}, {26, 484, 39, 32, kSealed}, {7, 502, 62, 52, kSealed},
    {27, 503, 30, 36, kClosed}, {28, 508, 62, 52, kClosed}, {28, 513, 35, 34, kClosed},
    {28, 521, 41, 16, kClosed}, {31, 534, 46, 51, kClosed}, {36, 563, 13, 30, kFallen},
    {39, 574, 51, 33, kSealed}, {34, 590, 62, 3, kClosed},  {36, 591, 64, 6, kBarred},
    {36, 593, 45, 13, kBarred},
};

}  // namespace

std::span<const StoryPatch> StoryPatches() { return kStoryPatches; }

void ApplyStoryPatches() {
  for (const StoryPatch& patch : kStoryPatches) {
    if (patch.map != Field.CurrentMapNumber || Game.ScenarioVars[size_t(patch.flag)] != 1) continue;
    Field.MapTiles[size_t(patch.x)][size_t(patch.y)] = patch.tile;
    // The event that opened the way sits on the cell below the patched tile.
    Field.MapEvents[size_t(patch.x)][size_t(patch.y + 1)] = 0;
  }
}
