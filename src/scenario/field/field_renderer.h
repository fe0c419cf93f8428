#pragma once

// The field renderer: the background picture behind transparent tiles, the
// tiles with their masks, the cached map objects, the party and the overlay
// layer, drawn into BackBuffer.

// The two tile codes that are never drawn from the sheet: the background
// picture shows there. Sheet cells (5, 3) and (4, 2).
inline constexpr int kBackgroundTileA = 5 * 128 + 3;
inline constexpr int kBackgroundTileB = 4 * 128 + 2;

// The whole view scrolled to map pixel (px, py): 16 x 12 cells, the objects
// lifted by SpriteLift, the party (last member first) unless HideParty, then
// the overlay; presented unless NoPresent.
void DrawField(int px, int py);
// The view with cell (x, y) at its top-left corner.
void DrawFieldAtCell(int x, int y);

// One frame of a party step while the view stands still: the cells under the
// objects and the members' previous cells are redrawn, then the members at
// their current positions. Frame 0 keeps the field without the party in
// FieldFrame for the later frames.
void DrawStepFrame(int frame, int px, int py);

// Restores the ground under a lifted 40 x 40 sprite standing on the cell
// whose top-left corner is at view pixel (x, y): the bottom SpriteLift rows
// of the cell above and the rest of the cell itself, with the overlay. What
// stands on the cells is not redrawn.
void RedrawCell(int x, int y);

// Draws what stands on map cell (x, y): a party member (the first whose cell
// it is), else the cell's map object, else a sprite a script placed there.
void DrawCellOccupant(int x, int y);

// Part of FieldBackground enlarged over the view: (ZoomX, ZoomY) of 600 / ZoomStep
// x 440 / ZoomStep, or letterboxed while LetterboxOn is 1.
void ShowZoomView();

// The mask cell of a tile code in TileMaskTable, -1 for an opaque tile and
// for every code outside the table.
int TileMaskOf(int tile);
