// Engine switches and save-header values the script sets.
#include "battle/state.h"
#include "data/saves/save_header.h"
#include "data/state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

// A command that stores its one strict argument.
template <int& (*Target)()>
CommandResult Store(ScriptArgs& args) {
  Target() = args.Strict();
  return CommandResult::Continue;
}

int& HideStatusBar() { return Battle.HideStatusBar; }
int& PictureOverlayOff() { return Scenario.PictureOverlayOff; }
int& BarrierCount() { return Game.BarrierCount; }
int& ReserveMode() { return Game.ReserveMode; }

}  // namespace

namespace cmd {

// MV > place, N8 > marker: the save header carries them in fields of three
// digits and one; a value that does not fit is refused and the old one kept.
CommandResult SetPlace(ScriptArgs& args) {
  SetCurrentPlace(args.Strict());
  return CommandResult::Continue;
}
CommandResult SetMarker(ScriptArgs& args) {
  SetHeaderMarker(args.Strict());
  return CommandResult::Continue;
}

// PH: the caption lines start again at the top.
CommandResult RestartCaptionLines(ScriptArgs&) {
  Scenario.CaptionLine = 0;
  return CommandResult::Continue;
}

// QK > slot > state (0 empty, 2 available); a slot outside the unit slots is
// the scenario error.
CommandResult SetRosterState(ScriptArgs& args) {
  const int slot = args.Strict();
  const int state = args.Strict();
  if (slot < 0 || slot >= kUnitSlotCount) {
    ScenarioError();
    return CommandResult::Continue;
  }
  Game.Units[size_t(slot)].SlotRosterState = state;
  return CommandResult::Continue;
}

CommandResult SetHideStatusBar(ScriptArgs& args) { return Store<HideStatusBar>(args); }          // Q1
CommandResult SetPictureOverlayOff(ScriptArgs& args) { return Store<PictureOverlayOff>(args); }  // MQ
CommandResult SetBarrierCount(ScriptArgs& args) { return Store<BarrierCount>(args); }            // PI
CommandResult SetReserveMode(ScriptArgs& args) { return Store<ReserveMode>(args); }              // QL

}  // namespace cmd
