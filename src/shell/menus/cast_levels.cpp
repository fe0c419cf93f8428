/*
 * Halves cast levels that are powers of two; stepping down acts for mode 1 and ignores other
 * modes.
 */
#include "shell/menus/cast_levels.h"

#include "shell/menus/party_screen.h"

int HalvedCastLevel(int level) {
  constexpr int kHighest = 65536;
  const bool power_of_two = level >= 2 && level <= kHighest && (level & (level - 1)) == 0;
  return power_of_two ? level / 2 : level;
}

void StepDownCastLevel(int mode) {
  if (mode == 1) StepDownHealingLevels();
}
