#pragma once

// Every port a lower layer leaves for the layers above it is filled here, from
// one list, once at start-up (never from a reset or a command registration):
// the engine's, the scenario engine's and the shell's own, then the main
// form's shared panel buttons (the main form must exist by then).
void InstallAllPorts();
// The shell's own part: the end of the game, the error box, the display
// component's end of the program and the main form's controls.
void InstallShellPorts();
// Every port unset again (the program has ended; tests start from nothing).
void ResetAllPorts();
