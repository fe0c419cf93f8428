#pragma once

// Installs, in one place, every hook that the lower layers leave for the
// shell: the end of the game, the message boxes and the message bar, the
// display component's end of the program, the save/load panel, the choice
// dialog of the scripts and the shell's side of an event's start.
void InstallShellHooks();
// Takes them out again (the program has ended; tests run several programs).
void RemoveShellHooks();
