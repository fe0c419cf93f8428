/*
 * Composes the field in BackBuffer layer by layer: background, tiles, objects, party, overlay.
 * DrawField paints the whole view from a pixel scroll, while DrawStepFrame and RedrawCell repair
 * just the squares that sprites stood on, looking tiles up through the camera's current view. A
 * step must begin with frame 0, because later frames start from the picture it leaves in
 * FieldFrame. Sprites are raised by Field.SpriteLift, so each can cover part of the cell above its
 * own.
 */
#include "scenario/field/field_renderer.h"

#include <algorithm>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

namespace {

using plat::Blit;

bool ShowsBackground(int tile) { return tile == kBackgroundTileA || tile == kBackgroundTileB; }

// Rows [first_row, first_row + rows) of a tile at view pixel (x, y). With
// `restore`, the background goes under it first, so the strip comes out as a
// full redraw would leave it.
void DrawTileRows(int tile, int x, int y, int first_row, int rows, bool restore) {
  plat::Bitmap& back = Gfx.BackBuffer;
  if (restore) Blit(back, x, y, kCellSize, rows, Gfx.FieldBackground, x, y, plat::SRCCOPY);
  if (ShowsBackground(tile)) return;
  const int sx = tile / 128 * kCellSize;
  const int sy = tile % 128 * kCellSize + first_row;
  const int mask = TileMaskOf(tile);
  if (mask < 0) {
    Blit(back, x, y, kCellSize, rows, Gfx.TileSheet, sx, sy, plat::SRCCOPY);
    return;
  }
  // A mask code packs column and row in decimal: 203 is column 2, row 3, read at x 80, y 120. The
  // AND keeps the ground where the mask is white and blackens the rest, which the OR then fills.
  Blit(back, x, y, kCellSize, rows, Gfx.OverlayObjectSheet, mask / 100 * kCellSize,
       mask % 100 * kCellSize + first_row, plat::SRCAND);
  Blit(back, x, y, kCellSize, rows, Gfx.TileSheet, sx, sy, plat::SRCPAINT);
}

void PresentUnlessComposing() {
  if (Session.NoPresent != 1) PresentBackBuffer();
}

// Calls draw(cell x, cell y, view x, view y) for every cell the view shows at
// map pixel scroll (px, py); cells past the map's edges repeat the edge cells.
template <typename Draw>
void ForEachVisibleCell(int px, int py, Draw draw) {
  // One column and row more than fit, since a scroll between cells shows part of a cell at both
  // edges: at px 50, cell 1 starts at view x -10 and the last column at 590.
  for (int i = 0; i <= kViewColumns; ++i) {
    for (int j = 0; j <= kViewRows; ++j) {
      draw(ClampMapColumn(px / kCellSize + i), ClampMapRow(py / kCellSize + j), kCellSize * i - px % kCellSize,
           kCellSize * j - py % kCellSize);
    }
  }
}

void DrawPartyAtScreenPositions() {
  // From the last member down, so that the leader ends up on top where sprites overlap.
  for (int m = LastFieldMember(); m >= 0; --m) {
    const int x = Field.MemberScreenX[size_t(m)];
    const int y = Field.MemberScreenY[size_t(m)] - Field.SpriteLift;
    DrawMemberSprite(m, Field.MemberFacing[size_t(m)], WalkFrameRow(), x, y);
  }
}

}  // namespace

int TileMaskOf(int tile) {
  const int column = tile / 128;
  const int row = tile % 128;
  // A negative code gives a negative column or row here and so counts as opaque.
  if (column < 0 || column >= kTileMaskColumns || row < 0 || row >= kTileMaskRows) return -1;
  return std::max(-1, Field.TileMaskTable[size_t(column)][size_t(row)]);
}

void DrawField(int px, int py) {
  Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldBackground, 0, 0, plat::SRCCOPY);
  ForEachVisibleCell(px, py, [](int cx, int cy, int vx, int vy) {
    DrawTileRows(TileAt(cx, cy), vx, vy, 0, kCellSize, false);
    // Each column is drawn downwards, so the tile that a lifted object reaches up into is already
    // there and cannot cover it.
    DrawObjectSlot(SpriteSlotAt(cx, cy), vx, vy - Field.SpriteLift);
  });
  if (Field.HideParty != 1) DrawPartyAtScreenPositions();
  ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  PresentUnlessComposing();
}

void DrawFieldAtCell(int x, int y) { DrawField(kCellSize * x, kCellSize * y); }

void DrawStepFrame(int frame, int px, int py) {
  // px and py must match the camera's view, because RedrawCell looks the tiles up through
  // Field.ViewX and Field.ViewY.
  ForEachVisibleCell(px, py, [](int cx, int cy, int vx, int vy) {
    const int slot = SpriteSlotAt(cx, cy);
    if (slot < 0) return;
    RedrawCell(vx, vy);
    DrawObjectSlot(slot, vx, vy - Field.SpriteLift);
    ApplyOverlay(vx, vy - Field.SpriteLift, kCellSize, kCellSize);
  });
  if (Field.HideParty != 1) {
    const int last = LastFieldMember();
    for (int m = 0; m <= last; ++m) RedrawCell(Field.PrevScreenX[size_t(m)], Field.PrevScreenY[size_t(m)]);
    // Frame 0 keeps the field without the party; later frames start again from it.
    plat::Bitmap& keep = frame == 0 ? Gfx.FieldFrame : Gfx.PanelUnderlay;
    Blit(keep, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
    // On frame 0 this puts back the same picture; later it wipes the party drawn by the frame
    // before.
    Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
    DrawPartyAtScreenPositions();
    for (int m = last; m >= 0; --m) {
      ApplyOverlay(Field.MemberScreenX[size_t(m)], Field.MemberScreenY[size_t(m)] - Field.SpriteLift, kCellSize,
                   kCellSize);
    }
  }
  PresentUnlessComposing();
}

void RedrawCell(int x, int y) {
  const int lift = Field.SpriteLift;
  if (x < 0 || x >= kScreenWidth) return;
  // The lifted top of a sprite whose cell lies just below the view, at y 440, still shows, so this
  // strip is drawn for y up to 479.
  if (y >= -kCellSize && y < 480) {
    const int above = TileAt(ViewPixelColumn(x), ViewPixelRow(y - kCellSize));
    // With a lift of 10, rows 30 to 39 of the upper tile land at y - 10 and the first 30 rows of
    // the cell's own tile follow at y, together the sprite's 40 rows.
    DrawTileRows(above, x, y - lift, kCellSize - lift, lift, true);
    ApplyOverlay(x, y - lift, kCellSize, lift);
  }
  if (y >= 0 && y < kScreenHeight) {
    DrawTileRows(TileAt(ViewPixelColumn(x), ViewPixelRow(y)), x, y, 0, kCellSize - lift, true);
    ApplyOverlay(x, y, kCellSize, kCellSize - lift);
  }
}

void DrawCellOccupant(int x, int y) {
  if (!CellOnMap(x, y)) return;
  const int px = CellViewX(x);
  const int py = CellViewY(y) - Field.SpriteLift;
  if (Field.HideParty != 1) {
    for (int m = 0; m <= LastFieldMember(); ++m) {
      if (Field.MemberCellX[size_t(m)] != x || Field.MemberCellY[size_t(m)] != y) continue;
      DrawMemberSprite(m, Field.MemberFacing[size_t(m)], kStandingFrameRow, px, py);
      ApplyOverlay(px, py, kCellSize, kCellSize);
      return;
    }
  }
  const int slot = Field.MapSprites[size_t(x)][size_t(y)];
  if (slot != -1) {
    // A removed object keeps its cell; nothing shows there.
    DrawObjectSlot(slot, px, py);
    ApplyOverlay(px, py, kCellSize, kCellSize);
    return;
  }
  if (DrawPlacedSprite(Scenario.EventCellTags[size_t(x)][size_t(y)], px, py)) {
    ApplyOverlay(px, py, kCellSize, kCellSize);
  }
}

void ShowZoomView() {
  plat::Bitmap& back = Gfx.BackBuffer;
  if (Field.LetterboxOn == 1) {
    // Screen rows 40 to 321 show 141 source rows doubled; the 40 rows skipped at the top are 20
    // source rows, hence ZoomY + 20.
    plat::StretchBlit(back, 0, 40, 600, 282, Gfx.FieldBackground, Field.ZoomX, Field.ZoomY + 20, 300, 141,
                      plat::SRCCOPY);
    ApplyOverlay(0, 0, 600, 400);
    // The letterbox mask's soft edges.
    Blit(back, 0, 40, 600, 32, Gfx.LayerA, 0, 40, plat::SRCAND);
    Blit(back, 0, 290, 600, 32, Gfx.LayerA, 0, 290, plat::SRCAND);
    PresentBackBuffer();
    return;
  }
  const int step = std::max(1, Field.ZoomStep);  // a step of 0 would divide by zero
  // The divisions drop the remainder: a step of 3 takes 200 x 146 pixels and stretches them to 600
  // x 440.
  plat::StretchBlit(back, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldBackground, Field.ZoomX, Field.ZoomY,
                    kScreenWidth / step, kScreenHeight / step, plat::SRCCOPY);
  ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  PresentUnlessComposing();
}
