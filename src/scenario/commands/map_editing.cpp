#include "scenario/commands/map_editing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

constexpr uint32_t kPureRed = plat::ColorRef(255, 0, 0);

// The block of sheet cells from (column, row): two down, two across.
constexpr TileBlock BlockFrom(int column, int row) {
  return {column * 128 + row, column * 128 + row + 1, (column + 1) * 128 + row, (column + 1) * 128 + row + 1};
}
constexpr TileBlock kOpenDoor = BlockFrom(4, 12);
constexpr TileBlock kWallBlock = {771, 771, 771, 771};  // sheet cell (6, 3) four times
constexpr std::array<TileBlock, 7> kClosedBlocks = {
    BlockFrom(4, 10), BlockFrom(0, 10), BlockFrom(17, 4), BlockFrom(12, 5),
    BlockFrom(3, 13), BlockFrom(0, 18), BlockFrom(12, 5),
};

void SetTile(int x, int y, int code) {
  if (CellOnMap(x, y)) Field.MapTiles[size_t(x)][size_t(y)] = code;
}

void SetEvent(int x, int y, int event) {
  if (CellOnMap(x, y)) Field.MapEvents[size_t(x)][size_t(y)] = event;
}

// The object leaves the object layer but keeps its slot for a later return.
// Only a cell that holds a slot has one to hide: a cell without an object, or
// with one hidden already, keeps its value.
void HideMapObject(int x, int y) {
  if (!CellOnMap(x, y)) return;
  int& slot = Field.MapSprites[size_t(x)][size_t(y)];
  if (slot >= 0) slot -= kRemovedObjectOffset;
}

void BlockCommand(ScriptArgs& args, bool (*block_of_style)(int, TileBlock&)) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int style = args.Strict();
  const int px = CellViewX(x);
  const int py = CellViewY(y);
  TileBlock block;
  if (block_of_style(style, block)) {
    DrawTileBlock(block, px, py);
    WriteTileBlock(block, x, y);
  }
  ApplyOverlay(px, py, 80, 80);
  DrawCellOccupant(x, y + 2);
  DrawCellOccupant(x + 1, y + 2);
}

// M3, M9, N2, QF: the cell in front of the leader becomes the walkable sheet
// cell (sx, sy) without its event.
void ClearCellInFront(int sx, int sy, bool glow, bool hide_object) {
  const MapCell cell = CellInFrontOfLeader();
  const int px = CellViewX(cell.x);
  const int py = CellViewY(cell.y);
  if (glow) {
    plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
    GrowGlow(px + 20, py + 20, kPureRed, 40);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
  }
  CopySheetCell(sx, sy, px, py);
  DrawCellOccupant(cell.x, cell.y + 1);
  SetTile(cell.x, cell.y, sx / 40 * 128 + sy / 40);
  SetEvent(cell.x, cell.y, 0);
  if (hide_object) HideMapObject(cell.x, cell.y);
  ApplyOverlay(px, py, 40, 40);
}

}  // namespace

bool GateBlockOfStyle(int style, TileBlock& block) {
  if (style == 0) block = kOpenDoor;
  else if (style >= 1 && style <= 6) block = kWallBlock;
  else return false;
  return true;
}

bool ClosedBlockOfStyle(int style, TileBlock& block) {
  if (style < 0 || style >= int(kClosedBlocks.size())) return false;
  block = kClosedBlocks[size_t(style)];
  return true;
}

void DrawTileBlock(const TileBlock& block, int px, int py) {
  CopySheetCell(SheetPixelX(block[0]), SheetPixelY(block[0]), px, py);
  CopySheetCell(SheetPixelX(block[1]), SheetPixelY(block[1]), px, py + 40);
  CopySheetCell(SheetPixelX(block[2]), SheetPixelY(block[2]), px + 40, py);
  CopySheetCell(SheetPixelX(block[3]), SheetPixelY(block[3]), px + 40, py + 40);
}

void WriteTileBlock(const TileBlock& block, int x, int y) {
  SetTile(x, y, block[0]);
  SetTile(x, y + 1, block[1]);
  SetTile(x + 1, y, block[2]);
  SetTile(x + 1, y + 1, block[3]);
}

void ShowSheetCellOn(int sx, int sy, int x, int y) {
  const int px = CellViewX(x);
  const int py = CellViewY(y);
  CopySheetCell(sx, sy, px, py);
  ApplyOverlay(px, py, 40, 40);
  DrawCellOccupant(x, y + 1);
}

void CopySheetCell(int sx, int sy, int px, int py) {
  plat::Blit(Gfx.BackBuffer, px, py, 40, 40, Gfx.TileSheet, sx, sy, plat::SRCCOPY);
}

void GrowGlow(int cx, int cy, uint32_t color, int limit, int first) {
  Gfx.LayerA.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  ResetFrameClock();
  for (int r = first; r <= limit; r += 4) {
    FillEllipse(Gfx.LayerA, cx, cy, r, color, 1);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
  }
  WaitMs(500);
}

namespace cmd {

CommandResult GateBlock(ScriptArgs& args) {  // LA > x > y > style
  BlockCommand(args, GateBlockOfStyle);
  return CommandResult::Continue;
}

CommandResult ClosedBlock(ScriptArgs& args) {  // LB > x > y > style
  BlockCommand(args, ClosedBlockOfStyle);
  return CommandResult::Continue;
}

CommandResult PlaceMapObject(ScriptArgs& args) {  // LD > name > x > y > look > event
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const std::string look = args.Text();
  const int event = args.Strict();
  if (!CellOnMap(x, y)) return CommandResult::Continue;
  SetEvent(x, y, event);
  const int kind = static_cast<unsigned char>(look[0]) - 65;
  CacheMapObject(name, x, y, kind, std::string_view(look).substr(1));
  return CommandResult::Continue;
}

CommandResult RemoveMapObject(ScriptArgs& args) {  // LE > x > y
  const int x = args.Strict();
  const int y = args.Strict();
  SetEvent(x, y, 0);
  HideMapObject(x, y);
  return CommandResult::Continue;
}

CommandResult SetCellTile(ScriptArgs& args) {  // LG > x > y > sheetX > sheetY > event
  const int x = args.Strict();
  const int y = args.Strict();
  const int sx = args.Strict();
  const int sy = args.Strict();
  const int event = args.Strict();
  SetTile(x, y, sx / 40 * 128 + sy / 40);
  SetEvent(x, y, event);
  return CommandResult::Continue;
}

CommandResult OpenCellTile(ScriptArgs& args) {  // LN > x > y
  const int x = args.Strict();
  const int y = args.Strict();
  SetTile(x, y, 7 * 128 + 3);
  ShowSheetCellOn(280, 120, x, y);
  return CommandResult::Continue;
}

CommandResult ClearInFrontWithGlow(ScriptArgs&) {  // M3
  ClearCellInFront(0, 0, true, false);
  return CommandResult::Continue;
}

CommandResult ClearInFront(ScriptArgs&) {  // M9
  ClearCellInFront(0, 0, false, false);
  return CommandResult::Continue;
}

CommandResult ClearInFrontOfKind(ScriptArgs& args) {  // N2 > kind
  const int kind = args.Strict();
  int sx = 0;
  int sy = 0;
  if (kind == 0) sx = 920, sy = 80;
  else if (kind == 1) sx = 1000;
  else if (kind == 2) sx = 1040;
  ClearCellInFront(sx, sy, true, true);
  return CommandResult::Continue;
}

CommandResult ClearInFrontToFloor(ScriptArgs&) {  // QF
  ClearCellInFront(400, 0, false, false);
  return CommandResult::Continue;
}

// M5 > kind: a tile picture on the cell in front; the map keeps its own tile,
// so the next full redraw shows that again.
CommandResult TilePictureInFront(ScriptArgs& args) {
  const int kind = args.Strict();
  const MapCell cell = CellInFrontOfLeader();
  if (kind == 1) {
    WaitMs(500);
    ShowSheetCellOn(280, 120, cell.x, cell.y);
  } else if (kind == 0 || kind == 2) {
    ShowSheetCellOn(kind == 0 ? 320 : 600, kind == 0 ? 120 : 440, cell.x, cell.y);
    PresentBackBuffer();
    WaitMs(700);
  }
  return CommandResult::Continue;
}

// MW > x > y > width > height > sourceX > sourceY: in increasing order, so an
// overlapping source to the left or above reads what the copy already wrote.
CommandResult CopyTileRect(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int width = args.Strict();
  const int height = args.Strict();
  const int sx = args.Strict();
  const int sy = args.Strict();
  // Only the pairs inside the layer take part: the loop runs over them alone,
  // however large the rectangle the script names.
  const int i_end = int(std::min<long long>({width, kMapColumns - x, kMapColumns - sx}));
  const int j_end = int(std::min<long long>({height, kMapRows - y, kMapRows - sy}));
  for (int i = std::max({0, -x, -sx}); i < i_end; ++i) {
    for (int j = std::max({0, -y, -sy}); j < j_end; ++j) {
      Field.MapTiles[size_t(x + i)][size_t(y + j)] = Field.MapTiles[size_t(sx + i)][size_t(sy + j)];
    }
  }
  return CommandResult::Continue;
}

CommandResult RenumberEvents(ScriptArgs& args) {  // N3 > old > new
  const int from = args.Strict();
  const int to = args.Strict();
  for (auto& column : Field.MapEvents) {
    for (int& event : column) {
      if (event == from) event = to;
    }
  }
  return CommandResult::Continue;
}

}  // namespace cmd
