#pragma once
#include "engine/input/input_state.h"

// Area targeting on the battle grid: every action that reaches more than the
// unit in front of its actor aims with the pending action's area shape.

// Builds the pattern of the area shape, chooses its centre (the player's
// cursor, the automatic best centre or the actor itself), shows the covered
// cells on the dimmed screen and sets HitFlags for the target side's units
// under it; the centre goes to EffectCellX/Y. TargetingMode says how much of
// that it does (battle/state.h).
void SelectEffectArea();

// The saved screen with every grid cell outside the pattern centred at
// (column, row) dimmed and every covered cell framed in blue; presents.
void DrawAreaAt(int column, int row);

// Lets the player aim: the cursor starts on the automatic centre and the
// mouse or the keys move it. Returns with TargetingMode 2 and the cursor shape
// on the chosen cell, or with TargetingMode 0 and TargetX at kNoTarget when
// the player cancelled (the next SelectEffectArea then takes the automatic
// centre).
void SelectTargetWithCursor();

// What the keys do to the cursor while it is shown, for the idle-time
// navigation: cancel parks it, confirm takes its cell, a direction moves it
// one cell (never off the grid) and redraws the area. Nothing while no aim is
// being shown, the choice is made or the cursor is busy. True when the keys
// were taken.
bool SteerTargetCursor(const TInputBlock& keys);

// The cursor shape out of sight.
void ParkTargetCursor();

// A cell of the grid.
struct GridPoint {
  int column = 0;
  int row = 0;
  bool operator==(const GridPoint&) const = default;
};

// The centre that hits the most units of the target side, then by the
// pattern's weights (battle/grid.h); (0, 0) when nothing is in reach.
GridPoint AutomaticCentre(bool revival);
