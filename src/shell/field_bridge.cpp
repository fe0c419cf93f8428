#include "shell/field_bridge.h"

#include "data/session_state.h"

std::function<void()> FieldStepHook;
std::function<void()> RunCampMenuHook;
std::function<void()> ToggleScreenViewHook;
std::function<void(int mode)> PickDestinationHook;

void CallFieldStep() {
  if (FieldStepHook) {
    FieldStepHook();
  } else {
    Session.WalkState = 0;
  }
}
