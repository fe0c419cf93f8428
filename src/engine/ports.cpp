/*
 * Forwards each engine call to the function installed in ShellPort or ScenarioPort, or falls back
 * to a minimal action or default value when that member is empty.
 */
#include "engine/ports.h"

#include <cstdio>

#include "data/session_state.h"
#include "data/text.h"
#include "platform/application.h"
#include "platform/scope_guard.h"

ShellPorts ShellPort;
ScenarioPorts ScenarioPort;

void ClearShellPorts() { ShellPort = ShellPorts{}; }
void ClearScenarioPorts() { ScenarioPort = ScenarioPorts{}; }

void TerminateGame() {
  static bool running = false;
  // Stops a nested call made while the port is still running. The guard resets the flag on the way
  // out, so a later call runs again.
  if (running) return;
  plat::RestoreOnExit<bool> guard(running, true);
  if (ShellPort.TerminateGame) {
    ShellPort.TerminateGame();
  } else {
    Session.QuitRequested = 1;
    plat::App().Terminate();
  }
}

void ReturnToTitle() {
  if (ShellPort.ReturnToTitle) {
    ShellPort.ReturnToTitle();
  } else {
    // Still goes through the shell's TerminateGame port if that one is set.
    TerminateGame();
  }
}

void ReleaseMainForm() {
  if (ShellPort.ReleaseMainForm) {
    ShellPort.ReleaseMainForm();
  } else {
    plat::App().Terminate();
  }
}

void ShowErrorBox(const std::string& text) {
  if (ShellPort.ErrorBox) {
    ShellPort.ErrorBox(text);
  } else {
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
  }
}

void CaptureMaximizedControls(plat::ctl::Control& panel) {
  if (ShellPort.CaptureMaximizedControls) ShellPort.CaptureMaximizedControls(panel);
}

void LoadRichText(const std::string& rtf) {
  if (ShellPort.RichTextLoad) ShellPort.RichTextLoad(rtf);
}

// The first test is needed because calling an empty std::function throws.
bool SavePointRunning() { return ScenarioPort.SavePointRunning && ScenarioPort.SavePointRunning(); }

ViewCell CurrentView() { return ScenarioPort.CurrentView ? ScenarioPort.CurrentView() : ViewCell{}; }
