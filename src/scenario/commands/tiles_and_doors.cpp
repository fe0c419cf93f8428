// Single tiles of the field changed and drawn, and the two-by-two door
// blocks: opened, closed, and walked through by the party.
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/input/input_poll.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/map_editing.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

using plat::Blit;

// EW and EX: with flag 0 the block is drawn at view pixel (x, y) and written
// at the map cell under it; either way the square goes to the field frame.
void DoorBlockAt(ScriptArgs& args, bool (*block_of_style)(int, TileBlock&)) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int flag = args.Strict();
  TileBlock block;
  if (flag == 0 && block_of_style(0, block)) {
    DrawTileBlock(block, x, y);
    WriteTileBlock(block, ViewPixelColumn(x), ViewPixelRow(y));
  }
  ApplyOverlay(x, y, 80, 80);
  Blit(Gfx.FieldFrame, x, y, 80, 80, Gfx.BackBuffer, x, y, plat::SRCCOPY);
}

}  // namespace

namespace cmd {

// B3 > x > y > sheetX > sheetY: a masked tile lets the field background show
// through where its mask is white.
CommandResult ChangeTile(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int sx = args.Strict();
  const int sy = args.Strict();
  const int code = sx / 40 * 128 + sy / 40;
  if (CellOnMap(x, y)) Field.MapTiles[size_t(x)][size_t(y)] = code;
  const int px = CellViewX(x);
  const int py = CellViewY(y);
  const int mask = TileMaskOf(code);
  plat::Bitmap& back = Gfx.BackBuffer;
  if (mask < 0) {
    Blit(back, px, py, 40, 40, Gfx.TileSheet, sx, sy, plat::SRCCOPY);
  } else {
    Blit(back, px, py, 40, 40, Gfx.FieldBackground, px, py, plat::SRCCOPY);
    Blit(back, px, py, 40, 40, Gfx.OverlayObjectSheet, mask / 100 * 40, mask % 100 * 40, plat::SRCAND);
    Blit(back, px, py, 40, 40, Gfx.TileSheet, sx, sy, plat::SRCPAINT);
  }
  ApplyOverlay(px, py, 40, 40);
  DrawCellOccupant(x, y + 1);
  return CommandResult::Continue;
}

// GB > x > y: the cell becomes the tile of sheet cell (8, 3).
CommandResult OpenTile(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  if (CellOnMap(x, y)) Field.MapTiles[size_t(x)][size_t(y)] = 8 * 128 + 3;
  ShowSheetCellOn(320, 120, x, y);
  return CommandResult::Continue;
}

CommandResult OpenDoorBlock(ScriptArgs& args) {  // EW > x > y > flag
  DoorBlockAt(args, GateBlockOfStyle);
  return CommandResult::Continue;
}

CommandResult ClosedDoorBlock(ScriptArgs& args) {  // EX > x > y > flag
  DoorBlockAt(args, ClosedBlockOfStyle);
  return CommandResult::Continue;
}

// EY > style: the door block above the leader opens, the party steps in, and
// the block takes the codes of the style's closed block (not drawn: the party
// stands in it now).
CommandResult EnterDoor(ScriptArgs& args) {
  const int style = args.Strict();
  const int lx = Field.MemberCellX[0];
  const int ly = Field.MemberCellY[0];
  // A door two cells wide whose left half is the leader's column or the one before.
  const int left = EventAt(lx, ly - 1) == EventAt(lx - 1, ly - 1) ? lx - 1 : lx;
  const int top = ly - 2;
  const int px = CellViewX(left);
  const int py = CellViewY(top);
  TileBlock block;
  const bool known = style >= 0 && style <= 6 && GateBlockOfStyle(style, block);
  if (known) {
    DrawTileBlock(block, px, py);
    WriteTileBlock(block, left, top);
  }
  ApplyOverlay(px, py, 80, 80);
  WaitMs(500);
  Field.MemberFacing[0] = kFaceUp;
  ClearInputState();
  StepInput up;
  up.MoveDY = -1;
  up.Up = 1;
  StepPartyInPlace(lx, ly - 1);
  WalkParty(Field.ViewX, Field.ViewY, Field.ViewX, Field.ViewY, FieldWalk.WalkStep, up);
  if (known && ClosedBlockOfStyle(style, block)) WriteTileBlock(block, left, top);
  return CommandResult::Continue;
}

}  // namespace cmd
