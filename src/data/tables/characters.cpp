/*
 * Derives a unit's name and fighting values from its kind and level, and drives level-ups and the
 * spells learned with them. SetupCharacter is the shared base: a level-up raises the level and
 * then calls it to recompute the values. The level-up test takes its slot from Game.ActingSlot and
 * reports through Tables.LevelUpFlag, so callers set the slot and clear the flag before each test.
 * Experience is a running total that a level-up does not reduce.
 */
#include "data/tables/characters.h"

#include <algorithm>
#include <array>
#include <climits>

#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/tables/table_text.h"
#include "data/tables/tables_state.h"

namespace {

// Columns: kind, name, growth of HP, MP, attack, defence and magic, move, reserve slot. The first
// row at level 10 gives 480 HP, 10 MP and 160 attack.
constexpr std::array<CharacterKindRow, 23> kKinds = {{
    {2, "ヴァレク", 48, 1, 16, 5, 3, 4, 25},
    {3, "カティ", 36, 2, 13, 7, 4, 4, 20},
    {6, "ラティス", 28, 6, 5, 4, 10, 2, 21},
    {9, "ユリティース", 40, 42, 5, 4, 12, 2, 29},
    {11, "アルテア", 44, 34, 12, 6, 11, 3, 26},
    {12, "テリーザ", 32, 6, 7, 6, 7, 2, 24},
    {23, "イスタル", 40, 37, 9, 5, 10, 2, 37},
    {26, "ミューオン", 38, 58, 8, 4, 13, 4, 30},
    {27, "ミリア", 31, 6, 3, 5, 7, 2, 0},
    {29, "レックス", 44, 14, 13, 8, 8, 3, 28},
    {33, "ラティス", 45, 11, 13, 9, 8, 3, 38},
    {51, "鈴", 44, 14, 14, 8, 7, 4, 31},
    {53, "ルクレーク", 40, 41, 7, 6, 12, 4, 35},
    {54, "メリー", 35, 26, 9, 5, 10, 2, 29},
    {56, "ペルシャ", 39, 62, 6, 5, 13, 2, 34},
    {57, "フォーマルハウト", 42, 22, 12, 9, 9, 3, 32},
    {60, "みやび", 41, 40, 11, 9, 10, 5, 36},
    {73, "アクセル", 44, 6, 15, 8, 3, 4, 0},
    {74, "シャルタ", 41, 34, 8, 5, 11, 3, 33},
    {75, "バスティール", 40, 40, 12, 7, 7, 3, 39},
    {78, "ミスティーナ", 36, 26, 3, 3, 14, 2, 27},
    {79, "ペイン", 48, 1, 16, 5, 3, 4, 40},
    {85, "のみ", 1, 24, 15, 999, 7, 16, 41},
}};

constexpr int kKindTwo = 2;
constexpr std::string_view kKindTwoSecondName = "アルテア";
constexpr int kQuarterHPKind = 85;  // this kind's HP grows a quarter as fast
constexpr int kDoubleExpItem = 110;
constexpr int kReserveFirst = 20;
constexpr int kReserveLast = 49;

// {3, 8, 11, 2} means that kind 3, on reaching level 8, learns spell 11 at spell level 2.
constexpr std::array<LearnedSpellRow, 42> kLearned = {{
    {3, 8, 11, 2}, {3, 13, 11, 4}, {3, 23, 11, 16},
    {9, 129, 11, 256}, {9, 135, 4, 512}, {9, 138, 12, 512}, {9, 147, 11, 512},
    {11, 5, 1, 2}, {11, 7, 4, 2}, {11, 9, 1, 4}, {11, 11, 4, 4}, {11, 15, 4, 8}, {11, 18, 1, 8},
    {11, 23, 4, 16}, {11, 27, 1, 16}, {11, 160, 14, 1024}, {11, 185, 14, 2048}, {11, 220, 14, 4096},
    {26, 5, 3, 2}, {26, 7, 3, 4}, {26, 9, 5, 4}, {26, 14, 5, 8}, {26, 17, 3, 8}, {26, 22, 5, 16},
    {26, 26, 3, 16}, {26, 127, 5, 256}, {26, 129, 4, 256}, {26, 133, 1, 512}, {26, 135, 11, 512},
    {26, 140, 5, 512}, {26, 147, 4, 512},
    {29, 62, 11, 64}, {29, 71, 5, 64}, {29, 83, 11, 128}, {29, 96, 5, 128}, {29, 112, 5, 256},
    {29, 116, 11, 256}, {29, 146, 5, 512}, {29, 150, 11, 512},
    {78, 72, 2, 64}, {78, 79, 1, 128}, {78, 84, 2, 128},
}};

struct PresetSpell {
  int Spell = 0;
  int Level = 0;
};

// Ready-made starting spells for the character template, by preset 1..19.
constexpr std::array<std::array<PresetSpell, 7>, kSpellPresetMax> kPresets = {{
    {{{1, 32}, {4, 32}}},
    {{{5, 32}, {11, 32}}},
    {{{1, 64}, {2, 32}}},
    {{{4, 128}, {11, 64}, {12, 64}}},
    {{{3, 16}, {10, 32}}},
    {{{1, 16}, {2, 32}}},
    {{{14, 512}}},
    {{{4, 256}, {11, 128}, {12, 256}}},
    {{{1, 256}, {4, 128}, {5, 128}, {11, 256}}},
    {{{13, 512}}},
    {{{1, 512}, {3, 512}}},
    {{{2, 512}, {3, 512}, {4, 512}, {5, 512}, {6, 512}, {7, 512}, {8, 512}}},
    {{{3, 256}, {11, 128}}},
    {{{9, 512}, {10, 128}}},
    {{{1, 512}, {4, 512}}},
    {{{2, 512}, {13, 256}}},
    {{{8, 512}, {9, 512}}},
    {{}},
    {{{9, 512}}},
}};

// Takes a row index into kKinds, not a kind number. The converted names are built once and kept,
// so the returned reference stays valid.
const std::string& KindName(size_t row) {
  static const auto names = ConvertColumn(kKinds, [](const CharacterKindRow& r) { return r.Name; });
  return names[row];
}

const std::string& KindTwoSecondName() {
  static const std::string name = ToGameText(kKindTwoSecondName);
  return name;
}

// Values from a save file can be anything; the products stay inside int.
int Times(int level, int growth) {
  // The leading 1LL widens the product before it is formed; clamping an int product would come
  // after the overflow.
  return int(std::clamp<long long>(1LL * level * growth, INT_MIN, INT_MAX));
}

int SaturatingAdd(int a, int b) { return int(std::clamp<long long>(1LL * a + b, INT_MIN, INT_MAX)); }

void TakeKindValues(TUnitSlot& unit, size_t row) {
  const CharacterKindRow& kind = kKinds[row];
  // Read again at each setup, so a change of the scenario variable reaches the unit's name at its
  // next SetupCharacter.
  const bool second_name = kind.Kind == kKindTwo && Game.ScenarioVars[sv::KindTwoSecondName] != 0;
  unit.SlotName = second_name ? KindTwoSecondName() : KindName(row);
  unit.SlotHPGrowth = kind.HP;
  unit.SlotMPGrowth = kind.MP;
  unit.SlotAttackGrowth = kind.Attack;
  unit.SlotDefenceGrowth = kind.Defence;
  unit.SlotMagicGrowth = kind.Magic;
  unit.SlotMove = kind.Move;
}

// Matches the exact level, so a caller that raises several levels must ask once per level or it
// skips spells.
const LearnedSpellRow* FindLearned(int kind, int level) {
  for (const LearnedSpellRow& row : kLearned)
    if (row.Kind == kind && row.Level == level) return &row;
  return nullptr;
}

// Leaves Game.ActingSlot on this slot, because the level-up test has no slot parameter.
void GrantOneReserve(int s) {
  Game.ActingSlot = s;
  TUnitSlot& unit = Game.Units[size_t(s)];
  if (unit.SlotLevel < kReserveLevelCap) unit.SlotExp = SaturatingAdd(unit.SlotExp, Game.ExpReward);
  // The item adds the reward a second time: a reward of 100 gives 200. The level cannot have
  // changed since the line above, so both additions pass or fail the cap together.
  if (MemberHasItemEquipped(s, kDoubleExpItem) && unit.SlotLevel < kReserveLevelCap)
    unit.SlotExp = SaturatingAdd(unit.SlotExp, Game.ExpReward);
  std::string unshown;
  // One reward can be worth several levels. The flag is cleared before each test since
  // CheckCreatureLevelUp only ever sets it, and spells are learned level by level. The cap limits
  // the experience added, not this loop.
  for (;;) {
    Tables.LevelUpFlag = 0;
    CheckCreatureLevelUp();
    if (Tables.LevelUpFlag != 1) break;
    LearnSpellAtLevel(s, unit.SlotLevel, unshown);
  }
  // Newly learned spells change SlotSpells only; this carries them into the effective levels.
  RecalcMemberMagic(s);
}

}  // namespace

std::span<const CharacterKindRow> CharacterKindRows() { return kKinds; }
std::span<const LearnedSpellRow> LearnedSpellRows() { return kLearned; }

const CharacterKindRow* FindCharacterKind(int kind) {
  for (const CharacterKindRow& row : kKinds)
    if (row.Kind == kind) return &row;
  return nullptr;
}

bool IsUnitSlot(int slot) { return slot >= 0 && slot < kUnitSlotCount; }

// Compared with total experience: level 1 needs 50, level 2 needs 150, level 3 needs 300. A unit
// with 150 at level 1 therefore rises twice and stops at level 3. At level 0 or below, any
// experience from 0 up is enough.
long long LevelUpThreshold(int level) { return level <= 0 ? 0 : 25LL * level * (level + 1LL); }

void SetupCharacter(int slot) {
  if (!IsUnitSlot(slot)) return;
  TUnitSlot& unit = Game.Units[size_t(slot)];
  // The found pointer lies inside kKinds, so the subtraction gives its row index. A kind without a
  // row keeps the slot's present name, growth and move, and the values below are computed from
  // those.
  if (const CharacterKindRow* kind = FindCharacterKind(unit.SlotKind))
    TakeKindValues(unit, size_t(kind - kKinds.data()));
  const int level = unit.SlotLevel;
  unit.SlotMaxHP = Times(level, unit.SlotHPGrowth);
  // Integer division: this kind grows 1 HP per level, so level 10 gives 10 / 4 = 2.
  if (unit.SlotKind == kQuarterHPKind) unit.SlotMaxHP /= 4;
  unit.SlotMaxMP = Times(level, unit.SlotMPGrowth);
  unit.SlotAttack = Times(level, unit.SlotAttackGrowth);
  unit.SlotDefence = Times(level, unit.SlotDefenceGrowth);
  unit.SlotMagic = Times(level, unit.SlotMagicGrowth);
  // Current HP and MP are only cut down to the new maxima, never filled, so a level-up does not
  // heal.
  unit.SlotHP = std::min(unit.SlotHP, unit.SlotMaxHP);
  unit.SlotMP = std::min(unit.SlotMP, unit.SlotMaxMP);
}

// Some kinds in the table have no reserve slot and also give 0, so the result must be tested
// before it is used as a slot index.
int ReserveSlotOfKind(int kind) {
  const CharacterKindRow* row = FindCharacterKind(kind);
  return row ? row->ReserveSlot : 0;
}

void LoadSpellPreset(int preset) {
  auto& spells = Game.KD.SpellPreset;
  spells.fill(0);
  if (preset < 1 || preset > kSpellPresetMax) return;
  // Spell 0 is the padding of the shorter rows. Preset 1 sets entries 1 and 4 to 32; preset 18 has
  // no spells and leaves everything 0.
  for (const PresetSpell& p : kPresets[size_t(preset - 1)])
    if (p.Spell != 0) spells[size_t(p.Spell)] = p.Level;
}

void CheckCreatureLevelUp() {
  const int s = Game.ActingSlot;
  if (!IsUnitSlot(s)) return;
  TUnitSlot& unit = Game.Units[size_t(s)];
  // Stops at INT_MAX so that the increment below cannot overflow.
  if (unit.SlotLevel == INT_MAX || unit.SlotExp < LevelUpThreshold(unit.SlotLevel)) return;
  Tables.LevelUpFlag = 1;
  ++unit.SlotLevel;
  // Must follow the increment, since the values are computed from the new level.
  SetupCharacter(s);
}

void LearnSpellAtLevel(int slot, int level, std::string& text) {
  text.clear();
  if (!IsUnitSlot(slot)) return;
  TUnitSlot& unit = Game.Units[size_t(slot)];
  const LearnedSpellRow* row = FindLearned(unit.SlotKind, level);
  // A spell already known at this level or higher is neither lowered nor announced, and the text
  // stays empty.
  if (!row || unit.SlotSpells[size_t(row->Spell)] >= row->SpellLevel) return;
  unit.SlotSpells[size_t(row->Spell)] = row->SpellLevel;
  Game.CurrentSpell.SpellId = row->Spell;
  // Called for the spell's name, but it also rewrites Game.Action and the rest of the current
  // spell record.
  LoadSpell();
  text = Game.CurrentSpell.SpellName + " " + std::to_string(row->SpellLevel) + "を覚えた！"_sj;
}

void GrantRosterExperience() {
  if (Game.ScenarioVars[sv::SecondPartyTravels] == 0) return;
  for (int s = kReserveFirst; s <= kReserveLast; ++s)
    if (Game.Units[size_t(s)].SlotRosterState != 0) GrantOneReserve(s);
}
