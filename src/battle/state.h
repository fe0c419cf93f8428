#pragma once
#include <array>
#include <cstdint>

// The battle's own state: the arrays indexed by battle slot (0..9 the party
// side, 10..19 the enemies), the grid, the effect cell the scenes aim at and
// the round. One instance, `Battle`. The enemies' resistances and rewards, the
// acting slot and the target side sit lower, with the table lookups that
// write them (`Game`).

inline constexpr int kBattleSlotCount = 20;
inline constexpr int kBattleGridColumns = 16;
inline constexpr int kBattleGridRows = 14;

template <typename T>
using PerBattleSlot = std::array<T, kBattleSlotCount>;

struct BattleState {
  // The screen rectangle of each slot, which the scenes and the grid read.
  PerBattleSlot<int> SlotX{};
  PerBattleSlot<int> SlotY{};
  PerBattleSlot<int> SlotW{};
  PerBattleSlot<int> SlotH{};
  PerBattleSlot<uint8_t> HitFlags{};  // 1 = hit by the current effect

  // Commands and status counters.
  PerBattleSlot<int> BattleCommand{};  // a TBattleCommand value
  PerBattleSlot<int> BattleParam{};
  PerBattleSlot<uint8_t> HasActed{};
  PerBattleSlot<int> CastCount{};
  PerBattleSlot<int> SleepCount{};
  PerBattleSlot<int> PoisonDamage{};  // 0 = not poisoned
  PerBattleSlot<int> MagicSealed{};
  PerBattleSlot<int> FallenFlag{};  // 1 fell during the action, 2 the boss's special fall
  PerBattleSlot<int> SlotFacing{};
  PerBattleSlot<int> DefenceBuff{};
  PerBattleSlot<int> AttackBuff{};
  PerBattleSlot<int> MagicFactor{};
  PerBattleSlot<int> EnemyType{};
  PerBattleSlot<int> EnemySpellLevel{};

  // Column-major, one cell per 40x40 pixels: 0 free, 1 blocked, 100 + s a
  // unit, 200 + s a fallen unit's body.
  std::array<int, kBattleGridColumns * kBattleGridRows> BattleGrid{};
  // The centre cell of the current effect on the grid.
  int EffectCellX = 0;
  int EffectCellY = 0;

  int RoundNumber = 0;     // 1 in the first round
  int BattleExitCode = 0;  // for the script: 1 a defeat reloaded the last save, 2 a retreat
  // 1 = the caller of the next effect has saved the screen itself (area
  // targeting saves the undimmed one), so the effect keeps that copy.
  int KeepSavedScreen = 0;

  bool operator==(const BattleState&) const = default;
};

extern BattleState Battle;

// The battle's state and its ports back to program start.
void ResetBattleLayer();

// The screen rectangle of battle slot `slot` (0..19).
void SetSlotRect(int slot, int x, int y, int width, int height);
