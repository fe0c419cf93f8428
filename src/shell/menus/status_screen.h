#pragma once
#include <string>

// The status screen: one character (the unit slot Game.ActingSlot) with
// portrait and name, base abilities, equipment, abilities with it, the
// party's money and the known magic.

// Draws the screen for Game.ActingSlot, opening the panel when it is hidden.
void ShowStatus();

// The line under the base abilities: the experience a level needs to reach
// the next (CP932), or the master level's words at the top.
std::string NextLevelLine(int level);

// The slot "次へ≫" (step +1) or "≪前へ" (step -1) moves to: around the party,
// or in the reserve mode to the next available character; where it stays
// when none is.
int StepStatusSlot(int from, int step);
