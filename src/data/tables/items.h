#pragma once
#include <array>
#include <span>
#include <string_view>

// The item table: what the characters equip and the bag holds. Ids 1..126;
// 109 holds no item.

inline constexpr int kItemIdMax = 126;
inline constexpr int kItemIdNone = 109;
inline constexpr int kLightSwordItem = 39;

struct ItemSpell {
  int Spell = 0;  // spell id 1..14, 0 = none
  int Level = 0;  // a power of two 1..4096
};

struct ItemRow {
  int Id = 0;
  std::string_view Name;  // UTF-8
  int Attack = 0;
  int Defence = 0;
  int Magic = 0;
  int Move = 0;
  std::array<ItemSpell, 3> Spells{};
  std::string_view Note;  // UTF-8
  int Rank = 0;
};

// The 125 rows in id order, and the three forms of item 39 by LightSwordStage.
std::span<const ItemRow> ItemRows();
std::span<const ItemRow> LightSwordForms();

// True for the ids that name an item (1..126 except 109). Ids that come from
// save files or script arguments are checked with it where they enter.
bool IsItemId(int id);

// Fills Game.CurrentItem. Spell pairs are always cleared; 0 empties the record;
// 109, ids out of range and item 39 at an unknown stage keep the rest of the
// previous record.
void LoadItem(int id);
