#include "scenario/ports.h"

#include "engine/input/input_poll.h"
#include "engine/ports.h"

MainFormPorts MainFormPort;

void ClearMainFormPorts() { MainFormPort = MainFormPorts{}; }

namespace {
void Call(const std::function<void()>& port) {
  if (port) port();
}
}  // namespace

void StopClickWalkTimer() { Call(MainFormPort.StopClickWalkTimer); }
void HideWorldMapButton() { Call(MainFormPort.HideWorldMapButton); }
void FocusMainForm() { Call(MainFormPort.FocusMainForm); }

void ShowScenarioMessage(const std::string& text) { ShowErrorBox(text); }

bool ScenarioConfirmHeld() {
  PollInput();
  return Inputs.InputBlock.Confirm != 0;
}
