/*
 * Draws caption plates and keeps their text in Battle.CaptionGrid, so that a wiped screen can be
 * given its plates back. ShowCaption draws at the caller's pixel position but stores by grid
 * place, so a redraw moves an off-grid plate to its place's corner. StatusStrip doubles as the
 * store for the top of the screen.
 */
#include "battle/screen/captions.h"

#include <string>

#include "battle/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "platform/raster.h"

namespace {

constexpr int kGridLeft = 10;
constexpr int kGridTop = 10;
constexpr int kColumnPitch = 200;
constexpr int kRowPitch = 30;
constexpr int kPlateWidth = 200;
constexpr int kPlateHeight = 29;

void DrawPlate(int x, int y, std::string_view text) {
  DrawTexturedWindow(x, y, kPlateWidth, kPlateHeight, 0);
  DrawOutlinedText(x + 9, y + 6, text);
}

// The grid place of a plate at (x, y), the division truncating as the
// battle's own plates expect; null off the grid.
std::string* PlaceOf(int x, int y) {
  // At (10, 40) this gives column 0 and row 1. Truncation goes toward zero, so x = 0 still falls
  // in column 0.
  const int column = (x - kGridLeft) / kColumnPitch;
  const int row = (y - kGridTop) / kRowPitch;
  if (column < 0 || row < 0 || column >= kCaptionColumns || row >= kCaptionRows) return nullptr;
  return &Battle.CaptionGrid[size_t(row)][size_t(column)];
}

}  // namespace

void ShowCaption(int x, int y, std::string_view text) {
  DrawPlate(x, y, text);
  if (std::string* place = PlaceOf(x, y)) *place = std::string(text);
  Battle.PopupText.clear();
}

void ClearCaptionGrid() {
  for (auto& row : Battle.CaptionGrid) row.fill({});
}

void RedrawCaptionGrid() {
  for (int row = 0; row < kCaptionRows; ++row) {
    for (int column = 0; column < kCaptionColumns; ++column) {
      const std::string& text = Battle.CaptionGrid[size_t(row)][size_t(column)];
      if (!text.empty()) DrawPlate(kGridLeft + kColumnPitch * column, kGridTop + kRowPitch * row, text);
    }
  }
  PresentBackBuffer();
}

void SaveTopBand() { plat::Blit(Gfx.StatusStrip, 0, 0, kScreenWidth, 200, Gfx.BackBuffer, 0, 0, plat::SRCCOPY); }

// Needs an earlier SaveTopBand. The 120 rows cover the plates of the first three grid rows, the
// last of which ends at y 98.
void RestoreTopBand() { plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, 120, Gfx.StatusStrip, 0, 0, plat::SRCCOPY); }
