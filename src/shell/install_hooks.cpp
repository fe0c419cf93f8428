/*
 * Connects the hooks that lower layers call to functions and lambdas of the shell, so that those
 * layers can show messages, poll input or act on the main form. Installing also keeps a copy of
 * the save code's earlier hooks; removal puts that copy back and sets the other hooks it lists to
 * null. Install and removal therefore work as a pair, with one removal after each install.
 */
#include "shell/install_hooks.h"

#include "data/session_state.h"
#include "data/saves/save_hooks.h"
#include "data/text.h"
#include "engine/display/display_log.h"
#include "engine/graphics/picture_state.h"
#include "engine/hooks.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "scenario/battle_ports.h"
#include "scenario/commands/dialogue_hooks.h"
#include "scenario/hooks.h"
#include "scenario/field/field_step.h"
#include "shell/field_bridge.h"
#include "shell/main_form.h"
#include "shell/window_modes.h"
#include "shell/message_boxes.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

namespace {

constexpr int kSlotCancelled = 999;

void InstallSlotPanelButtons() {
  // The form is tested once, at install time: if it does not exist yet, neither button gets its
  // handler from this call.
  if (!Form1) return;
  Form1->A9N.OnClick = [](plat::ctl::Control&) {
    const int row = Form1->A8W.ItemIndex();
    // Rows count from 0 and results from 1, so row 0 gives 1 and row 4 gives 5. With no row
    // selected the index is negative and the result keeps its value.
    if (row >= 0) Session.MenuResult = row + 1;
  };
  Form1->V1.OnClick = [](plat::ctl::Control&) { Session.MenuResult = kSlotCancelled; };
}

// The save code's hooks as the scenario engine left them, for RemoveShellHooks.
SaveFileHooks& SavedSaveHooks() {
  static SaveFileHooks saved;
  return saved;
}

void InstallSaveHooks() {
  // The copy must come before the assignments below. A second install without a removal between
  // would store the shell's own lambdas here and lose the earlier hooks.
  SavedSaveHooks() = SaveHooks;
  SaveHooks.ErrorBox = [](const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); };
  SaveHooks.ShowMessageLine = [](const std::string& text) { ShowMessageLine(text); };
  SaveHooks.TerminateGame = [] { TerminateGame(); };
}

// The field step takes the direction the click put into the input block.
void StepByInputBlock() {
  const TInputBlock& in = Inputs.InputBlock;
  FieldStep(StepInput{in.MoveDX, in.MoveDY, in.Up, in.Down, in.Left, in.Right});
}

void InstallScenarioHooks() {
  FieldStepHook = StepByInputBlock;
  ScenarioMessageBoxHook = [](const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); };
  ScenarioConfirmHeldHook = [] {
    // Polls first, so the answer reflects the key now and not at the last poll.
    PollInput();
    return Inputs.InputBlock.Confirm != 0;
  };
  ShowMessageLineHook = [](const std::string& text) { ShowMessageLine(text); };
  StopClickWalkTimerHook = [] {
    // Form1 is read at each call, so the hook may be installed before the form exists and does
    // nothing once it is gone.
    if (Form1) Form1->A2M.SetEnabled(false);
  };
  HideWorldMapButtonHook = [] {
    if (Form1) Form1->BAH.Hide();
  };
  FocusMainFormHook = [] {
    if (Form1) Form1->FocusControl(nullptr);
  };
  BringGameToFrontHook = [] { BringGameToFront(); };
}

void InstallEngineHooks() {
  TerminateGameHook = TerminateGameNow;
  ReleaseMainFormHook = [] { plat::App().Terminate(); };
  // Throwing unwinds the stack, so the code after the hook's call does not run.
  DdddEndProgramHook = [] { throw ProgramHalt{1}; };
  MusicMessageBoxHook = [](const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); };
  MissingPictureHook = [](const std::string& line) { ShowMessageLine(line); };
  CaptureMaximizedControlsHook = [](plat::ctl::Control&) { CaptureWindowedControls(); };
}

}  // namespace

void InstallShellHooks() {
  InstallPanelHooks();
  InstallEngineHooks();
  InstallScenarioHooks();
  InstallSaveHooks();
  InstallSlotPanelButtons();
  InstallBattlePorts();
}

void RemoveShellHooks() {
  TerminateGameHook = nullptr;
  ReleaseMainFormHook = nullptr;
  DdddEndProgramHook = nullptr;
  MusicMessageBoxHook = nullptr;
  MissingPictureHook = nullptr;
  CaptureMaximizedControlsHook = nullptr;
  ScenarioMessageBoxHook = nullptr;
  ScenarioConfirmHeldHook = nullptr;
  ShowMessageLineHook = nullptr;
  StopClickWalkTimerHook = nullptr;
  HideWorldMapButtonHook = nullptr;
  FocusMainFormHook = nullptr;
  BringGameToFrontHook = nullptr;
  FieldStepHook = nullptr;
  // Restored, not nulled: the save code gets back the hooks it had before InstallSaveHooks.
  SaveHooks = SavedSaveHooks();
}
