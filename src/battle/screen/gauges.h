#pragma once

// The enemy HP gauges across the top of the screen, one row per enemy slot:
// the units' frame is put back under them first. The boss of a boss battle
// that has reached 0 HP is revived here in full, with its own little show.
void DrawEnemyGauges();
