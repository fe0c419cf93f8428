#pragma once
#include <string_view>

#include "shell/form_controls.h"

// The main form. Its controls are the members the table declares, each
// named as in the table and found by that name (FindComponent, Find<T>).
class TForm1 : public plat::ctl::Form {
 public:
  TForm1();

  // The form itself, as the table's parent "Self".
  plat::ctl::Control& Self = *this;

#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) ControlType<ControlKind::kind> name{#name};
#define K3_TIMER(name, interval, enabled) plat::ctl::Timer name{#name};
#include "shell/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER

 private:
  void Place(plat::ctl::Control& control, plat::ctl::Control& parent, const FormControlRow& row);
  void SetDesignStates();
};
