#pragma once
#include <cstdint>
#include <string>

// State of the table lookups that is theirs alone: the inputs of the enemy
// lookup, the level-up result, and the synthesis inputs, results and order switch.
// While SynthOrder holds this, AddEquipBonus writes plus levels as "＋" and full-width digits.
inline constexpr int kSynthOrderFullWidth = 9;

struct TablesState {
  int EnemyTypeIn = 0;          // enemy type for LoadEnemy, 1..92
  uint8_t EnemyLoadDryRun = 0;  // 1 = LoadEnemy sets only the action and reward codes
  int LevelUpFlag = 0;          // set to 1 by CheckCreatureLevelUp when it raised a level
  // 1 or 2 after a synthesis lookup; while 9, AddEquipBonus writes full-width plus texts.
  int SynthOrder = 0;  // 1, 2: the synthesis order found; kSynthOrderFullWidth: plus levels in full width
  // Synthesis: the two ingredients as the screen and the script keep them, with their
  // plus levels and ranks (set before SynthesizeItems), and the plus level it gives the result.
  int SynthItemA = 0;
  int SynthItemB = 0;
  int SynthBonusA = 0;
  int SynthBonusB = 0;
  int SynthRankA = 0;
  int SynthRankB = 0;
  int SynthResultPlus = 0;
};

extern TablesState Tables;

void ResetTablesState();
