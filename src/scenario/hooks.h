#pragma once
#include <functional>
#include <string>

// Where the scenario engine reaches routines that live in the engine's screen
// and input code or in the shell and land there separately. Each is set once at
// start-up by the side that owns the routine; unset, the scenario engine does
// the least that keeps it running (noted per hook).

// The modal message box of the game (CP932 text). Unset: the text goes to stderr.
extern std::function<void(const std::string&)> ScenarioMessageBoxHook;
void ShowScenarioMessage(const std::string& text);

// Polls the input and tells whether the confirm flag is set. Unset: the
// default confirm keys (Enter, Space, Z) are read from the key state.
extern std::function<bool()> ScenarioConfirmHeldHook;
bool ScenarioConfirmHeld();

// Shows a text on the message bar below the game area ("*" re-presents it).
extern std::function<void(const std::string&)> ShowMessageLineHook;

// Shell side of an event's start and end; unset, each does nothing.
extern std::function<void()> StopClickWalkTimerHook;
extern std::function<void()> HideWorldMapButtonHook;
extern std::function<void()> FocusMainFormHook;
extern std::function<void()> BringGameToFrontHook;

// Runs a hook when it is set.
inline void CallHook(const std::function<void()>& hook) {
  if (hook) hook();
}
inline void CallHook(const std::function<void(const std::string&)>& hook, const std::string& text) {
  if (hook) hook(text);
}
