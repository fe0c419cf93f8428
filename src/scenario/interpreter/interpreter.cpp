#include "scenario/interpreter/interpreter.h"

#include <bitset>

#include "battle/screen/captions.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/ports.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/scope_guard.h"
#include "scenario/command_table.h"
#include "scenario/ports.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/loop_lists.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/record_store.h"
#include "scenario/state.h"

namespace {

using CodeSet = std::bitset<kCommandValueLimit>;

CodeSet CodesOf(std::string_view list) {
  CodeSet set;
  for (size_t i = 0; i + 1 < list.size(); i += 3) set.set(size_t(CommandValue(list[i], list[i + 1])));
  return set;
}

// The command's value, or -1 for a pair that is not two command characters
// (a lowercase letter, a punctuation mark, the end of the line).
int ValueOfCommand(const std::string& cmd) {
  if (cmd.size() != 2 || !IsCommandChar(cmd[0]) || !IsCommandChar(cmd[1])) return -1;
  return CommandValue(cmd[0], cmd[1]);
}

bool InList(const CodeSet& set, int value) { return value >= 0 && set.test(size_t(value)); }

void LoadLine() { Scenario.ScenarioText = GetScenarioLine(Scenario.ScenarioRecord); }

void StartResets() {
  Session.NoPresent = 0;
  Scenario.PictureOverlayOff = 0;
  HideWorldMapButton();
  Session.WalkBreak = 1;
  Session.WalkState = 0;
  Session.MessageWindowOpen = 0;
  ClearEventCellTags();
}

void ReleaseEvent(bool give_focus) {
  Scenario.ScenarioRunning = 0;
  StopClickWalkTimer();
  if (give_focus) FocusMainForm();
}

void WaitConfirmReleased() {
  for (;;) {
    if (!ScenarioConfirmHeld()) return;
    PumpMessages();
    if (Quitting()) return;
    // The key state changes only as events arrive; sleep until one does, or a
    // little while for the joystick.
    plat::App().WaitForMessageUntil(plat::NowMs() + 10);
  }
}

void EndEvent() {
  Scenario.ScenarioRunning = 0;
  Session.InputMode = TInputMode::Field;
  Session.MouseWalkHeld = 0;
  if (Game.JustLoaded == 1) {
    ShowMessageLine("");
    Game.JustLoaded = 0;
  }
  WaitConfirmReleased();
  if (Quitting()) return;
  FocusMainForm();
  BringGameToFront();
  PumpMessages();
  ShowMessageLine("*");
}

void AfterCommandFrame() {
  static const CodeSet exempt = CodesOf(kFrameExemptCommands);
  if (InList(exempt, Scenario.ScenarioCmdCode) || Session.NoPresent != 0) return;
  ResetFrameClock();
  PresentBackBuffer();
  PumpMessages();
  FrameWait65();
}

void ReadCommand(ScriptArgs& args) {
  Scenario.ScenarioCmd = args.Fixed(2);
  Scenario.ScenarioCmdRecord = Scenario.ScenarioRecord;
  Scenario.ScenarioCmdPos = args.pos();
  Scenario.LastScenarioCmd = Scenario.ScenarioCmd;
  Scenario.EventEndFlag = 0;
  Scenario.ScenarioCmdCode = ValueOfCommand(Scenario.ScenarioCmd);
}

// Reads the terminator; false when the game quit while the next line was fetched.
bool NextCommandPlace(ScriptArgs& args) {
  const char terminator = args.NextChar();
  Scenario.ScenarioCmd = terminator ? std::string(1, terminator) : std::string();
  if (terminator == ':') return true;
  Scenario.ScenarioRecord += 1;
  Scenario.ScenarioPos = 1;
  LoadLine();
  return !Quitting();
}

enum class Step { NextCommand, Return };

// What follows an ordinary command: frame, abort, stop list, terminator.
Step AfterCommand(ScriptArgs& args) {
  static const CodeSet stops = CodesOf(kStopCommands);
  if (Quitting()) return Step::Return;
  AfterCommandFrame();
  if (Scenario.ScenarioAbort == 99 && !Quitting()) {
    // The input mode stays 0 and nothing waits for the confirm key.
    ReleaseEvent(false);
    return Step::Return;
  }
  if (InList(stops, Scenario.ScenarioCmdCode)) {
    ReleaseEvent(true);
    if (Scenario.EventEndFlag == 1) {
      EndEvent();
      return Step::Return;
    }
  }
  return NextCommandPlace(args) ? Step::NextCommand : Step::Return;
}

void RunLoop() {
  ScriptArgs args(Scenario.ScenarioText, Scenario.ScenarioPos);
  int jumps_in_a_row = 0;
  for (;;) {
    ReadCommand(args);
    const CommandHandler* handler = FindCommand(Scenario.ScenarioCmdCode);
    if (!handler) {
      ScenarioError();
      return;
    }
    if ((*handler)(args) == CommandResult::Jumped) {
      if (Quitting()) return;
      if (++jumps_in_a_row >= kMaxJumpsInARow) {
        ScenarioError();
        return;
      }
      continue;
    }
    jumps_in_a_row = 0;
    if (AfterCommand(args) == Step::Return) return;
  }
}

}  // namespace

void RunScenario() {
  if (Quitting()) return;
  StartResets();
  // A start while an event runs only does the resets above; it leaves the
  // running event's reading position alone.
  if (Scenario.ScenarioRunning == 1) return;
  Scenario.ScenarioPos = 1;
  Scenario.ScenarioRunning = 1;
  const TInputMode input_mode_before = Session.InputMode;
  Session.InputMode = TInputMode::Script;
  Session.MouseWalkHeld = 0;
  StopClickWalkTimer();
  Scenario.WalkWaitFrames = 2;
  Session.SpriteCut = 0;
  Session.FastMode = 0;

  // A handler abandoned by a run-time error must not leave the game deaf: the
  // event lets go of the interpreter and the input goes back to its owner.
  plat::OnUnwind release_on_error([input_mode_before] {
    Scenario.ScenarioRunning = 0;
    Session.InputMode = input_mode_before;
  });

  LoadLine();
  if (Quitting()) return;
  ClearCaptionGrid();
  RunLoop();
}

void JumpToRecord(int record, int pos) {
  Scenario.ScenarioRecord = record;
  Scenario.ScenarioPos = pos;
  LoadLine();
}

std::string ScenarioErrorText() {
  return "シナリオエラー"_sj + std::to_string(Scenario.ScenarioCmdRecord) + "行("_sj +
         std::to_string(Scenario.ScenarioCmdPos) + ")に、「"_sj + Scenario.ScenarioCmd + "」です。"_sj + "\r" +
         "ゲームを終了します。"_sj;
}

void ScenarioError() {
  if (Quitting()) return;
  ShowScenarioMessage(ScenarioErrorText());
  TerminateGame();
}
