/*
 * Loads the field's tile sheet and background, and copies whole or partial pictures between the
 * screen, the field frame and the backdrop. Picture loads go through Gfx.WorkBitmap, so each
 * result is taken out before the next load. A new tile sheet also resets the tile mask table,
 * which is then filled from fixed lists for two sheet numbers. One command writes map cell events
 * instead.
 */
#include "scenario/commands/field_pictures.h"

#include <array>
#include <cctype>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

struct MaskCell {
  int column, row;      // tile of the sheet
  int mask_column, mask_row;  // its mask in the mask picture
};

constexpr std::array<MaskCell, 11> kMask03 = {{
    {27, 6, 0, 0}, {27, 7, 0, 1}, {27, 8, 0, 2}, {28, 6, 1, 0}, {28, 7, 1, 1}, {28, 8, 1, 2},
    {29, 6, 2, 0}, {29, 7, 2, 1}, {29, 8, 2, 2}, {26, 9, 3, 0}, {26, 10, 3, 1},
}};

constexpr std::array<MaskCell, 28> kMask06 = {{
    {12, 2, 0, 0},  {13, 1, 0, 1},  {13, 2, 0, 2}, {14, 0, 1, 0}, {14, 1, 1, 1}, {14, 2, 1, 2},  {15, 0, 2, 0},
    {15, 1, 2, 1},  {15, 2, 2, 2},  {15, 3, 0, 3}, {15, 4, 0, 4}, {15, 5, 0, 5}, {16, 3, 1, 3},  {16, 4, 1, 4},
    {16, 5, 1, 5},  {17, 3, 2, 3},  {17, 4, 2, 4}, {17, 5, 2, 5}, {8, 7, 0, 6},  {9, 7, 1, 6},   {16, 0, 2, 6},
    {16, 1, 2, 7},  {16, 2, 2, 8},  {17, 0, 0, 9}, {18, 0, 1, 9}, {19, 0, 2, 9}, {11, 7, 0, 10}, {19, 1, 1, 10},
}};

template <size_t N>
void SetMasks(const std::array<MaskCell, N>& cells) {
  for (const MaskCell& c : cells) {
    // Packs the mask cell as column * 100 + row: {28, 7, 1, 1} stores 101 at [28][7], and {19, 1,
    // 1, 10} stores 110. Mask rows must stay below 100 to keep the two parts apart.
    Field.TileMaskTable[size_t(c.column)][size_t(c.row)] = c.mask_column * 100 + c.mask_row;
  }
}

// The 5th and 6th characters as a number; 0 when they are not one.
int SheetNumber(const std::string& name) {
  // The cast matters because isdigit is undefined for negative char values, which double-byte text
  // can hold.
  if (name.size() < 6 || !std::isdigit(static_cast<unsigned char>(name[4])) ||
      !std::isdigit(static_cast<unsigned char>(name[5])))
    return 0;
  return (name[4] - '0') * 10 + (name[5] - '0');
}

std::string Capitals(std::string s) {
  for (char& ch : s) {
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  }
  return s;
}

void CopyTo(plat::Bitmap& dst, const plat::Bitmap& src, int w, int h) {
  plat::Blit(dst, 0, 0, w, h, src, 0, 0, plat::SRCCOPY);
}

}  // namespace

namespace cmd {

CommandResult TileSheetCommand(ScriptArgs& args) {  // A9 > name
  LoadTileSheet(args.Text());
  return CommandResult::Continue;
}

CommandResult BlankField(ScriptArgs&) {  // AA
  plat::FillPixels(Gfx.BackBuffer, 0, 0, Gfx.BackBuffer.Width(), Gfx.BackBuffer.Height(), 0);
  CopyTo(Gfx.FieldFrame, Gfx.BackBuffer, kScreenWidth, kScreenHeight);
  Scenario.CaptionLine = 0;
  return CommandResult::Continue;
}

CommandResult FieldBackgroundPicture(ScriptArgs& args) {  // BY > name
  // Through the work bitmap, as every picture load goes; a picture that could
  // not be loaded leaves the background as it was.
  if (LoadResourceFile(args.Text() + ".Jpg", Gfx.WorkBitmap)) Gfx.FieldBackground = Gfx.WorkBitmap;
  return CommandResult::Continue;
}

CommandResult FrameToScreen(ScriptArgs&) {  // CP
  // Only the top left 600 x 400 is replaced. The overlay goes on after the copy, which would
  // otherwise wipe it.
  CopyTo(Gfx.BackBuffer, Gfx.FieldFrame, 600, 400);
  ApplyOverlay(0, 0, 600, 400);
  return CommandResult::Continue;
}

CommandResult ScreenToBackdrop(ScriptArgs&) {  // HB
  CopyTo(Gfx.FieldBackdrop, Gfx.BackBuffer, kScreenWidth, kScreenHeight);
  return CommandResult::Continue;
}

CommandResult ScreenCornerToBackdrop(ScriptArgs&) {  // GN
  CopyTo(Gfx.FieldBackdrop, Gfx.BackBuffer, 520, 400);
  return CommandResult::Continue;
}

CommandResult SetCellEvent(ScriptArgs& args) {  // E2 > x > y > value
  // All three arguments are read before the map check, so a cell off the map still uses up its
  // value.
  const int x = args.Strict();
  const int y = args.Strict();
  const int value = args.Strict();
  // Cells off the map hold no event.
  if (CellOnMap(x, y)) Field.MapEvents[size_t(x)][size_t(y)] = value;
  return CommandResult::Continue;
}

CommandResult Accepted(ScriptArgs&) { return CommandResult::Continue; }  // CM, CN

}  // namespace cmd

void LoadTileSheet(const std::string& name) {
  Field.MapPictureName = Capitals(name);
  // The sheet is taken from the work bitmap here, before a mask picture can replace it. If the
  // load fails, the old sheet stays, though the name and masks below still follow the new name.
  if (LoadPicture(name)) Gfx.TileSheet = Gfx.WorkBitmap;
  // Clears the previous sheet's masks first, since SetMasks writes only the listed tiles. Packed
  // cells are never negative, so -1 cannot be mistaken for one.
  for (auto& column : Field.TileMaskTable) column.fill(-1);
  const int number = SheetNumber(Field.MapPictureName);
  // For other numbers, or when the mask picture does not load, the table stays at -1 and
  // OverlayObjectSheet keeps its earlier picture.
  if (number == 3 && LoadPicture("Mask03")) {
    Gfx.OverlayObjectSheet = Gfx.WorkBitmap;
    SetMasks(kMask03);
  } else if (number == 6 && LoadPicture("Mask06")) {
    Gfx.OverlayObjectSheet = Gfx.WorkBitmap;
    SetMasks(kMask06);
  }
}
