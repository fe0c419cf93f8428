/*
 * Holds the shared walk state; a reset restores the header's defaults.
 */
#include "scenario/field/walk_state.h"

FieldWalkState FieldWalk;

void ResetFieldWalkState() { FieldWalk = FieldWalkState{}; }
