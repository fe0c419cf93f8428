/*
 * Runs a script record by record. RunSubScenario puts a Run on its own stack, points current_run
 * at it and hands it to RunLoop, which reads two-character codes and calls their handlers.
 * Handlers steer the loop through JumpTo and EndRun, which change the Run that current_run names.
 * A code without a handler marks the run failed, and that makes the return value false.
 */
#include "scenario/sub_scenario/sub_scenario.h"

#include <bitset>
#include <stdexcept>

#include "battle/screen/captions.h"
#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/scope_guard.h"
#include "scenario/command_table.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/loop_lists.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/ports.h"
#include "scenario/record_store.h"
#include "scenario/state.h"

namespace {

// Commands after which the runner shows no after-command frame.
constexpr std::string_view kRunnerFrameExempt = "BZ C2 DH A6 A7 AB A5 C6 CZ A3 G6 KR A4 AV AW GJ ND NE NF NK";

// One run's own place in the script: nothing of it is shared with the event
// interpreter or with another run.
struct Run {
  int record = 0;
  std::string text;
  int pos = 1;
  bool ended = false;
  OnSubScenarioError on_error = OnSubScenarioError::EndGame;
  bool failed = false;
};

// Null outside a run. During a nested run it names the inner one, so a jump or an end there leaves
// the caller's run alone.
Run* current_run = nullptr;

Run& Current() {
  if (!current_run) throw std::logic_error("a sub-scenario command ran outside a run");
  return *current_run;
}

// Replaces text and position in place, because RunLoop builds its args over these two fields once
// and keeps them across records.
void Load(Run& run, int record) {
  run.record = record;
  run.text = GetScenarioLine(record);
  run.pos = 1;
}

bool FrameExempt(int value) {
  static const std::bitset<kCommandValueLimit> exempt = [] {
    std::bitset<kCommandValueLimit> set;
    // Entries sit three characters apart: i = 0 reads BZ, i = 3 reads C2. A double blank in the
    // list would shift every code after it.
    for (size_t i = 0; i + 1 < kRunnerFrameExempt.size(); i += 3) {
      set.set(size_t(CommandValue(kRunnerFrameExempt[i], kRunnerFrameExempt[i + 1])));
    }
    return set;
  }();
  return value >= 0 && exempt.test(size_t(value));
}

void AfterCommandFrame(int value) {
  if (FrameExempt(value) || Session.NoPresent != 0) return;
  ResetFrameClock();
  PresentBackBuffer();
  PumpMessages();
  FrameWait65();
}

int ValueOf(const std::string& code) {
  if (code.size() != 2 || !IsCommandChar(code[0]) || !IsCommandChar(code[1])) return -1;
  return CommandValue(code[0], code[1]);
}

// The run counts as failed even while quitting; only the message and the ending of the game are
// skipped then.
void SubScenarioError(Run& run, int record, const std::string& command) {
  run.failed = true;
  if (Quitting()) return;
  ShowScenarioMessage(SubScenarioErrorText(record, command));
  if (run.on_error == OnSubScenarioError::EndGame) TerminateGame();
}

void StartResets() {
  Session.FastMode = 0;
  Session.NoPresent = 0;
  Scenario.PictureOverlayOff = 0;
  Session.MessageWindowOpen = 0;
  Scenario.WalkWaitFrames = 2;
}

void RunLoop(Run& run) {
  ScriptArgs args(run.text, run.pos);
  int jumps_in_a_row = 0;
  for (;;) {
    const std::string code = args.Fixed(2);
    const int value = ValueOf(code);
    // Taken before the handler runs, since a jump changes run.record and the error must name the
    // record that holds the command.
    const int record = run.record;
    const CommandHandler* handler = value < 0 ? nullptr : SubScenarioCommands().Find(value);
    if (!handler) return SubScenarioError(run, record, code);
    if ((*handler)(args) == CommandResult::Jumped) {
      if (Quitting()) return;
      // A cycle made only of jumps would never pump: it ends as the error.
      if (++jumps_in_a_row >= kMaxJumpsInARow) return SubScenarioError(run, record, code);
      continue;
    }
    jumps_in_a_row = 0;
    if (Quitting()) return;
    AfterCommandFrame(value);
    // Tested after the frame, so the command that ended the run still gets its frame unless it is
    // exempt.
    if (run.ended || Quitting()) return;
    // A colon chains another command in the same record; otherwise record 12 is followed by 13.
    if (args.NextChar() == ':') continue;
    Load(run, run.record + 1);
    if (Quitting()) return;
  }
}

}  // namespace

bool RunSubScenario(int first_record, OnSubScenarioError on_error) {
  if (Quitting()) return true;
  StartResets();
  Run run;
  run.on_error = on_error;
  Load(run, first_record);
  ClearCaptionGrid();
  plat::RestoreOnExit<Run*> nest(current_run, &run);
  RunLoop(run);
  return !run.failed;
}

std::string SubScenarioErrorText(int record, const std::string& command) {
  return "SUBシナリオエラー"_sj + std::to_string(record) + "行に、「"_sj + command + "」です。"_sj + "\r" +
         "ゲームを終了します。"_sj;
}

namespace sub_scenario {

void JumpTo(int record) { Load(Current(), record); }
void EndRun() { Current().ended = true; }
int CurrentRecord() { return Current().record; }

}  // namespace sub_scenario
