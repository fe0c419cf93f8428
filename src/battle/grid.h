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

// --- area patterns ---
// A pattern's centre stands at column 14, row 10 of Battle.AreaPattern. The
// whole field's pattern (shape 27) covers 29 columns around its centre and
// the thirtieth column, 29, as well: a unit aiming it from the left edge
// reaches the grid's last column (15 cells right of it) too.
inline constexpr int kPatternCentreColumn = 14;
inline constexpr int kPatternCentreRow = 10;
inline constexpr int kWholeField = 27;

// Builds the pattern of `shape` into Battle.AreaPattern: 1..23, 27 or -1 (one
// cell). Any other shape leaves the pattern as it was.
void BuildAreaPattern(int shape);
// The weight that the pattern centred at (cx, cy) gives the grid cell
// (column, row); 0 = not covered.
int PatternWeight(int cx, int cy, int column, int row);
