// The sub-scenario runner's own versions of the dialogue, flow, party and
// sprite commands it shares with the event script: the page text of a battle
// or a help page runs inside its caller, so these neither keep screens for
// the field nor end an event.
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/input/input_poll.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/message_window.h"
#include "engine/ports.h"
#include "scenario/commands/dialogue.h"
#include "scenario/commands/party_items.h"
#include "scenario/commands/sprite_drawing.h"
#include "scenario/commands/sprite_marks.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"
#include "scenario/sub_scenario/sub_scenario.h"

namespace {

// A name without a portrait stands where a portrait's name would.
constexpr int kNoPortraitNameX = 80;

CommandResult JumpInRun(int record) {
  sub_scenario::JumpTo(record);
  return CommandResult::Jumped;
}

}  // namespace

namespace cmd {

// A2 / AK > code > letters
CommandResult SubSpriteWalk(ScriptArgs& args) {
  sprites::WalkByLetters(args, sprites::WalkRunner::SubScenario);
  return CommandResult::Continue;
}

// A5 > portrait code > name: "NAME" is shown as written.
CommandResult SubSpeaker(ScriptArgs& args) {
  dialogue::SpeakerLine(args, {.name_from_code = false, .no_portrait_name_x = kNoPortraitNameX});
  return CommandResult::Continue;
}

// A6 > text
CommandResult SubDialogueLine(ScriptArgs& args) {
  dialogue::TypedLine(args, false);
  return CommandResult::Continue;
}

// A7: always the page wait of the message window.
CommandResult SubPageEnd(ScriptArgs&) {
  WaitConfirmNextPage();
  Scenario.DialogueLine = 0;
  return CommandResult::Continue;
}

// AW: the window drawn and opened, its lines and the screen left as they are.
CommandResult SubNewPage(ScriptArgs&) {
  DrawMessageWindow();
  OpenMessageWindow();
  return CommandResult::Continue;
}

// A8: the run ends once the confirm key is up, so that the key that closed
// the last page does not act on the caller's screen.
CommandResult SubEndRun(ScriptArgs&) {
  WaitConfirmReleased();
  sub_scenario::EndRun();
  return CommandResult::Continue;
}

// AQ > v > n (lenient) > r
CommandResult SubJumpIfEqual(ScriptArgs& args) {
  const int v = args.Lenient();
  const int n = args.Lenient();
  const int r = args.Strict();
  Scenario.ScenarioVarIndex = v;
  Scenario.ScenarioVarValue = n;
  const int* var = ScenarioVarAt(v);
  if (!var || *var != n) return CommandResult::Continue;
  return JumpInRun(r);
}

// B5 > r
CommandResult SubJump(ScriptArgs& args) { return JumpInRun(args.Strict()); }

// B8
CommandResult SubEndGame(ScriptArgs&) {
  TerminateGame();
  sub_scenario::EndRun();
  return CommandResult::Continue;
}

// B2: the party only; the reserve waits for the event script's healing.
CommandResult SubHealParty(ScriptArgs&) {
  HealParty(false);
  return CommandResult::Continue;
}

// B1 > kind > x > y: a mark over a square given in view pixels.
CommandResult SubMarkAtPixel(ScriptArgs& args) {
  const int kind = args.Strict();
  const int x = args.Strict();
  const int y = args.Strict();
  sprites::MarkOverSavedScreen(kind, x, y);
  return CommandResult::Continue;
}

}  // namespace cmd
