// Numbers kept in data-file records, and the waits for a released up or down key.
#include "data/session_state.h"

#include <string>

#include "engine/input/input_poll.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/input_state.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/record_store.h"

namespace cmd {

// NG > record > text
CommandResult WriteRecord(ScriptArgs& args) {
  const int record = args.Strict();
  const std::string text = args.Text();
  WriteDataRecord(record, text);
  return CommandResult::Continue;
}

// NH > record > n: the record's text must be a decimal number; it is read
// and converted even when n lies outside 0..999 and nothing is stored.
CommandResult ReadRecordNumber(ScriptArgs& args) {
  const int record = args.Strict();
  const int n = args.Strict();
  const std::string line = GetScenarioLine(record);
  if (Quitting()) return CommandResult::Continue;
  const int value = StrictNumber(line);
  if (int* var = ScenarioVarAt(n)) *var = value;
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// A poll of the keys and the joystick, as the player's walk reads them.
bool UpHeld() {
  PollInput();
  return Inputs.InputBlock.Up != 0;
}

bool DownHeld() {
  PollInput();
  return Inputs.InputBlock.Down != 0;
}

// Pumps at least once, also when the key is already up.
void WaitReleased(bool (*held)()) {
  for (;;) {
    const bool released = !held();
    PumpMessages();
    if (released || Quitting()) return;
    // The key state changes only as events arrive; sleep until one does, or a
    // little while for the joystick.
    plat::App().WaitForMessageUntil(plat::NowMs() + 10);
  }
}

}  // namespace

namespace cmd {

// NL, NM
CommandResult WaitUpReleased(ScriptArgs&) {
  WaitReleased(UpHeld);
  return CommandResult::Continue;
}

CommandResult WaitDownReleased(ScriptArgs&) {
  WaitReleased(DownHeld);
  return CommandResult::Continue;
}

}  // namespace cmd
