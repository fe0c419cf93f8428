#pragma once
#include <array>
#include <optional>

// The battles the story fights by number, the enemy groups of random battles
// and what a boss brings along: its rectangle and its entrance.

inline constexpr int kFixedBattleCount = 37;
inline constexpr int kEncounterGroupCount = 17;
inline constexpr int kKeepMusic = -1;
// A position of -1 is drawn like a random battle's.
inline constexpr int kRandomPosition = -1;

struct FixedEnemy {
  int slot = 0;  // 10..19; 0 ends the list
  int type = 0;
  int x = kRandomPosition;
  int y = kRandomPosition;
};

struct FixedBattleRow {
  std::array<FixedEnemy, 6> enemies{};
  int music = kKeepMusic;
  int boss_kind = 0;  // 0 or 10..20
  int boss_battle = 0;
  bool random_positions = false;  // every enemy is placed like in a random battle
};

// The row of battle `number` (1..37), or nothing.
const FixedBattleRow* FixedBattleOf(int number);
// The three enemy types of group `group` (1..17), or nothing.
std::optional<std::array<int, 3>> EncounterGroupTypes(int group);

struct BossRect {
  int x, y, w, h;
};
// Slot 10's rectangle for boss kind `kind` (10..20).
std::optional<BossRect> BossRectOf(int kind);
// The entrance effect of boss kind `kind`; 0 for none.
int BossEntranceEffect(int kind);
// The opening script's first record for battle `number`; 0 for none.
int OpeningScriptOf(int number);
// Boss kinds whose boss is two halves that act in turn (slots 11 and 12).
inline bool IsTwoHalvedBoss(int kind) { return kind == 18 || kind == 20; }
