#include "shell/install_hooks.h"

#include "data/saves/save_hooks.h"
#include "data/text.h"
#include "engine/components/dddd_log.h"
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
#include "scenario/commands/choices.h"
#include "scenario/hooks.h"
#include "scenario/field/field_step.h"
#include "shell/field_bridge.h"
#include "shell/form1.h"
#include "shell/message_boxes.h"
#include "shell/panel_bridge.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

namespace {

constexpr int kSlotCancelled = 999;

// The save/load panel: the slot list in A8W, the pick posted by its buttons.
int RunSlotPanel(SlotPanelUse use, const SaveSlotList& list) {
  if (!Form1) return kSlotCancelled;
  TForm1& f = *Form1;
  PanelCalls.CurrentPanel = &f.B3U;
  OpenPanel(2);
  f.A9N.SetCaption(use == SlotPanelUse::Save ? "セーブ"_sj : "ロード"_sj);
  f.A8W.SetItems(std::vector<std::string>(list.Lines.begin(), list.Lines.end()));
  PumpMessages();
  f.A8W.SetItemIndex(list.Selected);
  Timing.MenuResult = 0;
  ShowPanel(2);
  if (Timing.MenuResult == 0) WaitMenuResult();
  const int result = Timing.QuitRequested == 1 ? 0 : Timing.MenuResult;
  ClosePanel(f.B3U);
  return result;
}

void InstallSlotPanelButtons() {
  if (!Form1) return;
  Form1->A9N.OnClick = [](plat::ctl::Control&) {
    const int row = Form1->A8W.ItemIndex();
    if (row >= 0) Timing.MenuResult = row + 1;
  };
  Form1->V1.OnClick = [](plat::ctl::Control&) { Timing.MenuResult = kSlotCancelled; };
}

// The save code's hooks as the scenario engine left them, for RemoveShellHooks.
SaveFileHooks& SavedSaveHooks() {
  static SaveFileHooks saved;
  return saved;
}

void InstallSaveHooks() {
  SavedSaveHooks() = SaveHooks;
  SaveHooks.ErrorBox = [](const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); };
  SaveHooks.ShowMessageLine = [](const std::string& text) { ShowMessageLine(text); };
  SaveHooks.TerminateGame = [] { TerminateGame(); };
  SaveHooks.RunSlotPanel = RunSlotPanel;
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
    PollInput();
    return Inputs.InputBlock.Confirm != 0;
  };
  ShowMessageLineHook = [](const std::string& text) { ShowMessageLine(text); };
  StopClickWalkTimerHook = [] {
    if (Form1) Form1->A2M.SetEnabled(false);
  };
  HideWorldMapButtonHook = [] {
    if (Form1) Form1->BAH.Hide();
  };
  FocusMainFormHook = [] {
    if (Form1) Form1->FocusControl(nullptr);
  };
  BringGameToFrontHook = [] { BringGameToFront(); };
  ScriptChoiceHook = [](const std::string& title, const ChoiceOptions& o) {
    return AskChoice(title, o[0], o[1], o[2], o[3], o[4], o[5]);
  };
}

void InstallEngineHooks() {
  TerminateGameHook = TerminateGameNow;
  ReleaseMainFormHook = [] { plat::App().Terminate(); };
  DdddEndProgramHook = [] { throw ProgramHalt{1}; };
  MusicMessageBoxHook = [](const std::string& text) { ShowGameMessageBox(text, plat::MsgIcon::Error); };
  MissingPictureHook = [](const std::string& line) { ShowMessageLine(line); };
  CurrentPanelVisibleHook = [] { return PanelCalls.CurrentPanel && PanelCalls.CurrentPanel->Visible(); };
  MessageTextAreaHook = [] {
    if (!Form1) return TextAreaOrigin{};
    return TextAreaOrigin{Form1->JS.Left(), Form1->JS.Top()};
  };
}

}  // namespace

void InstallShellHooks() {
  InstallEngineHooks();
  InstallScenarioHooks();
  InstallSaveHooks();
  InstallSlotPanelButtons();
}

void RemoveShellHooks() {
  TerminateGameHook = nullptr;
  ReleaseMainFormHook = nullptr;
  DdddEndProgramHook = nullptr;
  MusicMessageBoxHook = nullptr;
  MissingPictureHook = nullptr;
  CurrentPanelVisibleHook = nullptr;
  MessageTextAreaHook = nullptr;
  ScenarioMessageBoxHook = nullptr;
  ScenarioConfirmHeldHook = nullptr;
  ShowMessageLineHook = nullptr;
  StopClickWalkTimerHook = nullptr;
  HideWorldMapButtonHook = nullptr;
  FocusMainFormHook = nullptr;
  BringGameToFrontHook = nullptr;
  ScriptChoiceHook = nullptr;
  FieldStepHook = nullptr;
  SaveHooks = SavedSaveHooks();
}
