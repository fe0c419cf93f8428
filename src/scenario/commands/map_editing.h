#pragma once
#include <array>
#include <cstdint>

// The script's edits of the loaded map: 2 x 2 tile blocks, single tiles and
// events, map objects, the cell in front of the leader, event renumbering and
// tile rectangles. They last until the next map load.

// A 2 x 2 block of tile codes: left column top, left bottom, right top, right bottom.
using TileBlock = std::array<int, 4>;

// The gate blocks (open door for style 0, the plain wall tile for 1..6) and
// the closed blocks; false for a style without one.
bool GateBlockOfStyle(int style, TileBlock& block);
bool ClosedBlockOfStyle(int style, TileBlock& block);

// Draws the block's four sheet tiles with their top-left at view pixel (px, py);
// sets its codes at the map cells from (x, y), those off the map left alone.
void DrawTileBlock(const TileBlock& block, int px, int py);
void WriteTileBlock(const TileBlock& block, int x, int y);

// Copies the 40 x 40 sheet cell at sheet pixel (sx, sy) to view pixel (px, py).
void CopySheetCell(int sx, int sy, int px, int py);

// The same on the square of map cell (x, y), with the overlay, and what stands
// on the cell below redrawn (its sprite reaches up into this one).
void ShowSheetCellOn(int sx, int sy, int x, int y);

// The sheet cell a tile code names, at its sheet pixel.
constexpr int SheetPixelX(int code) { return code / 128 * 40; }
constexpr int SheetPixelY(int code) { return code % 128 * 40; }

// A growing red-ringed light: LayerA black, then discs of radius `first`,
// first + 4, ... up to `limit` around (cx, cy) ORed onto the screen one 80-ms
// frame each, then a 500-ms hold. The caller keeps or restores the screen.
void GrowGlow(int cx, int cy, uint32_t color, int limit, int first = 10);
