#pragma once

// The camera and the mappings between map cells and the 600 x 440 view.

// Places the view around cell (cx, cy): the cell in the view's 8th column and
// 6th row, unless a stop lies closer than the view's edge in some direction.
// A stop is a row or column off the map, or one whose cell in line with
// (cx, cy) holds the edge marker tile (code 3); the view's edge then stays
// just inside it, a stop right beside the cell winning over one further
// away. With stops on both sides closer than the view is wide (a small room
// beside the map's edge) the view goes past the map's edge, where the field
// repeats the edge cells. Then every member's screen position moves to its
// previous-position slot, each follower takes the place of the member ahead
// and the leader that of (cx, cy).
void CenterView(int cx, int cy);

// A cell or view coordinate from the script, held within kFarCells of the
// map: that far off, the view shows nothing but repeated edge cells either
// way, and the pixel arithmetic on the coordinate stays inside an int.
inline constexpr int kFarCells = 1 << 20;
int HoldFarCell(int v);

// The view pixel of a map cell's top-left corner.
int CellViewX(int x);
int CellViewY(int y);

// The map column and row of a view pixel, or of a pixel scroll position,
// held inside the map.
int ClampMapColumn(int x);
int ClampMapRow(int y);
int ViewPixelColumn(int view_x);
int ViewPixelRow(int view_y);

// Sheet pixel x (column * 40) and y (row * 40) of the tile under a view pixel.
int TileSheetX(int view_x, int view_y);
int TileSheetY(int view_x, int view_y);
