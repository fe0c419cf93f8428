#include "shell/field_bridge.h"

#include "engine/input/input_state.h"
#include "platform/scope_guard.h"
#include "scenario/field/camp_menu.h"
#include "scenario/field/field_step.h"

void CallFieldStep() {
  const TInputBlock& in = Inputs.InputBlock;
  FieldStep(StepInput{in.MoveDX, in.MoveDY, in.Up, in.Down, in.Left, in.Right});
}

void RunCampMenuFromField() {
  // An abandoned camp menu gives the field back its input.
  plat::OnUnwind back_to_field([] { Session.InputMode = TInputMode::Field; });
  Session.InputMode = TInputMode::Menu;
  RunCampMenu();
}
