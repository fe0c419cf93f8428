#pragma once
#include <span>

// The enemy HP gauges across the top of the screen, one row per enemy slot:
// the units' frame is put back under them first. The boss of a boss battle
// that has reached 0 HP is revived here in full, with its own little show.
void DrawEnemyGauges();

// The gauges sliding in: on each of `rows` (row r at y 10 + 15 r) copies of a
// 100-pixel green bar step from x 20 to x 420 in six 80 ms frames, so the bar
// grows to 500; then beside each row its label, as `labels` says: 0 "EnemyHP",
// 1 "Enemy0" and the row's number, anything else none. Presents.
void GrowGaugeRows(std::span<const int> rows, int labels);
inline constexpr int kGaugeLabelPlain = 0;
inline constexpr int kGaugeLabelNumbered = 1;

// The pale gauge of the enemy in slot 10 on the first row, as long as its
// share of HP, labelled "EnemyHP". No present.
void DrawLoneEnemyGauge();
