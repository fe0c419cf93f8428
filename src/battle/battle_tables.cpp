/*
 * Holds the fixed data of battles and answers lookups by number: the set battles, the enemy types
 * of the encounter groups, the bosses' rectangles and entrance effects, and the opening scripts.
 * Battles and groups are numbered from 1 and found by position, while bosses and openings are
 * searched by a key. The boss kind in a battle row is the key into the boss table, so a new kind
 * needs a row in both. Unknown numbers give a null pointer, an empty optional or 0, which the
 * caller has to expect.
 */
#include "battle/battle_tables.h"

namespace {

constexpr int R = kRandomPosition;

// Lists shorter than six are filled up with default entries, and an enemy written without a
// position keeps the defaults of its type. The closing false is what sets these rows apart from
// those of RandomRow.
FixedBattleRow Row(std::array<FixedEnemy, 6> enemies, int music, int boss_kind = 0, int boss_battle = 0) {
  return {enemies, music, boss_kind, boss_battle, false};
}

FixedBattleRow RandomRow(std::array<FixedEnemy, 6> enemies, int music) {
  return {enemies, music, 0, 0, true};
}

// Fills the whole row with one enemy type: SixOf(18, 1) gives slots 10 to 15 type 18 at random
// positions, with music 1.
FixedBattleRow SixOf(int type, int music) {
  std::array<FixedEnemy, 6> six{};
  for (int i = 0; i < 6; ++i) six[size_t(i)] = {10 + i, type, R, R};
  return RandomRow(six, music);
}

constexpr int K = kKeepMusic;

// Built once, on the first call, and kept for the rest of the run. A row's place is its battle
// number, so a row put in the middle would renumber those after it. Rows with a boss kind hold a
// single enemy without a position. Kinds 17, 19 and 20 leave boss_battle at 0, while the other
// kinds set it to 1.
const std::array<FixedBattleRow, kFixedBattleCount>& FixedBattles() {
  static const std::array<FixedBattleRow, kFixedBattleCount> rows = {
      RandomRow({{{10, 1}, {11, 3}}}, K),                           // 1
      RandomRow({{{10, 1}, {11, 2}, {12, 3}, {13, 3}}}, K),         // 2
      Row({{{10, 4, 240, 240}}}, 5),                                // 3
      Row({{{10, 11, 240, 160}, {11, 11, 200, 240}}}, 16),          // 4
      Row({{{10, 15, 280, 200}, {11, 16, 160, 200}}}, 16),          // 5
      Row({{{10, 17}}}, 5, 10, 1),                                  // 6
      SixOf(18, 1),                                                 // 7
      Row({{{10, 22, 240, 200}}}, 16),                              // 8
      Row({{{10, 23, 120, 200}, {11, 19, 320, 200}, {12, 21, 280, 280}}}, 16),  // 9
      Row({{{10, 24}}}, 5, 11, 1),                                  // 10
      Row({{{10, 25, 240, 240}}}, 1),                               // 11
      Row({{{10, 29, 240, 200}, {11, 29, 120, 240}, {12, 29, 200, 320}}}, 16),  // 12
      Row({{{10, 33, 240, 200}}}, 16),                              // 13
      Row({{{10, 34}}}, 5, 12, 1),                                  // 14
      Row({{{10, 35}}}, 5, 13, 1),                                  // 15
      Row({{{10, 39, 240, 240}}}, 16),                              // 16
      Row({{{10, 40}}}, 5, 14, 1),                                  // 17
      Row({{{10, 45, 320, 200}, {11, 44, 200, 160}, {12, 44, 160, 240}}}, 16),  // 18
      Row({{{10, 49, 320, 160}, {11, 50, 280, 240}, {12, 48, 160, 200}}}, K),   // 19
      Row({{{10, 49, 200, 160}, {11, 50, 160, 240}, {12, 51, 320, 200}}}, 16),  // 20
      Row({{{10, 55}}}, 5, 15, 1),                                  // 21
      Row({{{10, 59, 240, 200}}}, 16),                              // 22
      Row({{{10, 60, 200, 200}, {11, 60, 280, 240}}}, 16),          // 23
      Row({{{10, 61}}}, 5, 16, 1),                                  // 24
      Row({{{10, 65, 240, 240}}}, 16),                              // 25
      Row({{{10, 65, 240, 240}}}, K),                               // 26
      SixOf(66, 16),                                                // 27
      Row({{{10, 67, 160, 200}, {11, 67, 280, 240}}}, 16),          // 28
      Row({{{10, 71, 240, 240}}}, 5),                               // 29
      Row({{{10, 72, 240, 240}}}, 16),                              // 30
      Row({{{10, 73}}}, K, 17),                                     // 31
      Row({{{10, 75}}}, 5, 18, 1),                                  // 32
      Row({{{10, 81, 240, 240}, {11, 82, 200, 200}, {12, 83, 160, 280}}}, 16),  // 33
      Row({{{10, 84}}}, 5, 19),                                     // 34
      Row({{{10, 88, 240, 240}}}, 16),                              // 35
      Row({{{10, 89}}}, 28, 20),                                    // 36
      SixOf(92, 1),                                                 // 37
  };
  return rows;
}

// Group 15's third type repeats group 14's.
constexpr std::array<std::array<int, 3>, kEncounterGroupCount> kGroups = {{
    {1, 2, 3},    {5, 6, 7},    {8, 9, 10},   {12, 13, 14}, {19, 20, 21}, {26, 27, 28},
    {30, 31, 32}, {36, 37, 38}, {41, 42, 43}, {46, 47, 48}, {52, 53, 54}, {56, 57, 58},
    {62, 63, 64}, {68, 69, 70}, {76, 77, 70}, {78, 79, 80}, {85, 86, 87},
}};

struct BossRow {
  int kind;
  BossRect rect;
  int entrance;
};
// The kind is the key, so the order of the rows is free, but a repeated kind would never be
// reached. Kinds 13 and 14 share their rectangle and entrance, as do 18 and 20.
constexpr BossRow kBosses[] = {
    {10, {4, 48, 500, 360}, 129},  {11, {67, 33, 386, 407}, 117}, {12, {10, 20, 482, 402}, 124},
    {13, {28, 50, 463, 362}, 120}, {14, {28, 50, 463, 362}, 120}, {15, {29, 38, 460, 325}, 100},
    {16, {35, 13, 450, 427}, 94},  {17, {0, 0, 520, 440}, 160},   {18, {20, 20, 470, 420}, 162},
    {19, {0, 40, 460, 400}, 170},  {20, {20, 20, 470, 420}, 162},
};

// Null for a kind without a row, which includes the 0 of an ordinary battle. The pointer leads
// into the constant table and stays valid.
const BossRow* BossOf(int kind) {
  for (const BossRow& row : kBosses) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

struct OpeningRow {
  int battle;
  int record;
};
// Keyed by battle number, not by boss kind: battles 3, 26 and 29 have an opening without being
// boss rows, and boss battles such as 15 and 21 have none.
constexpr OpeningRow kOpenings[] = {{3, 100},   {6, 255},   {10, 469},  {14, 870}, {17, 1163},
                                    {24, 1429}, {26, 1570}, {29, 1766}, {32, 1904}};

}  // namespace

// Battle 37 is read from index 36; 0 and numbers past the count give null. The caller gets the
// shared row itself, not a copy.
const FixedBattleRow* FixedBattleOf(int number) {
  if (number < 1 || number > kFixedBattleCount) return nullptr;
  return &FixedBattles()[size_t(number - 1)];
}

// Group 4 is read from index 3 and gives types 12, 13 and 14.
std::optional<std::array<int, 3>> EncounterGroupTypes(int group) {
  if (group < 1 || group > kEncounterGroupCount) return std::nullopt;
  return kGroups[size_t(group - 1)];
}

std::optional<BossRect> BossRectOf(int kind) {
  if (const BossRow* row = BossOf(kind)) return row->rect;
  return std::nullopt;
}

// A result of 0 means that the kind has no row and so no entrance effect.
int BossEntranceEffect(int kind) {
  const BossRow* row = BossOf(kind);
  return row ? row->entrance : 0;
}

// A result of 0 means that the battle has no opening, as for battle 25, although battle 26 sets
// the same enemy in the same place and gives 1570.
int OpeningScriptOf(int number) {
  for (const OpeningRow& row : kOpenings) {
    if (row.battle == number) return row.record;
  }
  return 0;
}
