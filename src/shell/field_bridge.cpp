#include "shell/field_bridge.h"

#include "engine/input/input_state.h"
#include "scenario/field/field_step.h"

void CallFieldStep() {
  const TInputBlock& in = Inputs.InputBlock;
  FieldStep(StepInput{in.MoveDX, in.MoveDY, in.Up, in.Down, in.Left, in.Right});
}
