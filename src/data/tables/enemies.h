#pragma once
#include <array>
#include <span>
#include <string_view>

// The enemy table: the 92 enemy types with their fighting values, rewards,
// resistances and the three action codes an enemy chooses from in battle.

inline constexpr int kEnemyTypeMax = 92;

struct EnemyRow {
  std::string_view Name;  // UTF-8
  int HP = 0;
  int Attack = 0;
  int Defence = 0;
  int Magic = 0;
  int Move = 0;     // grid cells; 0 = does not move, 99 = unlimited
  int Picture = 0;  // "M" + three digits
  int Exp = 0;
  int Gold = 0;
  std::string_view Element;  // six digits: wind, water, fire, thunder, heaven, underworld
  std::string_view Status;   // five digits: sleep, seal, poison, death, fifth
  std::array<std::string_view, 3> Actions;
  int Reward = 0;  // -31..-1 a summon, 1..10 HP, 11..20 MP when eaten; 0 none
};

// Rows for types 1..92, in type order (the boss-dependent codes of 89..91 are
// applied by LoadEnemy).
std::span<const EnemyRow> EnemyRows();

bool IsEnemyType(int type);

// Reads Tables.EnemyTypeIn, Tables.EnemyLoadDryRun, Game.ActingSlot, Game.BossKind.
// Sets Game.EnemyActions and Game.EnemyRewardCode; unless a dry run, fills the
// acting battle slot's name, values, rewards and resistances.
void LoadEnemy();
