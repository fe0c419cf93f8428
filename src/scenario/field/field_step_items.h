#pragma once

// What equipped items do to their wearers on every walked step, for each
// party member in turn: item 16 heals 1 HP and item 72 16 HP (up to MaxHP),
// item 38 costs 1 HP and item 71 16 HP (never below 1), item 112 gives back a
// tenth of MaxMP (up to MaxMP).
void ApplyStepItemEffects();
