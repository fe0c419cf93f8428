#pragma once
#include <span>
#include <string>
#include <string_view>

// Character kinds: names, growth per level, movement and reserve slots; the
// level-up rule, spell learning, reserve experience and the spell presets.

struct CharacterKindRow {
  int Kind = 0;
  std::string_view Name;  // UTF-8
  int HP = 0, MP = 0, Attack = 0, Defence = 0, Magic = 0;  // growth per level
  int Move = 0;
  int ReserveSlot = 0;  // 20..41, 0 = none
};

struct LearnedSpellRow {
  int Kind = 0;
  int Level = 0;  // level reached
  int Spell = 0;
  int SpellLevel = 0;
};

inline constexpr int kSpellPresetMax = 19;
inline constexpr int kReserveLevelCap = 500;  // reserve characters gain no experience from here on

std::span<const CharacterKindRow> CharacterKindRows();
std::span<const LearnedSpellRow> LearnedSpellRows();
const CharacterKindRow* FindCharacterKind(int kind);
bool IsUnitSlot(int slot);

// Experience needed to rise from `level` to the next: 25 L (L + 1), 0 for L <= 0.
long long LevelUpThreshold(int level);

// Recomputes name, growth, move and the five values of the slot from its kind and level.
void SetupCharacter(int slot);
// The home slot of a recruitable kind among the reserve, 0 for none.
int ReserveSlotOfKind(int kind);
// Fills Game.KD.SpellPreset with preset 1..19 (any other number leaves it all 0).
void LoadSpellPreset(int preset);
// One level-up test of Game.ActingSlot; sets Tables.LevelUpFlag when it raised the level.
void CheckCreatureLevelUp();
// Applies the learning table at `level`; `text` gets "name level を覚えた！" or stays empty.
void LearnSpellAtLevel(int slot, int level, std::string& text);
// The battle's experience (Game.ExpReward) for the recruited reserve, while the story allows it.
void GrantRosterExperience();
