#pragma once
#include <optional>
#include <string_view>

// An enemy action code: seven decimal digits CCPPPTT (battle command, its
// parameter, the level selector of an enemy's magic), or five digits CCPPP,
// which are read as if "00000" followed them (TT = 00).
struct EnemyAction {
  int Command = 0;        // BattleCommand
  int Param = 0;          // BattleParam
  int LevelSelector = 0;  // TT
};

// Nothing for a code that is not five or seven decimal digits.
std::optional<EnemyAction> ParseEnemyActionCode(std::string_view code);

// The level of an enemy's magic for a level selector: 2^(TT-1), TT 0 gives 0.
int EnemySpellLevelOf(int level_selector);
