#pragma once

// Fills the ports the layers below leave for the engine: the save files' error
// box, message bar, music, continue-cursor wait, save/load panel and end of
// the game. The shell calls it once at start-up, with every other install.
void InstallEnginePorts();
