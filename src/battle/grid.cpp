#include "battle/grid.h"

#include <cstddef>

#include "battle/state.h"

namespace {

bool OnGrid(int column, int row) {
  return column >= 0 && row >= 0 && column < kBattleGridColumns && row < kBattleGridRows;
}

size_t CellIndex(int column, int row) { return size_t(column) * kBattleGridRows + size_t(row); }

}  // namespace

int GridCell(int column, int row) { return OnGrid(column, row) ? Battle.BattleGrid[CellIndex(column, row)] : 0; }

void SetGridCell(int column, int row, int value) {
  if (OnGrid(column, row)) Battle.BattleGrid[CellIndex(column, row)] = value;
}

void SetUnitCells(int slot, int value) {
  if (slot < 0 || slot >= kBattleSlotCount) return;
  const size_t s = size_t(slot);
  const int left = Battle.SlotX[s] / kGridCell;
  const int right = (Battle.SlotX[s] + Battle.SlotW[s] - kGridCell) / kGridCell;
  const int top = Battle.SlotY[s] / kGridCell;
  const int bottom = (Battle.SlotY[s] + Battle.SlotH[s] - kGridCell) / kGridCell;
  for (int c = left; c <= right; ++c) {
    for (int r = top; r <= bottom; ++r) SetGridCell(c, r, value);
  }
}
