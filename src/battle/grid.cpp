/*
 * Keeps two tables of the battle state: the grid of occupied cells and the weights of an area
 * shape around its centre. Cells are read and written through bounds-checked calls, and
 * SetUnitCells marks a unit's whole rectangle. BuildAreaPattern turns a shape number into weights,
 * which stay in Battle.AreaPattern until the next known shape; PatternWeight then looks them up
 * for a field cell relative to the aimed one.
 */
#include "battle/grid.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "battle/state.h"

namespace {

bool OnGrid(int column, int row) {
  return column >= 0 && row >= 0 && column < kBattleGridColumns && row < kBattleGridRows;
}

// Cells lie column by column, so column 3, row 4 is at 3 * kBattleGridRows + 4.
size_t CellIndex(int column, int row) { return size_t(column) * kBattleGridRows + size_t(row); }

}  // namespace

// Off the grid this returns 0, the same as a free cell, so a caller that cares must check the
// bounds itself, as PlaceBattler does.
int GridCell(int column, int row) { return OnGrid(column, row) ? Battle.BattleGrid[CellIndex(column, row)] : 0; }

void SetGridCell(int column, int row, int value) {
  if (OnGrid(column, row)) Battle.BattleGrid[CellIndex(column, row)] = value;
}

void SetUnitCells(int slot, int value) {
  if (slot < 0 || slot >= kBattleSlotCount) return;
  const size_t s = size_t(slot);
  // A unit at x 520, y 200 and 40 by 40 pixels takes just column 13, row 5.
  const int left = Battle.SlotX[s] / kGridCell;
  const int right = (Battle.SlotX[s] + Battle.SlotW[s] - kGridCell) / kGridCell;
  const int top = Battle.SlotY[s] / kGridCell;
  const int bottom = (Battle.SlotY[s] + Battle.SlotH[s] - kGridCell) / kGridCell;
  for (int c = left; c <= right; ++c) {
    for (int r = top; r <= bottom; ++r) SetGridCell(c, r, value);
  }
}

namespace {

struct ShapeRows {
  int shape;
  std::string_view rows;  // top to bottom, '/' between rows; the 9 is the centre
};

// Shape 6 leans down: one row above its centre, two below.
constexpr ShapeRows kShapes[] = {
    {1, "080/898/080"},
    {2, "00600/07870/68986/07870/00600"},
    {3, "0004000/0056500/0578750/4689864/0578750/0056500/0004000"},
    {4, "000030000/000343000/003565300/035787530/346898643/035787530/003565300/000343000/000030000"},
    {5, "00000200000/00002320000/00023432000/00235653200/02357875320/23468986432/02357875320/00235653200/"
        "00023432000/00002320000/00000200000"},
    {6, "07870/68986/67876/06760"},
    {7, "0008000/6789876/0008000"},
    {8, "08080/70907/08080"},
    {9, "00700/00800/78987/00800/00700"},
    {10, "787/898/787"},
    {11, "000080000/567898765/000080000"},
    {12, "00500/06060/50905/06060/00500"},
    {13, "00600/07800/68986/00870/00600"},
    {14, "07870/68986/07870"},
    {15, "00007870000/34568986543/00007870000"},
    {16, "0005000/4060604/0509050/4060604/0005000"},
    {17, "0006000/0078700/5689865/0078700/0006000"},
    {18, "000060000/000787000/456898654/000787000/000060000"},
    {19, "00000400000/00000500000/00000600000/00007870000/34568986543/00007870000/00000600000/00000500000/"
         "00000400000"},
    {20, "03000500030/00406060400/30050905003/00406060400/03000500030"},
    {21, "0004000/0056500/0578750/4689864/0578750/0056500/0004000"},
    {22, "000000060000000/000005787500000/123456898654321/000005787500000/000000060000000"},
    {23, "9"},
    {-1, "9"},
};

size_t PatternIndex(int pc, int pr) { return size_t(pc) * kAreaPatternRows + size_t(pr); }

bool InPattern(int pc, int pr) { return pc >= 0 && pr >= 0 && pc < kAreaPatternColumns && pr < kAreaPatternRows; }

// Calls visit(column, row, weight) for each digit of the rows.
template <typename Visit>
void ForEachDigit(std::string_view rows, Visit visit) {
  int column = 0, row = 0;
  for (char ch : rows) {
    if (ch == '/') {
      ++row;
      column = 0;
      continue;
    }
    visit(column++, row, ch - '0');
  }
}

void LayRows(std::string_view rows) {
  int centre_column = 0, centre_row = 0;
  ForEachDigit(rows, [&](int column, int row, int weight) {
    if (weight != 9) return;
    centre_column = column;
    centre_row = row;
  });
  // The centre has to be found first, hence two passes. In shape 6 the 9 is at column 2, row 1, so
  // the first digit lands two columns left of and one row above the pattern's centre. Digits
  // outside the pattern are dropped.
  ForEachDigit(rows, [&](int column, int row, int weight) {
    const int pc = kPatternCentreColumn + column - centre_column;
    const int pr = kPatternCentreRow + row - centre_row;
    if (InPattern(pc, pr)) Battle.AreaPattern[PatternIndex(pc, pr)] = uint8_t(weight);
  });
}

}  // namespace

void BuildAreaPattern(int shape) {
  if (shape == kWholeField) {
    Battle.AreaPattern.fill(1);
    Battle.AreaPattern[PatternIndex(kPatternCentreColumn, kPatternCentreRow)] = 2;
    return;
  }
  // A number not in the list leaves the previous pattern standing, as the table is cleared only
  // after a match.
  for (const ShapeRows& known : kShapes) {
    if (known.shape != shape) continue;
    Battle.AreaPattern.fill(0);
    LayRows(known.rows);
    return;
  }
}

// With shape 1 aimed at column 5, row 6, the cell at column 6, row 6 weighs 8 and the diagonal one
// at column 6, row 7 weighs 0.
int PatternWeight(int cx, int cy, int column, int row) {
  const int pc = column - cx + kPatternCentreColumn;
  const int pr = row - cy + kPatternCentreRow;
  return InPattern(pc, pr) ? Battle.AreaPattern[PatternIndex(pc, pr)] : 0;
}
