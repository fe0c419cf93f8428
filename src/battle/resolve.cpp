#include "battle/resolve.h"

#include <algorithm>

#include "battle/actions.h"
#include "battle/screen/popups.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/rounding.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kLargestChange = 99999;
constexpr int kPopupRecovery = 1;
constexpr int kPopupHarm = 2;
constexpr uint8_t kIgnoresDefence = 9;
constexpr uint8_t kPhysical = 10;

bool IsCommand(int slot, TBattleCommand command) {
  return slot >= 0 && slot < kBattleSlotCount && Battle.BattleCommand[size_t(slot)] == int(command);
}

// The target's defence against the actor's kind of action.
int DefenceTerm(int actor, const TUnitSlot& target) {
  if (IsCommand(actor, TBattleCommand::Attack) || IsCommand(actor, TBattleCommand::SpecialMove)) {
    Game.Action.DamageElement = kPhysical;
    return int(RoundHalfEven(int64_t(target.SlotDefence) * 9, 10));
  }
  if (IsCommand(actor, TBattleCommand::Magic) || IsCommand(actor, TBattleCommand::SummonedMonsterAction)) {
    return (int(RoundHalfEven(int64_t(target.SlotDefence) * 8, 10)) + target.SlotMagic) / 3;
  }
  return 0;
}

void ApplyChange(int target_slot, TUnitSlot& target, int power) {
  power = std::min(power, kLargestChange);
  if (power < 0) {
    Game.Action.ActionPower = -power;
    ShowBattlerPopup(target_slot, kPopupRecovery);
    target.SlotHP = std::min(target.SlotHP - power, target.SlotMaxHP);
  } else {
    Game.Action.ActionPower = power;
    ShowBattlerPopup(target_slot, kPopupHarm);
    target.SlotHP = std::max(target.SlotHP - power, 0);
  }
  Game.Action.ActionPower = 0;
}

}  // namespace

void ResolveDamage() {
  const int actor = Game.ActingSlot;
  const int slot = Game.Action.TargetSlot;
  if (slot < 0 || slot >= kBattleSlotCount) return;
  TUnitSlot& target = Game.Units[size_t(slot)];
  if (target.SlotHP == 0) {
    Game.Action.ActionPower = 0;
    return;
  }
  int power = Game.Action.ActionPower;
  const int defence = DefenceTerm(actor, target);
  const bool ignores_defence = Game.Action.DamageElement == kIgnoresDefence;
  if (!ignores_defence) power -= defence;
  if (!ignores_defence && IsCommand(slot, TBattleCommand::Defend)) power /= 4;
  if (power <= 0) power = 1 + Random(5);
  ApplyChange(slot, target, power);
  if (target.SlotHP != 0) return;
  constexpr int kBoss = 10;
  constexpr int kBossSpecialFall = 2;
  Battle.FallenFlag[size_t(slot)] = Battle.BossBattle == 1 && slot == kBoss ? kBossSpecialFall : 1;
}

void ApplyEquipmentToBattlers() {
  for (size_t s = 0; s <= size_t(kLastMember); ++s) {
    TUnitSlot& unit = Game.Units[s];
    unit.SlotMove = Battle.BaseMove[s];
    unit.SlotAttack = Battle.BaseAttack[s];
    unit.SlotDefence = Battle.BaseDefence[s];
    unit.SlotMagic = Battle.BaseMagic[s] * Battle.MagicFactor[s];
    Game.StatusResist[s] = "00000";
  }
  for (int s = 0; s <= std::min<int>(Game.PartyLast, kLastMember); ++s) {
    TUnitSlot& unit = Game.Units[size_t(s)];
    const int items[2][2] = {{unit.SlotEquip1, unit.SlotEquip1Plus}, {unit.SlotEquip2, unit.SlotEquip2Plus}};
    for (const auto& item : items) {
      LoadItem(item[0]);
      AddEquipBonus(item[1]);
      unit.SlotAttack += Game.CurrentItem.Attack;
      unit.SlotDefence += Game.CurrentItem.Defence;
      unit.SlotMove += Game.CurrentItem.Move;
      unit.SlotMagic += Game.CurrentItem.Magic;
    }
  }
  if (Game.BarrierCount > 0) {
    TUnitSlot& leader = Game.Units[0];
    Game.StatusResist[0] = "22222";
    leader.SlotMove += 1;
    leader.SlotMagic = int(RoundHalfEven(int64_t(leader.SlotMagic) * 14, 10));
  }
}
