/*
 * Splits an enemy action code into its numbers and turns a level selector into a spell level. The
 * digit check comes before any conversion because Digits does not test its input.
 */
#include "data/tables/enemy_actions.h"

#include <algorithm>

namespace {

int Digits(std::string_view s) {
  int value = 0;
  for (char c : s) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<EnemyAction> ParseEnemyActionCode(std::string_view code) {
  if (code.size() != 5 && code.size() != 7) return std::nullopt;
  if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  EnemyAction action;
  // "0105012" gives command 1, parameter 50 and selector 12.
  action.Command = Digits(code.substr(0, 2));
  action.Param = Digits(code.substr(2, 3));
  action.LevelSelector = code.size() == 7 ? Digits(code.substr(5, 2)) : 0;
  return action;
}

int EnemySpellLevelOf(int level_selector) {
  if (level_selector <= 0) return 0;  // 2^-1 rounds to the even neighbour 0
  // Selector 12 gives 2048; the limit of 30 keeps the shift inside int.
  return 1 << std::min(level_selector - 1, 30);
}
