/*
 * Stores the callbacks, empty until assigned, and forwards calls to two of them.
 */
#include "scenario/commands/flow_hooks.h"

std::function<void(int)> PlayEffectHook;
std::function<void(int)> BuildBackdropHook;
std::function<void()> SelectEffectAreaHook;
std::function<void()> StageEffectTimingTestHook;

void RunEffectScene(int effect) {
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (PlayEffectHook) PlayEffectHook(effect);
}

void RunBackdropBuilder(int style) {
  if (BuildBackdropHook) BuildBackdropHook(style);
}
