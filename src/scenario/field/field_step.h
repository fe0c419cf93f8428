#pragma once
#include "scenario/field/walk.h"

// One move of the player on the field, towards the neighbour cell the step
// names: the leader turns to face a cell that blocks or holds an event, an
// event runs (the party stays), a walkable cell is walked into with the view
// following, the encounter counter counted down and the per-step item
// effects applied. Nothing unless the field has the input (TInputMode::Field).
// The shell calls it for field clicks, the click-walk timer and the keys.
void FieldStep(const StepInput& step);
