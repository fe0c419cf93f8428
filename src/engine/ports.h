#pragma once
#include <functional>
#include <string>

#include "engine/graphics/overlay.h"

namespace plat::ctl {
class Control;
}

// Where the engine calls up into the layers above it: one port per owner,
// filled once at start-up by that owner's Install...Ports, and one call per
// member that does the least that keeps the engine running while it is unset.

// What the shell provides.
struct ShellPorts {
  // Ends the game: stops the music, saves the window settings, sets
  // QuitRequested and terminates.
  std::function<void()> TerminateGame;
  // Asks the main form to release itself.
  std::function<void()> ReleaseMainForm;
  // Ends the program after a failing display call.
  std::function<void()> EndProgram;
  // The game's modal error box (CP932 text, "\r" breaks lines).
  std::function<void(const std::string& text)> ErrorBox;
  // In full screen the windowed controls are copied into the game area
  // before a panel closes over them.
  std::function<void(plat::ctl::Control& panel)> CaptureMaximizedControls;
  // A help page (RTF) loaded by name goes into the help window's rich edit.
  std::function<void(const std::string& rtf)> RichTextLoad;
  // Abandons the running story and everything it started, back to the
  // title's choices with a fresh game; does not return.
  std::function<void()> ReturnToTitle;
};

// What the scenario engine provides.
struct ScenarioPorts {
  // True while the save point runs (the save/load button then reads "セーブ").
  std::function<bool()> SavePointRunning;
  // The field view's top-left cell, which the overlay scrolls with.
  std::function<ViewCell()> CurrentView;
};

extern ShellPorts ShellPort;
extern ScenarioPorts ScenarioPort;

// Every member unset again.
void ClearShellPorts();
void ClearScenarioPorts();

// Runs the shell's end of the game; a call while it is already running does
// nothing. Unset: QuitRequested is set and the message loop ends.
void TerminateGame();
// Unset: the message loop is ended.
void ReleaseMainForm();
// Unset: the text goes to stderr.
void ShowErrorBox(const std::string& text);
// Unset: nothing is copied.
void CaptureMaximizedControls(plat::ctl::Control& panel);
// Unset: the page goes nowhere.
void LoadRichText(const std::string& rtf);
// Unset: the game ends (TerminateGame), as nothing else can take the player
// back to the title.
void ReturnToTitle();
// Unset: false.
bool SavePointRunning();
// Unset: the top-left cell of the map, so the overlay does not scroll.
ViewCell CurrentView();
