#pragma once
// Every state struct of the shell, each once: X(instance, reset, probe).
// ResetShellLayer walks this list, and the reset test writes a changed value
// into each `probe` member, so a struct listed here is both reset and checked.
#include "shell/navigation_state.h"
#include "shell/shell_state.h"

#define K3_SHELL_LAYER_STATES(X) \
  X(Shell, ResetShellState, DirectX) \
  X(Nav, ResetNavigationState, ListDoubleClicked)

// The shell's state back to its program-start values.
void ResetShellLayer();
