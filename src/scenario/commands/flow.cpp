// Flow commands: ending the event, jumps, calls, variable tests and waits.
#include "scenario/commands/register_all.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/state.h"

namespace {

// A8: the event ends after this command's frame.
CommandResult EndEvent(ScriptArgs&) {
  Scenario.EventEndFlag = 1;
  return CommandResult::Continue;
}

}  // namespace

void RegisterFlowCommands() { RegisterCommand("A8", Selection::First, EndEvent); }
