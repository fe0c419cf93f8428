#pragma once

// The summon monsters the party can own and call in battle.

inline constexpr int kSummonCount = 31;
inline constexpr int kGodSummonKind = 22;  // the six god summons: SubKind 1..6
inline constexpr int kSummonCostMax = 9999;

// Fills Game.CurrentSummon for summon 1..31 as seen by the unit in Game.ActingSlot:
// its power grows with that unit's level, the god summons cost half its maximum MP,
// and SummonCostCut and its equipment lower the cost, which stays within 1..9999.
// Any other number gives an empty record that still costs 1.
void LoadSummon(int number);
