// Flow commands: ending the event, plain jumps, the one-level call, the
// remembered return record, the presenting switches, the abort and the end of
// the game. Tests and waits live beside this file (flow_tests.cpp, flow_waits.cpp).
#include "data/session_state.h"
#include "data/state.h"
#include "engine/ports.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace cmd {

// A8: the event ends after this command's frame.
CommandResult EndEvent(ScriptArgs&) {
  Scenario.EventEndFlag = 1;
  return CommandResult::Continue;
}

// AN > v > n (lenient): the event ends when the variable holds n.
CommandResult EndEventWhenEqual(ScriptArgs& args) {
  const int v = args.Lenient();
  const int n = args.Lenient();
  Scenario.ScenarioVarIndex = v;
  const int* var = ScenarioVarAt(v);
  if (var && *var == n) Scenario.EventEndFlag = 1;
  return CommandResult::Continue;
}

// B5 > r
CommandResult Jump(ScriptArgs& args) {
  JumpToRecord(args.Strict());
  return CommandResult::Jumped;
}

// EU > r: remembered for EV and as the save point's resume record.
CommandResult RememberReturnRecord(ScriptArgs& args) {
  Scenario.ReturnRecord = args.Strict();
  return CommandResult::Continue;
}

// EV: back to the remembered record, which is used up.
CommandResult JumpToReturnRecord(ScriptArgs&) {
  const int record = Scenario.ReturnRecord;
  Scenario.ReturnRecord = 0;
  JumpToRecord(record);
  return CommandResult::Jumped;
}

// LU > r: the return point is the command after this one, or the next record
// when the line ends here (any terminator but ':' ends it).
CommandResult Call(ScriptArgs& args) {
  const int target = args.Strict();
  if (args.Peek() == ':') {
    Scenario.CallRecord = Scenario.ScenarioRecord;
    Scenario.CallPos = args.pos() + 1;
  } else {
    Scenario.CallRecord = Scenario.ScenarioRecord + 1;
    Scenario.CallPos = 1;
  }
  JumpToRecord(target);
  return CommandResult::Jumped;
}

// LV: there is one return point; a second LU before it overwrote the first.
CommandResult Return(ScriptArgs&) {
  JumpToRecord(Scenario.CallRecord, Scenario.CallPos);
  return CommandResult::Jumped;
}

// KQ: this and every later event stop after the current command.
CommandResult Abort(ScriptArgs&) {
  Scenario.ScenarioAbort = 99;
  return CommandResult::Continue;
}

// B8: the interpreter sees the quit request and returns without a frame.
CommandResult EndGame(ScriptArgs&) {
  TerminateGame();
  return CommandResult::Continue;
}

// GA > n: non-zero composes without presenting, from this command's own frame on.
CommandResult SetNoPresent(ScriptArgs& args) {
  Session.NoPresent = args.Strict();
  return CommandResult::Continue;
}

// GK > n
CommandResult SetSpriteMaskOff(ScriptArgs& args) {
  Scenario.SpriteMaskOff = args.Strict();
  return CommandResult::Continue;
}

}  // namespace cmd
