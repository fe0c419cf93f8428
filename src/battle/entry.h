#pragma once

// The one way into a battle. The field (or the story's battle command) sets
// Battle.FixedBattle with Game.BattleNumber (1..37) or Battle.EncounterGroup
// (1..17) and calls StartBattle, which sets the battle up on the field's
// picture, fights it round by round and settles it: on its return the field
// is back and Battle.BattleExitCode says how it went (0 won, 2 retreated,
// 1 lost and the last save reloaded). Returns at once once the game closes.
void StartBattle();

// The first part of StartBattle: the screen built, the party and the enemies
// placed, the boss brought on and the enemy gauges drawn, ready for the
// opening script and the first round.
void PrepareBattle();

// Puts the unit of Game.ActingSlot with its size at pixel (x, y) when every
// grid cell it would cover is free (Battle.PlaceOk 1: its rectangle, cells and
// picture), else changes nothing (PlaceOk 0).
void PlaceBattler(int x, int y);

// The field at its current view again, as the battle found it.
void RestoreFieldView();

// How many times a battle tries to find free cells for one enemy before it
// fights without it.
inline constexpr int kPlacementTries = 100;
