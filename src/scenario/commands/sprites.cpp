// Sprites, actors and marks: a character walked over the view by step
// letters, sprites and objects set on cells and wiped away, party members
// turned or walked, and the marks that pop up over heads.
#include <algorithm>
#include <optional>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/dialogue.h"
#include "scenario/commands/sprite_drawing.h"
#include "scenario/commands/sprite_marks.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/field/walk.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

using plat::Blit;
using sprites::DrawSheetFrame;
using sprites::OverlayCell;

constexpr int kWalkGroundWidth = 600;   // the part of the view a walk keeps its ground for
constexpr int kEventGroundHeight = 400;
constexpr int kSubGroundHeight = 440;
constexpr int kEventHalfStepMs = 65;
constexpr int kSubHalfStepMs = 80;
constexpr int kEzSteps = 7;

void RestoreGround(int x, int y) { Blit(Gfx.BackBuffer, x, y, kCellSize, kCellSize, Gfx.FieldBackdrop, x, y, plat::SRCCOPY); }

// The sprite of a pixel walk: where it stands on the view and how it moves.
struct PixelWalk {
  std::string code;
  int x = 0;
  int y = 0;
  bool turn_only = false;
  sprites::WalkRunner runner = sprites::WalkRunner::Event;

  bool sub() const { return runner == sprites::WalkRunner::SubScenario; }
  int ground_height() const { return sub() ? kSubGroundHeight : kEventGroundHeight; }
  void PresentHalfStep() const { sprites::PresentHalfStep(sub() ? kSubHalfStepMs : kEventHalfStepMs); }
};

// Two half steps, the walking frame and then the standing one. The walking
// frame is taken away again from SceneSave; the standing one stays.
void WalkOneCell(PixelWalk& walk, const sprites::Step& step) {
  const int ground_height = walk.ground_height();
  if (walk.x >= 0 && walk.x < kWalkGroundWidth && walk.y >= 0 && walk.y < ground_height) {
    RestoreGround(walk.x, walk.y);
    OverlayCell(walk.x, walk.y);
  }
  Blit(Gfx.SceneSave, 0, 0, kWalkGroundWidth, ground_height, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  for (const int row : {kWalkingFrameRow, kStandingFrameRow}) {
    walk.x += step.dx;
    walk.y += step.dy;
    Scenario.WalkStepX = walk.x;
    Scenario.WalkStepY = walk.y;
    DrawSheetFrame(sprites::FrameFacing(), row, walk.x, walk.y);
    OverlayCell(walk.x, walk.y);
    walk.PresentHalfStep();
    if (row == kWalkingFrameRow) {
      Blit(Gfx.BackBuffer, walk.x, walk.y, kCellSize, kCellSize, Gfx.SceneSave, walk.x, walk.y, plat::SRCCOPY);
      Blit(Gfx.FieldBackdrop, walk.x, walk.y, kCellSize, kCellSize, Gfx.BackBuffer, walk.x, walk.y, plat::SRCCOPY);
    }
  }
}

void StepLetter(PixelWalk& walk, const sprites::Step& step) {
  ResetFrameClock();
  Scenario.WalkFacing = step.facing;
  if (!walk.turn_only) {
    WalkOneCell(walk, step);
    return;
  }
  RestoreGround(walk.x, walk.y);
  DrawSheetFrame(step.facing, kStandingFrameRow, walk.x, walk.y);
  OverlayCell(walk.x, walk.y);
  walk.PresentHalfStep();
}

// The sub-scenario runner's X: the square is built in SceneSave from the
// ground and the standing frame. Under the message window (y 120 with B4G up)
// only the rows below the window reach the screen and the whole square goes
// into PanelUnderlay, which the window's closing puts back.
void PlaceUnderWindow(const PixelWalk& walk) {
  constexpr int kWindowRow = 120;
  constexpr int kRowsHidden = 9;
  const int x = walk.x, y = walk.y;
  Blit(Gfx.SceneSave, 0, 0, kCellSize, kCellSize, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  sprites::DrawSheetFrameInto(Gfx.SceneSave, Scenario.WalkFacing, kStandingFrameRow, 0, 0);
  if (dialogue::MessagePanelUp() && y == kWindowRow) {
    Blit(Gfx.BackBuffer, x, y + kRowsHidden, kCellSize, kCellSize - kRowsHidden, Gfx.SceneSave, 0, kRowsHidden,
         plat::SRCCOPY);
    Blit(Gfx.PanelUnderlay, x, y, kCellSize, kCellSize, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    ApplyOverlay(x, y + kRowsHidden, kCellSize, kCellSize - kRowsHidden);
  } else {
    Blit(Gfx.BackBuffer, x, y, kCellSize, kCellSize, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    OverlayCell(x, y);
  }
  if (Scenario.LastScenarioCmd == "AK") {
    Blit(Gfx.FieldFrame, x, y, kCellSize, kCellSize, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
  }
}

// X: the sprite set down at a view pixel, standing, or as its object picture for "F".
void PlaceAt(PixelWalk& walk, sprites::WalkReader& reader) {
  walk.x = LenientNumber(reader.Field(3));
  reader.Skip();
  walk.y = LenientNumber(reader.Field(3));
  const char letter = reader.Next();
  const int facing = sprites::FacingOfLetter(letter);
  if (facing >= 0) Scenario.WalkFacing = facing;
  if (walk.sub()) return PlaceUnderWindow(walk);
  RestoreGround(walk.x, walk.y);
  if (letter == 'F') {
    sprites::DrawMaskedObjectPicture(walk.code, walk.x, walk.y);
  } else {
    DrawSheetFrame(Scenario.WalkFacing, kStandingFrameRow, walk.x, walk.y);
  }
  OverlayCell(walk.x, walk.y);
}

void WalkLetter(PixelWalk& walk, sprites::WalkReader& reader, char letter) {
  if (const std::optional<sprites::Step> step = sprites::StepOfLetter(letter)) {
    StepLetter(walk, *step);
    return;
  }
  switch (letter) {
    case 'E':
      RestoreGround(walk.x, walk.y);
      OverlayCell(walk.x, walk.y);
      break;
    case 'F':
      RestoreGround(walk.x, walk.y);
      if (LoadPicture("BTN" + walk.code)) {
        DrawTransparent(Gfx.BackBuffer, walk.x, walk.y, kCellSize, kCellSize, Gfx.WorkBitmap, 0, 0);
      }
      OverlayCell(walk.x, walk.y);
      break;
    case 'L': sprites::ToggleFixedFacing(); break;
    case 'R':
      if (!walk.sub()) walk.turn_only = !walk.turn_only;
      break;
    case 'W': sprites::ReadWaitFrames(reader); break;
    case 'X': PlaceAt(walk, reader); break;
    default: break;
  }
}

using sprites::CellPlace;
using sprites::PlaceOfCell;

std::optional<CellPlace> ReadCell(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  return PlaceOfCell(x, y);
}

// The letter of a character set on a cell so that it faces the leader: only
// in the leader's column or row; elsewhere none (it faces down).
std::string LetterTowardsLeader(int x, int y) {
  const int lx = Field.MemberCellX[0];
  const int ly = Field.MemberCellY[0];
  if (x == lx && y < ly) return "A";
  if (x == lx && ly < y) return "D";
  if (y == ly && lx < x) return "B";
  if (y == ly && x < lx) return "C";
  return "";
}

int FacingOfText(const std::string& text) { return text.size() == 1 ? sprites::FacingOfLetter(text[0]) : -1; }

// The step of the input block as the walk takes it.
StepInput StepOfInputBlock() {
  const TInputBlock& b = Inputs.InputBlock;
  return StepInput{b.MoveDX, b.MoveDY, b.Up, b.Down, b.Left, b.Right};
}

// The cell ahead of the leader.
void LeaderTarget(int& x, int& y) {
  x = Field.MemberCellX[0];
  y = Field.MemberCellY[0];
  switch (Field.MemberFacing[0]) {
    case kFaceDown: ++y; break;
    case kFaceLeft: --x; break;
    case kFaceRight: ++x; break;
    case kFaceUp: --y; break;
    default: break;
  }
}

// The party steps one cell in place: the followers close up behind the
// leader while the view stands still.
void StepPartyOnce(const StepInput& input) {
  int x = 0;
  int y = 0;
  LeaderTarget(x, y);
  StepPartyInPlace(x, y);
  WalkParty(Field.ViewX, Field.ViewY, Field.ViewX, Field.ViewY, FieldWalk.WalkStep, input);
}

}  // namespace

namespace sprites {

void WalkByLetters(ScriptArgs& args, WalkRunner runner) {
  WalkReader reader(args);
  reader.Skip();
  PixelWalk walk;
  walk.runner = runner;
  walk.code = reader.Field(3);
  reader.Skip();
  BuildCharacterSheet(walk.code);
  Scenario.WalkFacingFixed = 0;
  Scenario.WalkWaitFrames = 2;
  while (!reader.AtEnd()) {
    WalkLetter(walk, reader, reader.Next());
    if (Session.QuitRequested == 1) break;
  }
}

}  // namespace sprites

namespace cmd {

// A2 / AK > code > letters: a character walked over the view.
CommandResult SpriteWalk(ScriptArgs& args) {
  sprites::WalkByLetters(args, sprites::WalkRunner::Event);
  return CommandResult::Continue;
}

// AX > code > x > y > facing: the top of a standing figure behind something
// on the cell; "E" only erases.
CommandResult LeaningSprite(ScriptArgs& args) {
  const std::string code = args.Text();
  const std::optional<CellPlace> cell = ReadCell(args);
  const std::string letter = args.Text();
  if (!cell) return CommandResult::Continue;
  RedrawCell(cell->px, cell->py);
  if (letter == "E") return CommandResult::Continue;
  if (BuildCharacterSheet(code)) {
    const int facing = std::max(0, FacingOfText(letter));
    DrawTransparent(Gfx.BackBuffer, cell->px, cell->py + 8, kCellSize, sprites::kLyingRows, Gfx.WorkBitmap,
                    kCellSize * facing, kStandingFrameRow);
  }
  OverlayCell(cell->px, cell->py);
  return CommandResult::Continue;
}

// HD > code > xxx > yyy F: a standing frame at a view pixel, over whatever is there.
CommandResult SpriteAtPixel(ScriptArgs& args) {
  sprites::WalkReader reader(args);
  reader.Skip();
  const std::string code = reader.Field(3);
  reader.Skip();
  const int x = StrictNumber(reader.Field(3));
  reader.Skip();
  const int y = StrictNumber(reader.Field(3));
  const std::string letter = reader.Field(1);
  if (BuildCharacterSheet(code)) DrawSheetFrame(std::max(0, FacingOfText(letter)), kStandingFrameRow, x, y);
  OverlayCell(x, y);
  return CommandResult::Continue;
}

// AR > k > x > y: object k of "PUTI" set on the cell and remembered there.
CommandResult PlaceObject(ScriptArgs& args) {
  const int object = args.Strict();
  const std::optional<CellPlace> cell = ReadCell(args);
  if (!cell || !LoadPicture("PUTI")) return CommandResult::Continue;
  RedrawCell(cell->px, cell->py);
  const int y = cell->py - Field.SpriteLift;
  const int sx = object % 8 * kCellSize;
  const int sy = object / 8 * kCellSize;
  if (Scenario.SpriteMaskOff == 1) {
    Blit(Gfx.BackBuffer, cell->px, y, kCellSize, kCellSize, Gfx.WorkBitmap, sx, sy, plat::SRCPAINT);
  } else {
    DrawTransparent(Gfx.BackBuffer, cell->px, y, kCellSize, kCellSize, Gfx.WorkBitmap, sx, sy);
  }
  OverlayCell(cell->px, y);
  sprites::SetCellTag(cell->x, cell->y, ObjectCellTag(object));
  return CommandResult::Continue;
}

// AU
CommandResult LoadObjectSheet(ScriptArgs&) {
  LoadPicture("PUTI");
  return CommandResult::Continue;
}

// G3 > code > x > y: a character on the cell, turned towards the leader.
CommandResult PlaceCharacterOnCell(ScriptArgs& args) {
  const std::string code = args.Text();
  const std::optional<CellPlace> cell = ReadCell(args);
  if (!cell) return CommandResult::Continue;
  const std::string letter = LetterTowardsLeader(cell->x, cell->y);
  const bool drawn = BuildCharacterSheet(code);
  sprites::SetCellTag(cell->x, cell->y, code + letter);
  RedrawCell(cell->px, cell->py);
  const int y = cell->py - Field.SpriteLift;
  if (drawn) DrawSheetFrame(letter.empty() ? 0 : sprites::FacingOfLetter(letter[0]), kStandingFrameRow, cell->px, y);
  OverlayCell(cell->px, y);
  return CommandResult::Continue;
}

// E3 > x > y
CommandResult ClearCell(ScriptArgs& args) {
  const std::optional<CellPlace> cell = ReadCell(args);
  if (!cell) return CommandResult::Continue;
  RedrawCell(cell->px, cell->py);
  sprites::SetCellTag(cell->x, cell->y, sprites::kNoTag);
  return CommandResult::Continue;
}

// GL > x > y > ms: the cell's sprite wiped away from the bottom up, a row every ms.
CommandResult WipeCell(ScriptArgs& args) {
  const std::optional<CellPlace> cell = ReadCell(args);
  const int ms = args.Strict();
  if (!cell) return CommandResult::Continue;
  const int full = kScreenWidth;
  Blit(Gfx.LayerB, 0, 0, full, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  RedrawCell(cell->px, cell->py);
  Blit(Gfx.LayerA, 0, 0, full, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  Blit(Gfx.BackBuffer, 0, 0, full, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCCOPY);
  for (int n = kCellSize - 1; n >= 0; --n) {
    const int row = cell->py + n - Field.SpriteLift;
    Blit(Gfx.BackBuffer, cell->px, row, kCellSize, 1, Gfx.LayerA, cell->px, row, plat::SRCCOPY);
    ApplyOverlay(cell->px, row, kCellSize, 1);
    PresentBackBuffer();
    WaitMs(ms);
  }
  sprites::SetCellTag(cell->x, cell->y, sprites::kNoTag);
  return CommandResult::Continue;
}

// G4 > m > facing: party member m turned on its cell.
CommandResult TurnMember(ScriptArgs& args) {
  const int m = args.Strict();
  const int facing = FacingOfText(args.Text());
  if (m < 0 || m >= kFieldMembers) return CommandResult::Continue;
  const int px = CellViewX(Field.MemberCellX[size_t(m)]);
  const int py = CellViewY(Field.MemberCellY[size_t(m)]);
  RedrawCell(px, py);
  if (facing < 0) return CommandResult::Continue;
  Field.MemberFacing[size_t(m)] = facing;
  const int y = py - Field.SpriteLift;
  sprites::DrawMaskedFrame(Gfx.PartySpriteSheet, kCellSize * facing, kMemberSheetHeight * m, sprites::kSheetMaskOffset,
                           px, y);
  OverlayCell(px, y);
  return CommandResult::Continue;
}

// BT > n: the leader faces n; nothing is redrawn.
CommandResult SetLeaderFacing(ScriptArgs& args) {
  const int facing = args.Strict();
  Field.MemberFacing[0] = facing;
  FieldWalk.LeaderFacingCopy = facing;
  Game.ScenarioVars[size_t(sv::ScriptLeaderFacing)] = facing;
  ClearInputState();
  return CommandResult::Continue;
}

// B6: the followers close up one cell behind the leader, who stays.
CommandResult ClosePartyUp(ScriptArgs&) {
  ClearInputState();
  StepPartyOnce(StepInput{});
  return CommandResult::Continue;
}

// EZ: seven such steps; the leader moves by whatever step the input block holds.
CommandResult ClosePartyUpSeven(ScriptArgs&) {
  for (int i = 0; i < kEzSteps; ++i) StepPartyOnce(StepOfInputBlock());
  return CommandResult::Continue;
}

// B1 > mode > x > y: a mark over a place. A y of three characters makes
// (x, y) view pixels; otherwise they are a cell, the mark lifted by the
// mode's tens.
CommandResult MarkOverPlace(ScriptArgs& args) {
  const int mode = args.Strict();
  const int x = args.Strict();
  const std::string y_text = args.Text();
  const int y = StrictNumber(y_text);
  const int kind = mode % 10;
  if (y_text.size() == 3) {
    sprites::MarkAtPlace(kind, x, y);
    return CommandResult::Continue;
  }
  const std::optional<CellPlace> cell = PlaceOfCell(x, y);
  if (!cell) return CommandResult::Continue;
  const int tens = mode / 10;
  const int lift = tens == 0 ? Field.SpriteLift : tens == 2 ? -7 : 0;
  sprites::MarkAtPlace(kind, cell->px, cell->py - lift);
  return CommandResult::Continue;
}

// G1 > kind > m
CommandResult MarkOverMember(ScriptArgs& args) {
  const int kind = args.Strict();
  const int m = args.Strict();
  sprites::MarkOverMember(kind, m);
  return CommandResult::Continue;
}

// QP > kind > character kind: over the first member of that kind, if any.
CommandResult MarkOverKind(ScriptArgs& args) {
  const int kind = args.Strict();
  const int character = args.Strict();
  for (int m = 0; m <= LastWalkingMember(); ++m) {
    if (Game.Units[size_t(m)].SlotKind != character) continue;
    sprites::MarkOverMember(kind, m);
    break;
  }
  return CommandResult::Continue;
}

// GC > kind
CommandResult MarkOverParty(ScriptArgs& args) {
  sprites::MarkOverParty(args.Strict());
  return CommandResult::Continue;
}

}  // namespace cmd
