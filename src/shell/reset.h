#pragma once

// Puts every subsystem's state back to its program-start values (tests, and a
// fresh start of the program).
void ResetGameState();
