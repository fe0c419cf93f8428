/*
 * Forwards two requests to hooks installed by the layers above; while a hook is empty, its
 * fallback ends the message loop instead.
 */
#include "engine/hooks.h"

#include "data/session_state.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/scope_guard.h"

std::function<void()> TerminateGameHook;
std::function<void()> ReleaseMainFormHook;

void TerminateGame() {
  static bool running = false;
  if (running) return;
  // Goes back to false on return, so a later call can run again.
  plat::RestoreOnExit<bool> guard(running, true);
  if (TerminateGameHook) {
    TerminateGameHook();
  } else {
    Session.QuitRequested = 1;
    plat::App().Terminate();
  }
}

void ReleaseMainForm() {
  if (ReleaseMainFormHook) {
    ReleaseMainFormHook();
  } else {
    plat::App().Terminate();
  }
}
