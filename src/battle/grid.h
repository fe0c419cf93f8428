#pragma once
#include <cstdint>

// The battle grid: one cell per 40x40 pixels of the view, and the area
// patterns that actions aim with.

inline constexpr int kGridCell = 40;
// The cells the rules use: columns 0..15, rows 0..10.
inline constexpr int kGridRuleColumns = 16;
inline constexpr int kGridRuleRows = 11;

// What a cell holds besides 0 (free).
inline constexpr int kCellBlocked = 1;
inline constexpr int kCellUnit = 100;    // + battle slot
inline constexpr int kCellFallen = 200;  // + battle slot: the body of a fallen unit

// The cell's value; 0 for a cell off the grid.
int GridCell(int column, int row);
// Sets a cell; a cell off the grid is left alone.
void SetGridCell(int column, int row, int value);
// Every cell the slot's rectangle covers (a unit larger than 40x40 covers
// several) gets the value.
void SetUnitCells(int slot, int value);
