/*
 * Defines the shared shell state; resetting restores every field to its declared default.
 */
#include "shell/shell_state.h"

ShellState Shell;

void ResetShellState() { Shell = ShellState{}; }
