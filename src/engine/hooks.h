#pragma once
#include <functional>

// Where the engine calls up into the layers above it. Each hook is set once at
// start-up by the layer that owns the routine.

// Ends the game: stops the music, saves the window settings, sets QuitRequested
// and terminates. Installed by the shell.
extern std::function<void()> TerminateGameHook;
// Runs the hook; a call while it is already running does nothing.
void TerminateGame();

// Asks the main form to release itself. Until the shell installs its own, the
// message loop is ended.
extern std::function<void()> ReleaseMainFormHook;
void ReleaseMainForm();
