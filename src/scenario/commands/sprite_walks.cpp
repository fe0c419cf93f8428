// Script sprites walked over the field by cells: one character that keeps
// its cell's tag up to date (L7), or a group stepping side by side (LT).
#include <optional>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/sprite_drawing.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

using plat::Blit;
using sprites::WalkReader;

constexpr int kSheetSize = 4 * kCellSize;  // one character's sheet: 160 x 160

struct ViewPlace {
  int x = 0;
  int y = 0;
};

int Lifted(int y) { return y - Field.SpriteLift; }

void CopyWholeView(plat::Bitmap& target, const plat::Bitmap& source) {
  Blit(target, 0, 0, kScreenWidth, kScreenHeight, source, 0, 0, plat::SRCCOPY);
}

void CopyLiftedCell(plat::Bitmap& target, const plat::Bitmap& source, const ViewPlace& at) {
  Blit(target, at.x, Lifted(at.y), kCellSize, kCellSize, source, at.x, Lifted(at.y), plat::SRCCOPY);
}

// A frame of `sheet` lifted above the cell at `at`, with the overlay.
void DrawLiftedFrame(const plat::Bitmap& sheet, int sx, int sy, const ViewPlace& at) {
  sprites::DrawMaskedFrame(sheet, sx, sy, sprites::kSheetMaskOffset, at.x, Lifted(at.y));
  sprites::OverlayCell(at.x, Lifted(at.y));
}

void DrawLiftedSheetFrame(int facing, int row, const ViewPlace& at) {
  DrawLiftedFrame(Gfx.WorkBitmap, kCellSize * facing, row, at);
}

void SetTagAt(const ViewPlace& at, const std::string& tag) {
  sprites::SetCellTag(sprites::CellOfViewX(at.x), sprites::CellOfViewY(at.y), tag);
}

// Two digits of a cell, strictly.
int ReadCellField(WalkReader& reader) { return StrictNumber(reader.Field(2)); }

std::string LetterText(char letter) { return letter ? std::string(1, letter) : std::string(); }

// The one character of L7.
struct CellWalk {
  std::string code;
  ViewPlace at;
  bool turn_only = false;
};

void PlaceOnCell(CellWalk& walk, WalkReader& reader) {
  const int column = ReadCellField(reader);
  reader.Skip();
  const int row = ReadCellField(reader);
  const char letter = reader.Next();
  walk.at = {CellViewX(column), CellViewY(row)};
  RedrawCell(walk.at.x, walk.at.y);
  // The object picture takes the sheet's place in WorkBitmap: the later
  // letters of the walk draw from it.
  if (letter == 'F') {
    sprites::DrawMaskedObjectPicture(walk.code, walk.at.x, Lifted(walk.at.y));
    sprites::OverlayCell(walk.at.x, Lifted(walk.at.y));
    return;
  }
  const int facing = sprites::FacingOfLetter(letter);
  if (facing >= 0) Scenario.WalkFacing = facing;
  sprites::SetCellTag(column, row, walk.code + LetterText(letter));
  DrawLiftedSheetFrame(Scenario.WalkFacing, kStandingFrameRow, walk.at);
}

void StepCellWalk(CellWalk& walk, const sprites::Step& step, char letter) {
  ResetFrameClock();
  Scenario.WalkFacing = step.facing;
  const std::string tag = walk.code + LetterText(letter);
  if (walk.turn_only) {
    SetTagAt(walk.at, tag);
    RedrawCell(walk.at.x, walk.at.y);
    DrawLiftedSheetFrame(Scenario.WalkFacing, kStandingFrameRow, walk.at);
    sprites::PresentHalfStep();
    return;
  }
  SetTagAt(walk.at, sprites::kNoTag);
  SetTagAt({walk.at.x + 2 * step.dx, walk.at.y + 2 * step.dy}, tag);
  for (const int row : {kWalkingFrameRow, kStandingFrameRow}) {
    Scenario.WalkStepX = walk.at.x + step.dx;
    Scenario.WalkStepY = walk.at.y + step.dy;
    if (row == kWalkingFrameRow) {
      RedrawCell(walk.at.x, walk.at.y);
      CopyWholeView(Gfx.SceneSave, Gfx.BackBuffer);
    }
    walk.at = {Scenario.WalkStepX, Scenario.WalkStepY};
    DrawLiftedSheetFrame(sprites::FrameFacing(), row, walk.at);
    sprites::PresentHalfStep();
    if (row == kWalkingFrameRow) CopyWholeView(Gfx.BackBuffer, Gfx.SceneSave);
  }
}

void CellWalkLetter(CellWalk& walk, WalkReader& reader, char letter) {
  if (const std::optional<sprites::Step> step = sprites::StepOfLetter(letter)) {
    StepCellWalk(walk, *step, letter);
    return;
  }
  switch (letter) {
    case 'E':
      RedrawCell(walk.at.x, walk.at.y);
      SetTagAt(walk.at, sprites::kNoTag);
      break;
    case 'F':
      RedrawCell(walk.at.x, walk.at.y);
      if (sprites::LoadTintedObjectPicture(walk.code)) {
        DrawTransparent(Gfx.BackBuffer, walk.at.x, Lifted(walk.at.y), kCellSize, kCellSize, Gfx.WorkBitmap, 0, 0);
      }
      sprites::OverlayCell(walk.at.x, Lifted(walk.at.y));
      break;
    case 'L': sprites::ToggleFixedFacing(); break;
    case 'R': walk.turn_only = !walk.turn_only; break;
    case 'W': sprites::ReadWaitFrames(reader); break;
    case 'X': PlaceOnCell(walk, reader); break;
    default: break;
  }
}

// The group of LT: each sprite's place, its sheet at y = 160 k of LayerSheet.
using Group = std::vector<ViewPlace>;

// Sprite k's sheet into LayerSheet; an empty sheet (a code without a
// picture) draws nothing: black frames over white masks.
void StackSheet(int k, const std::string& code) {
  plat::Bitmap& stack = Gfx.LayerSheet;
  const int top = kSheetSize * k;
  if (BuildCharacterSheet(code)) {
    Blit(stack, 0, top, kSheetSize, kSheetSize, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
    return;
  }
  plat::FillPixels(stack, 0, top, kSheetSize, sprites::kSheetMaskOffset, 0);
  plat::FillPixels(stack, 0, top + sprites::kSheetMaskOffset, kSheetSize, sprites::kSheetMaskOffset,
                   plat::kWhitePixel);
}

// A definition: code, column, row and facing letter; the sprite stands
// there, tagged, facing WalkFacing.
void DefineGroupSprite(Group& group, WalkReader& reader) {
  const int k = int(group.size());
  const std::string code = reader.Field(3);
  StackSheet(k, code);
  reader.Skip();
  const int column = ReadCellField(reader);
  reader.Skip();
  const int row = ReadCellField(reader);
  const char letter = reader.Next();
  const ViewPlace at{CellViewX(column), CellViewY(row)};
  group.push_back(at);
  const int facing = sprites::FacingOfLetter(letter);
  if (facing >= 0) Scenario.WalkFacing = facing;
  sprites::SetCellTag(column, row, code + LetterText(letter));
  RedrawCell(at.x, at.y);
  DrawLiftedFrame(Gfx.LayerSheet, kCellSize * Scenario.WalkFacing, kSheetSize * k, at);
  Gfx.LayerSheet.Resize(kSheetSize, Gfx.LayerSheet.Height() + kSheetSize);
}

// Another definition follows while the next character lies below "A"; the
// command's terminator ends the list (and the command) instead.
bool DefinitionFollows(const WalkReader& reader) {
  return !reader.AtEnd() && uint8_t(reader.Peek()) < uint8_t('A');
}

// The whole group steps one cell; the ground each sprite leaves is kept in
// SceneSave so the walking frames can be taken away again.
void StepGroup(Group& group, const sprites::Step& step) {
  ResetFrameClock();
  Scenario.WalkFacing = step.facing;
  CopyWholeView(Gfx.SceneSave, Gfx.BackBuffer);
  for (const int row : {kWalkingFrameRow, kStandingFrameRow}) {
    for (size_t k = 0; k < group.size(); ++k) {
      ViewPlace& at = group[k];
      if (row == kWalkingFrameRow) {
        RedrawCell(at.x, at.y);
        CopyLiftedCell(Gfx.SceneSave, Gfx.BackBuffer, at);
      }
      at = {at.x + step.dx, at.y + step.dy};
      DrawLiftedFrame(Gfx.LayerSheet, kCellSize * sprites::FrameFacing(), kSheetSize * int(k) + row, at);
    }
    sprites::PresentHalfStep();
    if (row == kWalkingFrameRow) {
      for (const ViewPlace& at : group) CopyLiftedCell(Gfx.BackBuffer, Gfx.SceneSave, at);
    }
  }
}

void GroupLetter(Group& group, WalkReader& reader, char letter) {
  if (const std::optional<sprites::Step> step = sprites::StepOfLetter(letter)) {
    StepGroup(group, *step);
    return;
  }
  switch (letter) {
    case 'E':
      for (const ViewPlace& at : group) RedrawCell(at.x, at.y);
      break;
    case 'L': sprites::ToggleFixedFacing(); break;
    case 'W': sprites::ReadWaitFrames(reader); break;
    default: break;
  }
}

void StartWalk() {
  Scenario.WalkFacingFixed = 0;
  Scenario.WalkWaitFrames = 2;
}

}  // namespace

namespace cmd {

// L7 > code > letters: one character walked by cells, its cell tagged.
CommandResult CellSpriteWalk(ScriptArgs& args) {
  WalkReader reader(args);
  reader.Skip();
  StartWalk();
  CellWalk walk;
  walk.code = reader.Field(3);
  reader.Skip();
  BuildCharacterSheet(walk.code);
  while (!reader.AtEnd()) {
    CellWalkLetter(walk, reader, reader.Next());
    if (Session.QuitRequested == 1) break;
  }
  return CommandResult::Continue;
}

// LT > definitions letters: a group of characters stepping together.
CommandResult GroupSpriteWalk(ScriptArgs& args) {
  WalkReader reader(args);
  reader.Skip();
  StartWalk();
  Gfx.LayerSheet.Resize(kSheetSize, kSheetSize);
  Group group;
  do {
    DefineGroupSprite(group, reader);
    if (Session.QuitRequested == 1) return CommandResult::Continue;
  } while (DefinitionFollows(reader));
  while (!reader.AtEnd()) {
    GroupLetter(group, reader, reader.Next());
    if (Session.QuitRequested == 1) break;
  }
  return CommandResult::Continue;
}

}  // namespace cmd
