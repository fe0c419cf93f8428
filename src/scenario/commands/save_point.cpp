// The save point (AL).
#include <string>

#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_ports.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "engine/sound/music.h"
#include "engine/sound/music_state.h"
#include "engine/text/message_bar.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

// The slot panel runs with the input mode on Menu; the guard puts the earlier mode back when the
// function returns, so the script goes on in the mode it had.
int ChooseSlotToSaveIn() {
  plat::RestoreOnExit<TInputMode> input_mode(Session.InputMode, TInputMode::Menu);
  return save_ports::RunSlotPanel(SlotPanelUse::Save, FillSaveSlotList());
}

}  // namespace

namespace cmd {

// AL > resume record (strict; 0 = the return record).
CommandResult SavePoint(ScriptArgs& args) {
  ShowMessageLine("");
  const int record = args.Strict();
  // Set before the panel opens, since WriteSaveFile is given nothing but the slot. The new record
  // stays even when the player backs out. With ReturnRecord 12, argument 0 gives 12 and argument 7
  // gives 7.
  Game.ResumeRecord = record != 0 ? record : Scenario.ReturnRecord;
  const int slot = ChooseSlotToSaveIn();
  // A quit during the panel leaves before the slot is looked at: no file is written and no cancel
  // message appears.
  if (Session.QuitRequested == 1) return CommandResult::Continue;
  // Back, or anything that names no slot, writes nothing.
  if (!IsSaveSlot(slot)) {
    ShowMessageLine("セーブがキャンセルされました。"_sj);
    return CommandResult::Continue;
  }
  WriteSaveFile(slot);
  return CommandResult::Continue;
}

}  // namespace cmd
