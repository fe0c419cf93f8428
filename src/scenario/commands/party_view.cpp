// Party placement, camera and view commands.
#include "scenario/commands/party_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/text_format.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"

void PlacePartyOnCell(int x, int y, int facing) {
  x = HoldFarCell(x);
  y = HoldFarCell(y);
  for (int m = 0; m <= LastWalkingMember(); ++m) {
    Field.MemberCellX[size_t(m)] = x;
    Field.MemberCellY[size_t(m)] = y;
    Field.MemberFacing[size_t(m)] = facing;
  }
}

namespace {

constexpr int kLastPartySlot = 4;

void DrawWholeView() { DrawField(kCellSize * Field.ViewX, kCellSize * Field.ViewY); }

// A coordinate of L4: "XX" keeps the leader's.
int CoordinateOrLeaders(ScriptArgs& args, int leaders) {
  const std::string text = args.Text();
  return text == "XX" ? leaders : StrictNumber(text);
}

}  // namespace

namespace cmd {

// L4 > x > y: nothing is drawn.
CommandResult PlaceParty(ScriptArgs& args) {
  const int x = CoordinateOrLeaders(args, Field.MemberCellX[0]);
  const int y = CoordinateOrLeaders(args, Field.MemberCellY[0]);
  PlacePartyOnCell(x, y, FieldWalk.LeaderFacingCopy);
  return CommandResult::Continue;
}

// L5: the camera to the leader, every member's sprite on its own cell.
CommandResult CameraToLeader(ScriptArgs&) {
  CenterView(Field.MemberCellX[0], Field.MemberCellY[0]);
  for (int m = 0; m <= LastWalkingMember(); ++m) {
    Field.MemberScreenX[size_t(m)] = CellViewX(Field.MemberCellX[size_t(m)]);
    Field.MemberScreenY[size_t(m)] = CellViewY(Field.MemberCellY[size_t(m)]);
  }
  DrawWholeView();
  return CommandResult::Continue;
}

// L6 > x > y: a fixed view, kept in FieldFrame. Past the map's edge the
// field repeats the edge cells.
CommandResult FixedView(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  Field.ViewX = HoldFarCell(x);
  Field.ViewY = HoldFarCell(y);
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

// L8 > n: 1 leaves the party out of the field's drawing.
CommandResult HideParty(ScriptArgs& args) {
  Field.HideParty = args.Strict();
  return CommandResult::Continue;
}

// M4: the followers onto the leader's cell.
CommandResult GatherParty(ScriptArgs&) {
  for (int m = 1; m <= LastWalkingMember(); ++m) {
    Field.MemberCellX[size_t(m)] = Field.MemberCellX[0];
    Field.MemberCellY[size_t(m)] = Field.MemberCellY[0];
    Field.MemberFacing[size_t(m)] = Field.MemberFacing[0];
  }
  return CommandResult::Continue;
}

// MF: the whole party four cells ahead of the leader, whatever stands there.
CommandResult WarpAhead(ScriptArgs&) {
  constexpr int kDistance = 4;
  int x = Field.MemberCellX[0];
  int y = Field.MemberCellY[0];
  switch (Field.MemberFacing[0]) {
    case 0: y += kDistance; break;
    case 1: x -= kDistance; break;
    case 2: x += kDistance; break;
    case 3: y -= kDistance; break;
    default: break;
  }
  PlacePartyOnCell(x, y, FieldWalk.LeaderFacingCopy);
  return CommandResult::Continue;
}

// MX
CommandResult Redraw(ScriptArgs&) {
  DrawWholeView();
  return CommandResult::Continue;
}

// MP > k: 0 keeps the picture in FieldFrame, 1 brings it back.
CommandResult KeepOrRestorePicture(ScriptArgs& args) {
  const int k = args.Strict();
  if (k == 0) plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  if (k == 1) plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

// MC > n
CommandResult SetSpriteCut(ScriptArgs& args) {
  Session.SpriteCut = args.Strict();
  return CommandResult::Continue;
}

// MU > n
CommandResult SetSpriteLift(ScriptArgs& args) {
  Field.SpriteLift = args.Strict();
  return CommandResult::Continue;
}

// MZ > slot > costume: a member's walking sprites are rebuilt at once.
CommandResult SetCostume(ScriptArgs& args) {
  const int slot = args.Strict();
  const int costume = args.Strict();
  if (!IsUnitSlot(slot)) {
    ScenarioError();
    return CommandResult::Continue;
  }
  TUnitSlot& unit = Game.Units[size_t(slot)];
  unit.SlotCostume = costume;
  if (slot <= kLastPartySlot) LoadMemberSprites(slot, FormatCode3(unit.SlotKind));
  return CommandResult::Continue;
}

}  // namespace cmd
