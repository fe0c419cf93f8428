#pragma once
#include <array>
#include <span>
#include <string_view>

// The spell table: 14 spells, each at the 13 power levels 1..4096.

inline constexpr int kSpellIdMax = 14;
inline constexpr int kSpellLevelCount = 13;  // 1, 2, 4, ..., 4096
inline constexpr int kSpellLevelMax = 4096;
inline constexpr int kKeep = -1;  // this level leaves the value as it was

struct EffectBand {
  int MaxLevel = 0;  // the band runs from the previous band's end + 1 to here
  int Effect = 0;
};

struct SpellRow {
  std::string_view Name;  // UTF-8
  std::string_view Text;  // UTF-8
  int TargetSide = 0;
  int TargetKind = 0;
  int Element = 0;
  int Param = 0;  // SpellParam when the level sets none
  std::array<EffectBand, 4> Bands{};
  std::array<int, kSpellLevelCount> Power{};  // ActionPower by level
  std::array<int, kSpellLevelCount> Shape{};  // AreaShape by level
  std::array<int, kSpellLevelCount> ParamByLevel{};
};

// Rows for spell ids 1..14, in id order.
std::span<const SpellRow> SpellRows();

// The index 0..12 of a power-of-two level 1..4096, or -1 for any other level.
int SpellLevelIndex(int level);
// Spell ids and levels that come from save files or script arguments are
// checked with these where they enter: any other level leaves parts of the
// previous lookup in the current spell.
bool IsSpellId(int id);
inline bool IsSpellLevel(int level) { return SpellLevelIndex(level) >= 0; }

// Reads Game.CurrentSpell.SpellId / SpellLevel, Game.ActingSlot, Game.BattleNumber
// and the enemy-status switches; fills the current spell and Game.Action.
void LoadSpell();
