/*
 * Works out which part of the map the view shows and converts between cells, view pixels and tile
 * sheet pixels. CenterView finds the shifts that keep stops out of view, stores the result in
 * Field.ViewX and Field.ViewY, then places the party. The view conversions read those two fields,
 * so their results hold only until the view moves.
 */
#include "scenario/field/camera.h"

#include <algorithm>

#include "data/state.h"
#include "scenario/field/field_state.h"

namespace {

bool RowStops(int cx, int row) { return !CellOnMap(cx, row) || TileAt(cx, row) == kEdgeTile; }
bool ColumnStops(int column, int cy) { return !CellOnMap(column, cy) || TileAt(column, cy) == kEdgeTile; }

// How far the view moves off the centred place: the first stop above, then the
// stops below, the first look below always made.
int VerticalShift(int cx, int cy) {
  int shift = 0;
  for (int i = 1; i <= 5; ++i) {
    if (RowStops(cx, cy - i)) {
      // A stop 2 rows up gives 4, so CenterView's top row becomes cy - 5 + 4 = cy - 1, the first
      // row inside the stop.
      shift = 6 - i;
      break;
    }
  }
  for (int j = 1; j <= 5; ++j) {
    // j - 6 is never 0, so the loop ends at the first stop below, or after j = 1 when a stop above
    // has already set the shift.
    if (RowStops(cx, cy + j)) shift = j - 6;
    if (shift != 0) break;
  }
  return shift;
}

int HorizontalShift(int cx, int cy) {
  int shift = 0;
  for (int k = 1; k <= 7; ++k) {
    if (ColumnStops(cx + k, cy)) {
      shift = k - 8;
      break;
    }
  }
  for (int l = 1; l <= 7; ++l) {
    if (ColumnStops(cx - l, cy)) shift = 8 - l;
    if (shift != 0) break;
  }
  return shift;
}

void PlaceParty(int cx, int cy) {
  Field.PrevScreenX = Field.MemberScreenX;
  Field.PrevScreenY = Field.MemberScreenY;
  const int last = std::clamp<int>(Game.PartyLast, 0, kFieldMembers - 1);
  for (int i = last; i >= 1; --i) {
    Field.MemberScreenX[size_t(i)] = CellViewX(Field.MemberCellX[size_t(i - 1)]);
    Field.MemberScreenY[size_t(i)] = CellViewY(Field.MemberCellY[size_t(i - 1)]);
  }
  Field.MemberScreenX[0] = CellViewX(cx);
  Field.MemberScreenY[0] = CellViewY(cy);
}

}  // namespace

void CenterView(int cx, int cy) {
  Field.ViewX = cx - 7 + HorizontalShift(cx, cy);
  Field.ViewY = cy - 5 + VerticalShift(cx, cy);
  // Must come last: PlaceParty turns cells into pixels through the view stored just above.
  PlaceParty(cx, cy);
}

int CellViewX(int x) { return (x - Field.ViewX) * kCellSize; }
int CellViewY(int y) { return (y - Field.ViewY) * kCellSize; }

int HoldFarCell(int v) { return std::clamp(v, -kFarCells, kFarCells); }

int ClampMapColumn(int x) { return std::clamp(x, 0, kMapColumns - 1); }
int ClampMapRow(int y) { return std::clamp(y, 0, kMapRows - 1); }
int ViewPixelColumn(int view_x) { return ClampMapColumn(Field.ViewX + view_x / kCellSize); }
int ViewPixelRow(int view_y) { return ClampMapRow(Field.ViewY + view_y / kCellSize); }

int TileSheetX(int view_x, int view_y) {
  // Code 643 is 5 * 128 + 3: column 5, so sheet x 200, while TileSheetY gives 3 * 40 = 120.
  return TileAt(ViewPixelColumn(view_x), ViewPixelRow(view_y)) / 128 * kCellSize;
}
int TileSheetY(int view_x, int view_y) {
  return TileAt(ViewPixelColumn(view_x), ViewPixelRow(view_y)) % 128 * kCellSize;
}
