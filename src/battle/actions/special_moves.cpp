// The moves of single characters: one character's own command, the riders'
// dragons, the divine punishment and the special move of a full gauge.
#include "battle/actions/special_moves.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/popups.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/random.h"
#include "data/rounding.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "engine/text/descramble.h"
#include "engine/timing/frame_clock.h"

namespace {

constexpr int kPartySide = 0;
constexpr int kEnemySide = 10;
constexpr int kSideSlots = 10;
constexpr int kEveryUnitInArea = 3;
constexpr uint8_t kIgnoresDefence = 9;
constexpr uint8_t kFire = 3;
constexpr uint8_t kHeaven = 5;
constexpr uint8_t kPhysical = 10;
// Held as a character, not the number 2, because it is compared with what StatusDigit returns.
constexpr int kImmune = '2';
constexpr int kPopupNeutral = 0;
constexpr int kPopupRecovery = 1;
constexpr int kPopupHarm = 2;
constexpr int kDragonItem = 120;

int Actor() { return Game.ActingSlot; }
TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
int& CommandOf(int slot) { return Battle.BattleCommand[size_t(slot)]; }
bool Is(int slot, TBattleCommand command) { return CommandOf(slot) == int(command); }

// The side an action of `slot` strikes: the party for an enemy, the enemies
// for a member.
int OpposingSide(int slot) { return IsEnemySlot(slot) ? kPartySide : kEnemySide; }
int OwnSide(int slot) { return IsEnemySlot(slot) ? kEnemySide : kPartySide; }

bool IsHit(int slot) { return Battle.HitFlags[size_t(slot)] != 0; }
bool Stands(int slot) { return Unit(slot).SlotHP > 0; }

// A text over a unit, shown at once.
void PopUp(int slot, const std::string& text, int scheme) {
  Battle.PopupText = text;
  ShowBattlerPopup(slot, scheme);
  PresentBackBuffer();
  PumpMessages();
}

// One hit settled on `slot`, shown at once.
void Hit(int slot, int power, uint8_t element) {
  Game.Action.TargetSlot = slot;
  Game.Action.ActionPower = power;
  Game.Action.DamageElement = element;
  ResolveDamage();
  PresentBackBuffer();
  PumpMessages();
}

// The part of a unit's HP that the halving moves take: what is left is half,
// rounded down.
int HalfOf(int hp) { return hp - hp / 2; }

// Digit `position` (1 sleep, 2 seal, 3 poison, 4 death) of the slot's status
// resistance; a code cut short resists nothing there.
char StatusDigit(int slot, size_t position) {
  const std::string& code = Game.StatusResist[size_t(slot)];
  // Positions count from 1 while the string counts from 0, so the check is <= and the index is one
  // less. With a code of "22", position 2 reads the second digit and position 3 falls back to '0'.
  return position <= code.size() ? code[position - 1] : '0';
}

void Finish(int wait_ms) {
  PresentBackBuffer();
  WaitScaled(wait_ms);
  RestoreScreen();
}

// --- the character's own command ---

constexpr int kDeadlyStare = 2;
constexpr int kSoulBinder = 4;
constexpr int kDeadlyStareEffect = 49;
constexpr int kSoulBinderEffect = 92;

// The two names are kept scrambled in the program (korven3-tool scramble).
constexpr std::string_view kScrambledDeadlyStare = "nzVRHmLUb";
constexpr std::string_view kScrambledSoulBinder = "dJmZfmHLm0Wmhfm2JmPLm6Jm3cm";

void DeadlyStare(int slot) {
  constexpr int kFailsBelow = 71;
  // Draws 0 to 70 fail and 71 to 99 get through, so the stare lands 29 times in 100 on each
  // target.
  if (Random(100) < kFailsBelow) {
    PopUp(slot, "失敗"_sj, kPopupNeutral);
    return;
  }
  Hit(slot, 9999, kIgnoresDefence);
}

// Poison, seal, sleep and the halving, each on its own chance.
void SoulBinder(int slot) {
  // Draws of 41 to 99 succeed, which is 59 in 100 for the seal, the sleep and the halving alike.
  // The poison has no draw and is stopped only by resistance.
  constexpr int kTakesAbove = 40;
  const size_t s = size_t(slot);
  auto status_shown = [&](const std::string& text, int scheme) {
    PopUp(slot, text, scheme);
    WaitScaled(100);
  };
  if (StatusDigit(slot, 3) == kImmune) {
    status_shown("無効"_sj, kPopupNeutral);
  } else {
    // Taking the maximum keeps a stronger poison that is already at work: 200 stays 200, while 0
    // or 50 becomes 128.
    Battle.PoisonDamage[s] = std::max(Battle.PoisonDamage[s], 128);
    status_shown("毒"_sj, kPopupHarm);
  }
  if (StatusDigit(slot, 2) == kImmune) {
    status_shown("無効"_sj, kPopupNeutral);
  } else if (Random(100) > kTakesAbove && Battle.MagicSealed[s] == 0) {
    Battle.MagicSealed[s] = 1;
    status_shown("封！"_sj, kPopupHarm);
  }
  if (StatusDigit(slot, 1) == kImmune) {
    status_shown("無効"_sj, kPopupNeutral);
  } else if (Random(100) > kTakesAbove && Battle.SleepCount[s] == 0) {
    Battle.SleepCount[s] = 1;
    status_shown("睡眠"_sj, kPopupHarm);
  }
  const int hp = Unit(slot).SlotHP;
  // A failed draw shows nothing, unlike resistance, which shows its own text. Units with 4 HP or
  // less are left out, and 9 HP gives a hit of 5 so that half, rounded down, remains.
  if (Random(100) > kTakesAbove && hp > 4) {
    Hit(slot, HalfOf(hp), kIgnoresDefence);
    WaitScaled(300);
  }
}

}  // namespace

// Shared by three callers, told apart by the actor's current command. The character's own command
// sets the whole field as its area; DoEnemySkill and DoSpecialMove must have set shape and target
// kind before they call. The target side is set here for all of them. A sub-command other than the
// two known ones still glows and aims, but plays no scene and hits nothing.
void RunCharacterSpecial(int sub_command) {
  const int actor = Actor();
  if (!IsBattleSlot(actor)) return;
  // Read before the command can be rewritten below, because the captions further down still depend
  // on it.
  const bool enemy_skill = Is(actor, TBattleCommand::EnemySkill);
  if (Is(actor, TBattleCommand::CharacterSpecial)) {
    Game.Action.AreaShape = kWholeField;
    Game.Action.SpellTargetKind = kEveryUnitInArea;
    ShowCaption(10, 40, "テリーザ特殊コマンド"_sj);
    PresentBackBuffer();
  } else if (!enemy_skill) {
    // Settled as the character's own command: its hits keep their element.
    CommandOf(actor) = int(TBattleCommand::CharacterSpecial);
  }
  // An enemy skill gets no name here, as DoEnemySkill looks after its caption.
  if (!enemy_skill && sub_command == kDeadlyStare) ShowCaption(210, 10, DescrambleText(kScrambledDeadlyStare));
  if (!enemy_skill && sub_command == kSoulBinder) ShowCaption(210, 10, DescrambleText(kScrambledSoulBinder));
  const int side = OpposingSide(actor);
  Game.Action.TargetSide = side;
  ShowActorGlow(actor);
  SelectEffectArea();
  if (sub_command == kDeadlyStare) battle_ports::PlayEffect(kDeadlyStareEffect);
  if (sub_command == kSoulBinder) battle_ports::PlayEffect(kSoulBinderEffect);
  SaveScreen();
  for (int s = side; s < side + kSideSlots && !Quitting(); ++s) {
    // Units already at 0 HP are passed over even when the area covers them, so neither the stare
    // nor the statuses reach a fallen unit.
    if (!IsHit(s) || !Stands(s)) continue;
    if (sub_command == kDeadlyStare) DeadlyStare(s);
    if (sub_command == kSoulBinder) SoulBinder(s);
  }
  Finish(900);
  DrawPartyStatusBar();
}

void DoCharacterSpecial() {
  const int actor = Actor();
  if (!IsBattleSlot(actor)) return;
  RunCharacterSpecial(Battle.BattleParam[size_t(actor)]);
}

// --- the dragon command ---

namespace {

// One row per dragon. The command's parameter counts from 1, so DoDragonCommand reads row
// parameter - 1, and the constants for the second and third dragon hold parameters, not row
// indexes.
struct Dragon {
  const char* caption;
  const char* name;
  int effect;
  int area_shape;
};

// The cat's flare sweeps from the party's side over the enemies, as the
// summoned flare does, over the same area as the other two dragons.
constexpr Dragon kDragons[] = {
    {"ドラゴンモード", "猫フレア", 119, 3},
    {"魔竜召喚", "シャイニングフォース", 68, 3},
    {"魔竜召喚", "拡散波動砲", 154, 3},
};
constexpr int kNeedsPartner = 2;
constexpr int kCannonDragon = 3;

// The member whose strength the second dragon needs: -1 when none is there.
int DragonPartner() {
  constexpr int kPartnerKind = 29;
  // While the second party travels, the partner is looked for by kind and may stand in any member
  // slot up to PartyLast. Otherwise its slot is fixed by the story flag, and no kind is checked.
  if (Game.ScenarioVars[sv::SecondPartyTravels] == 1) {
    for (int s = 0; s <= std::min<int>(Game.PartyLast, 4); ++s) {
      if (Unit(s).SlotKind == kPartnerKind) return s;
    }
    return -1;
  }
  // The story raises this flag when the party changes; it also moves the partner.
  return Game.ScenarioVars[sv::FairyEatingAllowed] == 1 ? 2 : 1;
}

// Whether the summon can go ahead; shows the failure when it cannot.
bool PartnerReady(int actor, int partner) {
  // The -1 test has to come first, since the other two use the partner as an index. A partner that
  // has fallen or sleeps also stops the summon.
  const bool ready = partner >= 0 && Stands(partner) && Battle.SleepCount[size_t(partner)] == 0;
  if (ready) return true;
  PopUp(actor, "失敗"_sj, kPopupNeutral);
  // The second pop-up appears only over a slot within the party, because the fixed slot 1 or 2 may
  // lie beyond PartyLast.
  if (partner >= 0 && partner <= Game.PartyLast) PopUp(partner, "失敗"_sj, kPopupNeutral);
  Finish(1200);
  return false;
}

int DragonPower(int dragon, int actor, int partner) {
  // Worked out in 64 bits and clamped at the end, so large levels or story values cannot overflow
  // on the way.
  const int64_t v = Game.ScenarioVars[sv::DragonLevel];
  const int64_t level = Unit(actor).SlotLevel;
  int64_t power = 0;
  if (dragon == 1) power = v * 600 + 95;
  if (dragon == kNeedsPartner) {
    // With a dragon level of 2 this gives 1900 plus 0 to 3199. An actor at level 120 adds a
    // further 0 to 399, and the partner's item then doubles the whole sum, draws included. The
    // test for a level above 100 also keeps the bound given to Random positive, at least 20.
    power = 1200 + v * 350 + Random(3200);
    if (level > 100) power += Random(int(std::min<int64_t>(20 * level - 2000, INT32_MAX)));
    if (MemberHasItemEquipped(partner, kDragonItem)) power *= 2;
  }
  if (dragon == kCannonDragon) power = 84 * level - 1000 + Random(2000);
  return int(std::clamp<int64_t>(power, INT32_MIN, INT32_MAX));
}

}  // namespace

void DoDragonCommand() {
  const int actor = Actor();
  if (!IsBattleSlot(actor)) return;
  const int dragon = Battle.BattleParam[size_t(actor)];
  if (dragon < 1 || dragon > int(std::size(kDragons))) return;
  const Dragon& d = kDragons[dragon - 1];
  ShowCaption(10, 40, ToGameText(d.caption));
  PresentBackBuffer();
  ShowCaption(210, 10, ToGameText(d.name));
  ShowActorGlow(actor);
  const int partner = dragon == kNeedsPartner ? DragonPartner() : -1;
  // Leaving here skips the aim, the scene and the MP payment, so a failed summon costs the actor
  // no MP.
  if (dragon == kNeedsPartner && !PartnerReady(actor, partner)) return;
  Game.Action.TargetSide = kEnemySide;
  Game.Action.EffectNo = d.effect;
  Game.Action.AreaShape = d.area_shape;
  Game.Action.SpellTargetKind = kEveryUnitInArea;
  SelectEffectArea();
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  for (int s = kEnemySide; s < kEnemySide + kSideSlots && !Quitting(); ++s) {
    if (!IsHit(s)) continue;
    // Worked out anew for each target, so the draws of the second and third dragon differ from one
    // unit to the next. The first dragon has no draw and strikes with equal power.
    const int power = DragonPower(dragon, actor, partner);
    Game.Action.SpellParam = power;
    Hit(s, power, dragon == 1 ? kFire : kHeaven);
  }
  Finish(1200);
  constexpr int kPaysMP = 9;
  // Only this kind pays, by the spell level set for its slot, and MP stops at 0. The size check
  // keeps a slot beyond the members from indexing the panel's array.
  if (Unit(actor).SlotKind == kPaysMP && actor < int(Panels.MemberSpellLevel.size())) {
    TUnitSlot& rider = Unit(actor);
    rider.SlotMP = std::max(rider.SlotMP - Panels.MemberSpellLevel[size_t(actor)], 0);
  }
}

// --- the divine punishment ---

void DoDivinePunishment() {
  const int actor = Actor();
  if (!IsBattleSlot(actor)) return;
  const int sub_command = Battle.BattleParam[size_t(actor)];
  if (sub_command != 1 && sub_command != 2) return;
  ShowCaption(10, 40, "神罰"_sj);
  PresentBackBuffer();
  const bool great = sub_command == 2;
  ShowCaption(210, 10, great ? "超魔道分解"_sj : "分解処理"_sj);
  ShowActorGlow(actor);
  Panels.ListRow = sub_command;  // the scene draws the punishment by it
  battle_ports::PlayEffect(great ? 81 : 80);
  SaveScreen();
  const int side = OpposingSide(actor);
  Game.Action.TargetSide = side;
  for (int s = side; s < side + kSideSlots && !Quitting(); ++s) {
    // No area is chosen here and the hit flags are not read: every standing unit of the opposing
    // side gets its own draw.
    if (!Stands(s)) continue;
    const int hp = Unit(s).SlotHP;
    // The great form strikes on 46 to 99, 54 times in 100, and the lesser on 61 to 99, 39 times in
    // 100. Units with 4 HP or less are spared.
    if (Random(100) > (great ? 45 : 60) && hp > 4) {
      const int left = great ? hp / 3 : hp / 2;
      // The extra 1 leaves the target one point above the fraction. From 100 HP the great form
      // asks for 66, leaving 34, and the lesser asks for 49, leaving 51.
      Hit(s, hp - left - 1, kIgnoresDefence);
    }
    PresentBackBuffer();
    WaitScaled(300);
  }
  Finish(900);
}

// --- the special move ---

namespace {

struct SpecialMove {
  int kind;
  const char* name;
  int effect;
};

// Looked up by the unit's kind, not by its slot. Kinds 11 and 29 can be overruled by the two
// single rows below, and a kind without a row gets the unknown move.
constexpr SpecialMove kSpecialMoves[] = {
    {2, "レイ・ガン", 106},          {3, "ホワイトフレア猫式", 102},     {6, "サイコブラスト", 123},
    {9, "セイントストーム", 157},    {11, "ショックウェーブ", 107},      {23, "イスタルキャノン", 178},
    {26, "メガハンマー", 108},       {29, "気合弾", 39},                 {33, "生者必滅", 182},
    {51, "グレネードボム", 174},     {53, "アクアストーム", 179},        {56, "ビッグトルネード", 180},
    {57, "スターダスト・レイ", 176}, {60, "マインドブラスト", 181},      {65, "心臓発作", 43},
    {74, "ブラックホール", 177},     {78, "ライフブースター", 144},      {79, "押し潰し", 175},
    {85, "ブラックカース", 183},
};
constexpr SpecialMove kLightSwordMove = {11, "光神流星剣", 89};
constexpr SpecialMove kDragonModeMove = {29, "ドラゴンモード", 74};
constexpr SpecialMove kUnknownMove = {0, "正体不明", 90};

constexpr int kBindingKind = 12;
constexpr int kLightSwordKind = 11;
constexpr int kLightSword = 39;
constexpr int kDragonKind = 29;
constexpr int kHeartAttackKind = 65;
constexpr int kLifeBoosterKind = 78;

bool InDragonMode(int slot) { return Unit(slot).SlotKind == kDragonKind && Game.ScenarioVars[sv::DragonMode] == 1; }

const SpecialMove& MoveOf(int slot) {
  const int kind = Unit(slot).SlotKind;
  // The two exceptions are tested before the table because their kinds have ordinary rows there
  // too, which would otherwise be found first.
  if (kind == kLightSwordKind && MemberHasItemEquipped(slot, kLightSword)) return kLightSwordMove;
  if (InDragonMode(slot)) return kDragonModeMove;
  for (const SpecialMove& move : kSpecialMoves) {
    if (move.kind == kind) return move;
  }
  return kUnknownMove;
}

// The heart gives out: the member falls by its own move.
void OwnFall(int actor) {
  PopUp(actor, "×"_sj, kPopupHarm);
  Unit(actor).SlotHP = 0;
  Battle.FallenFlag[size_t(actor)] = 1;
}

// Every hit unit of the actor's side is healed in full, up to 9999; the
// barrier rises again when it reaches the member who holds it.
void LifeBooster(int actor) {
  constexpr int kBarrierHolderKind = 2;
  const int side = OwnSide(actor);
  for (int s = side; s < side + kSideSlots && !Quitting(); ++s) {
    if (!IsHit(s)) continue;
    TUnitSlot& unit = Unit(s);
    // The lower bound keeps a unit whose HP is above its maximum from losing any. The amount goes
    // into ActionPower before the pop-up and is cleared afterwards, so it does not linger in the
    // pending action.
    Game.Action.ActionPower = std::clamp(unit.SlotMaxHP - unit.SlotHP, 0, 9999);
    unit.SlotHP += Game.Action.ActionPower;
    ShowBattlerPopup(s, kPopupRecovery);
    Game.Action.ActionPower = 0;
    PresentBackBuffer();
    PumpMessages();
    if (s == 0 && unit.SlotKind == kBarrierHolderKind) Game.BarrierCount = 3;
  }
}

int StrikePower(int actor) {
  const TUnitSlot& unit = Unit(actor);
  // Attack counts once and magic 1.3 times, kept in whole numbers by scaling with 10. Attack 100
  // and magic 50 give 1650 over 10, which is 165.
  int64_t power = RoundHalfEven(int64_t(unit.SlotAttack) * 10 + int64_t(unit.SlotMagic) * 13, 10);
  if (InDragonMode(actor)) {
    // Dragon mode raises the power by half and adds 0 to 998. From 165 the exact result is 247.5,
    // which rounds to the even 248 before the draw; the item then doubles both parts.
    power = RoundHalfEven(power * 3, 2) + Random(999);
    if (MemberHasItemEquipped(actor, kDragonItem)) power *= 2;
  }
  return int(std::clamp<int64_t>(power, INT32_MIN, INT32_MAX));
}

}  // namespace

void DoSpecialMove() {
  const int actor = Actor();
  if (!IsBattleSlot(actor)) return;
  ShowCaption(10, 40, "必殺技"_sj);
  PresentBackBuffer();
  WaitScaled(800);
  // These are the defaults for an ordinary strike. The kinds that need another area or side change
  // them before SelectEffectArea, which has to see the final values.
  Game.Action.AreaShape = 2;
  Game.Action.SpellTargetKind = kEveryUnitInArea;
  Game.Action.TargetSide = OpposingSide(actor);
  const int kind = Unit(actor).SlotKind;
  if (kind == kBindingKind) {
    // Handed over whole: the special shows its own name, plays its own scene and restores the
    // screen, so nothing below may run as well. It keeps the area shape set above but sets the
    // target side itself.
    RunCharacterSpecial(kSoulBinder);
    return;
  }
  const SpecialMove& move = MoveOf(actor);
  if (kind == kHeartAttackKind) Game.Action.AreaShape = kWholeField;
  if (kind == kLifeBoosterKind) Game.Action.TargetSide = OwnSide(actor);
  Game.Action.EffectNo = move.effect;
  ShowCaption(210, 10, ToGameText(move.name));
  PresentBackBuffer();
  SelectEffectArea();
  battle_ports::PlayEffect(move.effect);
  SaveScreen();
  // Two kinds replace the strike: one fells the actor and hits nobody else, the other heals its
  // own side. The remaining kinds, the unknown move among them, strike the opposing units in the
  // area.
  if (kind == kHeartAttackKind) {
    OwnFall(actor);
  } else if (kind == kLifeBoosterKind) {
    LifeBooster(actor);
  } else {
    const int side = Game.Action.TargetSide;
    for (int s = side; s < side + kSideSlots && !Quitting(); ++s) {
      // The power is computed per target, which matters in dragon mode, where each unit gets a
      // fresh draw.
      if (IsHit(s)) Hit(s, StrikePower(actor), kPhysical);
    }
  }
  Finish(900);
}
