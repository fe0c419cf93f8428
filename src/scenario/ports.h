#pragma once
#include <functional>
#include <string>

// Where the scenario engine reaches the shell's main form at an event's start
// and end: one port, filled once at start-up by the shell's InstallShellPorts;
// unset, each call does nothing.
struct MainFormPorts {
  // The click-walk timer stops (an event takes the input from the mouse walk).
  std::function<void()> StopClickWalkTimer;
  // The world map's button goes away while an event runs.
  std::function<void()> HideWorldMapButton;
  // The main form takes the focus back from the control that had it.
  std::function<void()> FocusMainForm;
};

extern MainFormPorts MainFormPort;

// Every member unset again.
void ClearMainFormPorts();

void StopClickWalkTimer();
void HideWorldMapButton();
void FocusMainForm();

// The game's modal error box for the scenario engine's errors (CP932 text).
void ShowScenarioMessage(const std::string& text);
// Polls the input and tells whether the confirm flag is set.
bool ScenarioConfirmHeld();
