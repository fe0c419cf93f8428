/*
 * Turns one pending hit into a change of the target's HP, and rebuilds the party's battle values
 * from base values and worn gear. The power passes as a plain number through a chain of steps
 * whose order decides the result. The steps also read Game.Action.DamageElement, which the defence
 * step may overwrite, so that step runs first. The two halves meet at the barrier: when its last
 * charge goes, the hit triggers a rebuild of the party's values.
 */
#include "battle/resolve.h"

#include <algorithm>
#include <string>

#include "battle/actions.h"
#include "battle/screen/popups.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/rounding.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "engine/graphics/picture_state.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kFirstEnemy = 10;
constexpr int kLargestChange = 99999;
constexpr int kPopupRecovery = 1;
constexpr int kPopupHarm = 2;
constexpr uint8_t kIgnoresDefence = 9;
constexpr uint8_t kPhysical = 10;
constexpr int kBarrierKind = 2;  // the one character whose barrier and heirloom gear work
constexpr int kBossSlot = 10;

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }

bool IsCommand(int slot, TBattleCommand command) {
  return slot >= 0 && slot < kBattleSlotCount && Battle.BattleCommand[size_t(slot)] == int(command);
}

bool IsStrike(int actor) {
  return IsCommand(actor, TBattleCommand::Attack) || IsCommand(actor, TBattleCommand::SpecialMove);
}

// The target's defence against the actor's kind of action.
int DefenceTerm(int actor, const TUnitSlot& target) {
  if (IsStrike(actor)) {
    // A strike overwrites whatever element was set. As 10 is neither an element from 1 to 6 nor
    // the 9 that ignores defence, the later element steps leave strikes alone and defence counts
    // against them.
    Game.Action.DamageElement = kPhysical;
    return int(RoundHalfEven(int64_t(target.SlotDefence) * 9, 10));
  }
  if (IsCommand(actor, TBattleCommand::Magic) || IsCommand(actor, TBattleCommand::SummonedMonsterAction)) {
    // With defence 100 and magic 20 this gives (80 + 20) / 3 = 33.
    return (int(RoundHalfEven(int64_t(target.SlotDefence) * 8, 10)) + target.SlotMagic) / 3;
  }
  return 0;
}

bool IsElement(uint8_t element) { return element >= 1 && element <= 6; }

// An enemy's digit for the element: "1" half, "2" nothing, "3" double.
int AfterEnemyElement(int slot, int power) {
  const uint8_t element = Game.Action.DamageElement;
  if (slot < kFirstEnemy || !IsElement(element)) return power;
  const std::string& digits = Game.ElementResist[size_t(slot)];
  if (digits.size() < element) return power;
  switch (digits[element - 1]) {
    case '1': return power / 2;
    case '2': return 0;
    case '3': return power * 2;
    default: return power;
  }
}

// --- what the target's equipment does to an element ---

enum class Guard { Half, Quarter, Absorb, Nullify };

// Builds a mask with bit e set for element e, bit 0 staying unused: Elements(1, 4) is 2 + 4 + 8 +
// 16 = 30.
constexpr unsigned Elements(int first, int last) {
  unsigned mask = 0;
  for (int e = first; e <= last; ++e) mask |= 1u << e;
  return mask;
}
constexpr unsigned Wind = Elements(1, 1), Water = Elements(2, 2), Fire = Elements(3, 3), Thunder = Elements(4, 4),
                   Heaven = Elements(5, 5), Underworld = Elements(6, 6), EveryElement = Elements(1, 6);

struct ElementGuard {
  int item;
  unsigned elements;
  Guard guard;
  int only_kind = 0;  // 0 = whoever wears it
};

// In the order they apply; several stack.
constexpr ElementGuard kElementGuards[] = {
    {18, Fire, Guard::Half},
    {33, Water, Guard::Half},
    {41, Fire, Guard::Half},
    {44, Heaven | Underworld, Guard::Half},
    {50, Wind | Water | Underworld, Guard::Half},
    {51, Thunder, Guard::Half},
    {54, Heaven | Thunder, Guard::Half},
    {56, Underworld, Guard::Half},
    {57, Water | Fire | Thunder, Guard::Half},
    {66, Thunder | Heaven, Guard::Half},
    {68, Elements(1, 4), Guard::Half},
    {77, Fire, Guard::Half},
    {81, Water, Guard::Quarter},
    {84, Water, Guard::Absorb},
    {90, EveryElement, Guard::Half},
    {93, Thunder, Guard::Absorb},
    {95, Fire, Guard::Absorb},
    {108, EveryElement, Guard::Half},
    {111, Water, Guard::Absorb},
    {118, Elements(2, 4), Guard::Nullify},
    {122, EveryElement, Guard::Quarter},
    {125, Heaven, Guard::Absorb},
    {126, Underworld, Guard::Absorb, kBarrierKind},
};

int Guarded(Guard guard, int power) {
  switch (guard) {
    case Guard::Half: return power / 2;
    case Guard::Quarter: return power / 4;
    // Absorb turns half the power negative, which ApplyChange later reads as healing: 100 becomes
    // -50.
    case Guard::Absorb: return -(power / 2);
    case Guard::Nullify: return 0;
  }
  return power;
}

int AfterTargetEquipment(int slot, int power) {
  const uint8_t element = Game.Action.DamageElement;
  if (!IsElement(element)) return power;
  // Rows run in table order on the already changed power. Fire of 100 on a wearer of 18 and 95
  // goes to 50, then to -25; with 108 and 122 it goes to 50, then to 12.
  for (const ElementGuard& row : kElementGuards) {
    if ((row.elements & (1u << element)) == 0 || !MemberHasItemEquipped(slot, row.item)) continue;
    if (row.only_kind != 0 && Unit(slot).SlotKind != row.only_kind) continue;
    power = Guarded(row.guard, power);
  }
  return power;
}

// --- the actor's side ---

// The boss-slayer doubles a blow in a boss battle, and again against the last boss.
int AfterBossSlayer(int actor, int power) {
  if (!IsStrike(actor) || !MemberHasItemEquipped(actor, 76)) return power;
  if (Battle.BossBattle == 1) power *= 2;
  if (Game.BossKind == 20) power *= 2;
  return power;
}

// Buffs are percentages, multiplied in 64 bits so that a large power can't overflow. A strike of
// 200 against a defence buff of 25 becomes 150, and an attack buff of 20 then makes it 180.
int AfterBuffs(int actor, int slot, int power) {
  if (Game.Action.DamageElement != kIgnoresDefence) {
    const int64_t buff = Battle.DefenceBuff[size_t(slot)];
    power = int(RoundHalfEven(int64_t(power) * (100 - buff), 100));
  }
  if (IsStrike(actor) && actor >= 0 && actor < kBattleSlotCount) {
    const int64_t buff = Battle.AttackBuff[size_t(actor)];
    power = int(RoundHalfEven(int64_t(power) * (100 + buff), 100));
  }
  return power;
}

// Two weapons now and then land a blow of a fixed, huge amount.
int AfterLuckyBlows(int actor, int power) {
  if (!IsCommand(actor, TBattleCommand::Attack)) return power;
  if (MemberHasItemEquipped(actor, 62) && Random(100) > 70) power = 4444;
  // This roll can replace the 4444 above. Each succeeds on 71 to 99, 29 times in 100, and discards
  // what defence and buffs did before.
  if (MemberHasItemEquipped(actor, 100) && Random(100) > 70) power = 9999;
  return power;
}

// The barrier swallows one hit whole; the last one it takes wears it out.
int AfterBarrier(int slot, int power) {
  if (slot > kLastMember || Unit(slot).SlotKind != kBarrierKind || Game.BarrierCount <= 0) return power;
  // The rebuild takes back what the barrier gave the leader, which works only because the count
  // has already dropped to 0.
  if (--Game.BarrierCount == 0) ApplyEquipmentToBattlers();
  return 0;
}

// The pop-up takes its amount from ActionPower, so the sign is stripped first and the field is
// zeroed at the end. A power of 0 goes down the harm branch.
void ApplyChange(int target_slot, TUnitSlot& target, int power) {
  if (power < 0) {
    Game.Action.ActionPower = -power;
    ShowBattlerPopup(target_slot, kPopupRecovery);
    target.SlotHP = int(std::min<int64_t>(int64_t(target.SlotHP) - power, target.SlotMaxHP));
  } else {
    Game.Action.ActionPower = power;
    ShowBattlerPopup(target_slot, kPopupHarm);
    target.SlotHP = std::max(target.SlotHP - power, 0);
  }
  Game.Action.ActionPower = 0;
}

// Who counts as fallen after the change; in one boss battle the boss cannot
// fall below half before it changes its shape.
void MarkFallen(int slot) {
  TUnitSlot& target = Unit(slot);
  if (target.SlotHP == 0 && Battle.BossBattle == 1 && slot == kBossSlot) {
    Battle.FallenFlag[size_t(slot)] = 2;
    return;
  }
  if (Game.BossKind == 17 && Pictures.PictureSet == 1) {
    TUnitSlot& boss = Unit(kBossSlot);
    // When the boss itself was hit, target and boss are the same unit, so the lifted HP also keeps
    // the test below from marking it. With a maximum of 1001 the floor is 500, low enough for
    // ChangeBossShape in rounds.cpp to take over.
    boss.SlotHP = std::max(boss.SlotHP, boss.SlotMaxHP / 2);
  }
  if (target.SlotHP == 0) Battle.FallenFlag[size_t(slot)] = 1;
}

}  // namespace

void ResolveDamage() {
  const int actor = Game.ActingSlot;
  const int slot = Game.Action.TargetSlot;
  if (slot < 0 || slot >= kBattleSlotCount) return;
  TUnitSlot& target = Unit(slot);
  if (target.SlotHP == 0) {
    Game.Action.ActionPower = 0;
    return;
  }
  int power = Game.Action.ActionPower;
  const int defence = DefenceTerm(actor, target);
  power = AfterEnemyElement(slot, power);
  const bool ignores_defence = Game.Action.DamageElement == kIgnoresDefence;
  if (!ignores_defence) power -= defence;
  if (!ignores_defence && IsCommand(slot, TBattleCommand::Defend)) power /= 4;
  // Brings back hits that an enemy's digit "2" or a high defence reduced to nothing. It must come
  // before the equipment step, whose negative results mean healing and would be lost here.
  if (power <= 0) power = 1 + Random(5);
  power = AfterTargetEquipment(slot, power);
  power = AfterBossSlayer(actor, power);
  power = AfterBuffs(actor, slot, power);
  power = AfterLuckyBlows(actor, power);
  power = AfterBarrier(slot, power);
  // During this summon a unit already marked fallen can't gain HP from an absorbed element.
  if (Battle.SixGodSummonActive == 1 && Battle.FallenFlag[size_t(slot)] == 1) power = std::max(power, 0);
  power = std::min(power, kLargestChange);
  ApplyChange(slot, target, power);
  MarkFallen(slot);
}

namespace {

// The statuses a piece of equipment makes its wearer immune to: digits for
// sleep, seal, poison and death.
struct StatusGuard {
  int item;
  const char* digits;
  int only_kind = 0;
};

constexpr StatusGuard kStatusGuards[] = {
    {9, "0020"},   {14, "0200"},  {17, "2020"},  {23, "2200"},  {36, "0002"},  {46, "2002"},
    {48, "0022"},  {63, "2200"},  {75, "0002"},  {77, "2200"},  {81, "0020"},  {89, "2222"},
    {95, "0002"},  {108, "2222"}, {111, "2222"}, {117, "2222"}, {118, "2002"}, {122, "2222"},
    {126, "0020", kBarrierKind},
};

// Of two digits the stronger: immune over double over half over normal.
char StrongerDigit(char a, char b) {
  // Digits rank 2, 3, 1, 0 rather than by value, so 3 beats 1, and a tie keeps the digit already
  // there.
  auto rank = [](char d) { return d == '2' ? 3 : d == '3' ? 2 : d == '1' ? 1 : 0; };
  return rank(b) > rank(a) ? b : a;
}

void AddStatusGuard(int slot, int item) {
  for (const StatusGuard& row : kStatusGuards) {
    if (row.item != item || (row.only_kind != 0 && Unit(slot).SlotKind != row.only_kind)) continue;
    std::string& digits = Game.StatusResist[size_t(slot)];
    // Only the first four of the five digits are merged, and the string must already hold them;
    // ApplyEquipmentToBattlers sets it to five zeros beforehand.
    for (size_t d = 0; d < 4; ++d) digits[d] = StrongerDigit(digits[d], row.digits[d]);
  }
}

void AddEquipment(int slot, int item, int plus) {
  TUnitSlot& unit = Unit(slot);
  // The shared Game.CurrentItem is the work area here, so an item loaded there before the call is
  // gone afterwards.
  LoadItem(item);
  AddEquipBonus(plus);
  unit.SlotAttack += Game.CurrentItem.Attack;
  unit.SlotDefence += Game.CurrentItem.Defence;
  unit.SlotMove += Game.CurrentItem.Move;
  unit.SlotMagic += Game.CurrentItem.Magic;
  AddStatusGuard(slot, item);
}

}  // namespace

// Starts again from the base values each time, so repeated calls don't pile bonuses up. Five
// member slots are reset even when the party is smaller, but gear is added just for slots up to
// PartyLast.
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
    const TUnitSlot& unit = Unit(s);
    AddEquipment(s, unit.SlotEquip1, unit.SlotEquip1Plus);
    AddEquipment(s, unit.SlotEquip2, unit.SlotEquip2Plus);
  }
  // Comes last because it replaces the leader's digits outright and scales magic with the gear
  // included: 50 becomes 70.
  if (Game.BarrierCount > 0) {
    TUnitSlot& leader = Game.Units[0];
    Game.StatusResist[0] = "22222";
    leader.SlotMove += 1;
    leader.SlotMagic = int(RoundHalfEven(int64_t(leader.SlotMagic) * 14, 10));
  }
}
