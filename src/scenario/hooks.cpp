#include "scenario/hooks.h"

#include <cstdio>

#include "data/text.h"
#include "platform/input_state.h"

std::function<void(const std::string&)> ScenarioMessageBoxHook;
std::function<bool()> ScenarioConfirmHeldHook;
std::function<void(const std::string&)> ShowMessageLineHook;
std::function<void()> StopClickWalkTimerHook;
std::function<void()> HideWorldMapButtonHook;
std::function<void()> FocusMainFormHook;
std::function<void()> BringGameToFrontHook;

void ShowScenarioMessage(const std::string& text) {
  if (ScenarioMessageBoxHook) {
    ScenarioMessageBoxHook(text);
  } else {
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
  }
}

bool ScenarioConfirmHeld() {
  if (ScenarioConfirmHeldHook) return ScenarioConfirmHeldHook();
  if (!plat::Input().window_active) return false;
  return plat::KeyHeld(13) || plat::KeyHeld(32) || plat::KeyHeld(90);
}
