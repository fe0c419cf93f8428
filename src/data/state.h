#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/scenario_vars.h"

// The game's shared state: unit slots, party and progress, the scenario
// variables, the character template and the current records of the table
// lookups. Texts are CP932 bytes.

inline constexpr int kUnitSlotCount = 50;
inline constexpr int kBagSize = 1000;
inline constexpr int kSpellSlots = 50;

struct TUnitSlot {
  std::string SlotName;
  int SlotHP = 0;
  int SlotMaxHP = 0;
  int SlotMP = 0;
  int SlotMaxMP = 0;
  int SlotAttack = 0;
  int SlotDefence = 0;
  int SlotMagic = 0;
  int SlotLevel = 0;
  int SlotExp = 0;
  int SlotKind = 0;  // 0 = empty
  int SlotEquip1 = 0;
  int SlotEquip2 = 0;
  int SlotEquip1Plus = 0;
  int SlotEquip2Plus = 0;
  int SlotSpare1 = 0;
  int SlotCostume = 0;
  int SlotRosterState = 0;
  int SlotSpare2 = 0;
  int SlotSpare3 = 0;
  int SlotSpare4 = 0;
  int SlotMove = 0;
  int SlotHPGrowth = 0;
  int SlotMPGrowth = 0;
  int SlotAttackGrowth = 0;
  int SlotDefenceGrowth = 0;
  int SlotMagicGrowth = 0;
  int SpecialGauge = 0;
  std::array<int, kSpellSlots> SlotSpells{};
  std::array<int, kSpellSlots> SlotSpellAux{};
  std::array<int, kSpellSlots> SlotSpellsEffective{};
};

// Slots 0..4 party, 9 the party side's extra actor, 10..19 enemies, 20..49 reserve.
using TUnitSlots = std::array<TUnitSlot, kUnitSlotCount>;

// The item bag: item id per entry (0 = free) and its plus level.
struct TItemBag {
  std::array<int, kBagSize> BagItem{};
  std::array<int, kBagSize> BagItemPlus{};
};

struct TCharTemplate {
  std::string Name;  // never filled: a placed character is named by its kind
  int Level = 0;
  int Equip1 = 0;
  int Equip2 = 0;
  int Equip1Plus = 0;
  int Equip2Plus = 0;
  int Exp = 0;
  std::array<int, kSpellSlots> SpellPreset{};
};

struct TItemRecord {
  std::string Name;
  int Attack = 0;
  int Defence = 0;
  int Magic = 0;
  int Move = 0;
  std::array<int, 3> AddedSpell{};
  std::array<int, 3> AddedSpellLevel{};
  std::string Note;
  int Rank = 0;
};

struct TActionParams {
  int TargetSide = 0;  // 0 party side, 10 enemy side
  int SpellTargetKind = 0;
  int SpellParam = 0;
  uint8_t DamageElement = 0;  // 1..6 an element, 9 ignores defence, 10 physical
  int ActionPower = 0;
  int EffectNo = 0;
  int AreaShape = 0;
  int TargetSlot = 0;
};

struct TSpellRecord {
  int SpellId = 0;     // input of the lookup
  int SpellLevel = 0;  // input of the lookup
  std::string SpellName;
  std::string SpellMenuName;
  std::string SpellText;
  int SpellLevelShown = 0;
};

struct TSummonRecord {
  int Power = 0;
  std::string Description;
  int MPCost = 0;
  int PictureCode = 0;
  std::string Name;
  std::string SkillText;
  int Kind = 0;
  int SubKind = 0;
  int SkillPower = 0;
  int ExtraA = 0;
  int ExtraB = 0;
};

struct TAreaRecord {
  std::string Name;
  int X = 0;
  int Y = 0;
  int AreaScenarioPos = 0;
  std::array<int, 4> AreaLinks{};  // up, down, left, right
};

// All of the game data subsystem's state: one instance, `Game`.
struct DataState {
  TUnitSlots Units{};

  // Per battle slot, written by the enemy lookup.
  std::array<std::string, 20> ElementResist{};
  std::array<std::string, 21> StatusResist{};
  std::array<int, 20> EnemyExp{};
  std::array<int, 20> EnemyGold{};
  std::array<std::string, 3> EnemyActions{};
  int EnemyRewardCode = 0;

  // Party and progress.
  int16_t PartyLast = 0;
  std::array<uint8_t, 10> PartyOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int Gold = 0;
  TItemBag Bag{};
  std::array<int, 100> SummonList{};
  std::array<int, 100> VisitedPlaces{};
  int ResumeRecord = 0;
  int CurrentPlace = 0;
  int HeaderMarker = 0;
  int SaveVersion = 0;
  int SecondPartMode = 0;
  int LastSaveSlot = 0;
  int DataOnlyLoad = 0;
  int JustLoaded = 0;
  int ShipX = 0;
  int ShipY = 0;
  int UnstableCount = 0;
  int BarrierCount = 0;
  int ReserveMode = 0;
  int OnSeaMap = 0;  // 1 while the sea view is the party's view
  std::array<std::string, 100> SaveSlotCaption{};  // 1..99
  std::array<int, 100> SaveSlotPlace{};            // 1..99

  std::array<int, kScenarioVarCount> ScenarioVars{};

  TCharTemplate KD{};

  // Current records of the table lookups.
  TItemRecord CurrentItem{};
  TSpellRecord CurrentSpell{};
  TActionParams Action{};
  TSummonRecord CurrentSummon{};
  TAreaRecord CurrentArea{};

  // Battle values the table lookups read: the acting unit (99 = every unit has
  // acted), the battle's number and boss kind, and its experience reward.
  int ActingSlot = 0;
  int BattleNumber = 0;
  int BossKind = 0;
  int ExpReward = 0;
};

extern DataState Game;

// The name a placeholder slot (a character of kind 0 placed by the script) shows.
inline constexpr const char* kPlaceholderSlotName = "nill";

// Back to the zeroed state of program start.
void ResetDataState();
// The start values that start-up gives before the title.
void ApplyGameStartValues();
