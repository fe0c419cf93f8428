/*
 * Holds the one battle state, resets it with its ports and stores slot rectangles, throwing
 * std::out_of_range for slots outside 0..19.
 */
#include "battle/state.h"

#include "battle/ports.h"

BattleState Battle;

void ResetBattleLayer() {
  Battle = BattleState{};
  ClearBattlePorts();
}

void SetSlotRect(int slot, int x, int y, int width, int height) {
  const size_t s = size_t(slot);
  Battle.SlotX.at(s) = x;
  Battle.SlotY.at(s) = y;
  Battle.SlotW.at(s) = width;
  Battle.SlotH.at(s) = height;
}
