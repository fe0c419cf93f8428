#pragma once
#include <functional>
#include <string>

// Shows a text on the message bar below the game area ("*" re-presents it).
extern std::function<void(const std::string&)> ShowMessageLineHook;

// Runs a hook when it is set.
inline void CallHook(const std::function<void()>& hook) {
  if (hook) hook();
}
inline void CallHook(const std::function<void(const std::string&)>& hook, const std::string& text) {
  if (hook) hook(text);
}
