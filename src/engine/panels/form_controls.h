#pragma once
#include <string_view>

#include "platform/controls/controls.h"

// The framework reaches the main form's controls by their names. Without a
// main form (or without the named control) there is nothing to draw on, and
// the callers do nothing.

plat::ctl::Form* GameForm();

template <typename T = plat::ctl::Control>
T* FormControl(std::string_view name) {
  plat::ctl::Form* form = GameForm();
  return form ? form->Find<T>(name) : nullptr;
}
