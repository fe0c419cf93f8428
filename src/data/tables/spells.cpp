/*
 * Looks up the spell named by Game.CurrentSpell's id and level and spreads the result over that
 * record and Game.Action. LoadSpell first writes the values that depend on the id alone, then
 * those that depend on the level, and finally adjusts them for the caster in Game.ActingSlot.
 * Later steps overwrite or subtract from what earlier ones wrote, so their order must stay. Values
 * that a table row does not give keep what was there before.
 */
#include "data/tables/spells.h"

#include <string>

#include "data/state.h"
#include "data/tables/table_text.h"
#include "data/text.h"

namespace {

// Marks a table entry that SetIfGiven skips. In the last spell, level 256 has no parameter of its
// own, so the fixed 9999 from its row stays.
constexpr int K = kKeep;
constexpr int kBandTop = 99999;  // levels above the last band leave EffectNo alone
// While both of these story switches are 0, enemy casters' sleep, seal and death spells are weaker.

using B = std::array<EffectBand, 4>;
using L = std::array<int, kSpellLevelCount>;
constexpr L kNone = {K, K, K, K, K, K, K, K, K, K, K, K, K};
// Upper limits are inclusive: Bands3(4, 72, 86) gives 4 up to level 7, 72 for 8 to 63 and 86 above
// that. The fourth band stays zero and is skipped.
constexpr B Bands3(int low, int mid, int high) { return {{{7, low}, {63, mid}, {kBandTop, high}}}; }

// A spell's id is its position plus 1, so rows cannot be reordered. The per-level arrays are
// indexed by SpellLevelIndex: level 16 reads entry 4, which is 650 in the first such array of the
// first row.
constexpr std::array<SpellRow, kSpellIdMax> kSpells = {{
    {"ヒーリング", "移動及び戦闘用、体力（ＨＰ）を回復します。", 0, 2, 5, 7, Bands3(4, 72, 86),
     {50, 130, 230, 440, 650, 1200, 1800, 3500, 6000, 9000, 12000, 20000, 34000},
     {1, 1, 10, 10, 14, 14, 18, 18, 22, 22, 22, 22, 22}, kNone},
    {"ファイア", "戦闘用、炎で敵を攻撃します。", 10, 3, 3, 4, Bands3(1, 44, 63),
     {30, 60, 100, 170, 250, 480, 700, 1400, 2400, 3700, 5100, 10000, 20000},
     {1, 1, 9, 9, 13, 13, 17, 17, 21, 21, 21, 21, 21}, kNone},
    {"ブリザード", "戦闘用、冷気で敵を攻撃します。", 10, 3, 2, 5, Bands3(2, 61, 62),
     {30, 70, 110, 180, 270, 500, 720, 1480, 2600, 3800, 5400, 11000, 22000},
     {1, 1, 7, 7, 11, 11, 15, 15, 19, 19, 19, 19, 19}, kNone},
    {"プラズマ", "戦闘用、稲妻で敵を攻撃します。", 10, 3, 4, 4, Bands3(3, 52, 78),
     {30, 60, 100, 170, 250, 480, 700, 1400, 2400, 3700, 5100, 10000, 20000},
     {1, 1, 7, 7, 11, 11, 15, 15, 19, 19, 19, 19, 19}, kNone},
    {"シールド", "戦闘用、防御力を上げます。", 0, 2, 5, 4, Bands3(69, 15, 70), kNone,
     {1, 1, 9, 9, 13, 13, 17, 17, 21, 21, K, K, K},
     {16, 21, 26, 32, 38, 42, 46, 50, 54, 58, K, K, K}},
    {"ストレンクス", "戦闘用、味方の攻撃力を上げます。", 0, 2, 10, 5, Bands3(9, 19, 71), kNone,
     {1, 1, 9, 9, 13, 13, 17, 17, 21, 21, K, K, K},
     {30, 35, 40, 45, 50, 54, 58, 62, 66, 70, K, K, K}},
    {"スリープ", "戦闘用、敵を眠らせます。", 10, 3, 10, 30, {{{31, 5}, {kBandTop, 58}}}, kNone,
     {1, 1, 8, 8, 12, 12, 16, 16, 20, 20, K, K, K},
     {45, 55, 60, 65, 70, 75, 85, 90, 100, 100, K, K, K}},
    {"サイレス", "戦闘用、敵の魔法を封じます。", 10, 3, 10, 30, {{{63, 84}, {kBandTop, 85}}}, kNone,
     {1, 1, 9, 9, 13, 13, 17, 17, 21, 21, K, K, K},
     {55, 60, 65, 70, 75, 85, 90, 95, 100, 100, K, K, K}},
    {"ポイズン", "戦闘用、毒で敵を攻撃します。", 10, 3, 6, 2, Bands3(8, 50, 87),
     {8, 14, 22, 30, 41, 77, 100, 160, 255, 512, 1024, K, K},
     {1, 1, 8, 8, 12, 12, 16, 16, 20, 20, 20, K, K}, kNone},
    {"デス", "戦闘用、敵を一撃で即死させます。", 10, 3, 6, 50, Bands3(49, 59, 45), kNone,
     {1, 1, 8, 8, 12, 12, 16, 16, 20, 20, K, K, K},
     {28, 34, 40, 49, 55, 60, 70, 75, 85, 95, K, K, K}},
    {"リフレッシュ", "戦闘用、戦闘不能復帰。及び毒眠封の回復をします。", 0, 3, 5, 5,
     {{{7, 64}, {127, 65}, {kBandTop, 66}}}, kNone,
     {1, 1, 10, 10, 14, 14, 18, 18, 22, 22, K, K, K},
     {35, 40, 45, 50, 55, 60, 67, 77, 90, 99, K, K, K}},
    {"ニュークリア", "戦闘用、核爆発で敵を攻撃します。防御不可能です。", 10, 3, 9, 5,
     {{{1, 46}, {15, 47}, {255, 21}, {kBandTop, 88}}},
     {20, 40, 80, 180, 310, 460, 800, 1400, 2400, 4000, 7400, 13000, 26000},
     {1, 1, 10, 10, 14, 14, 18, 18, 5, 5, 5, 5, 5}, kNone},
    {"メテオ", "戦闘用、隕石で敵を攻撃します", 10, 3, 5, 99, {{{31, 60}, {511, 75}, {kBandTop, 76}}},
     {1, 2, 4, 8, 16, 500, 900, 1500, 2800, 4000, 6800, 11000, 21000},
     {23, 23, 23, 1, 1, 27, 27, 27, 27, 27, 27, 27, 27}, kNone},
    {"異常爆発", "戦闘用、魔力を開放する。", 10, 3, 9, 9999, {{{511, 152}, {kBandTop, 28}}}, kNone,
     {1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4},
     {99, 499, 999, 1999, 2999, 3999, 5999, 7999, K, 14999, 21999, 49999, 99999}},
}};

constexpr int kMeteor = 13;
constexpr int kMenuNameChars = 8;

struct SpellTexts {
  std::array<std::string, kSpellIdMax> names, menu_names, texts;
};

// Pads with full-width spaces, so a name of four characters gets four more. It counts characters,
// not bytes, because a full-width character takes two bytes in CP932. Longer names are not cut.
std::string PadToMenuWidth(const std::string& name) {
  std::string out = name;
  for (size_t n = CharCount(name); n < kMenuNameChars; ++n) out += "　"_sj;
  return out;
}

// Converted once, on the first call. The menu names are built from the converted names, so those
// must be filled first.
const SpellTexts& Texts() {
  static const SpellTexts texts = [] {
    SpellTexts t;
    t.names = ConvertColumn(kSpells, [](const SpellRow& r) { return r.Name; });
    t.texts = ConvertColumn(kSpells, [](const SpellRow& r) { return r.Text; });
    for (size_t i = 0; i < kSpells.size(); ++i) t.menu_names[i] = PadToMenuWidth(t.names[i]);
    return t;
  }();
  return texts;
}

void SetIfGiven(int& field, int value) {
  if (value != kKeep) field = value;
}

// Takes the first band that reaches the level, so bands must be in rising order. Unlike the
// per-level arrays, this also accepts levels that are not powers of two.
void SetEffectByBand(const SpellRow& row, int level) {
  if (level < 1 || level > kBandTop) return;
  for (const EffectBand& band : row.Bands) {
    // A MaxLevel of 0 marks an unused band.
    if (band.MaxLevel != 0 && level <= band.MaxLevel) {
      Game.Action.EffectNo = band.Effect;
      return;
    }
  }
}

// The id must already be checked, as it indexes the table directly.
void SetFixedValues(int id) {
  const SpellRow& row = kSpells[size_t(id - 1)];
  const SpellTexts& texts = Texts();
  TSpellRecord& spell = Game.CurrentSpell;
  spell.SpellMenuName = texts.menu_names[size_t(id - 1)];
  spell.SpellName = texts.names[size_t(id - 1)];
  spell.SpellText = texts.texts[size_t(id - 1)];
  Game.Action.TargetSide = row.TargetSide;
  // The default parameter; SetLevelValues may replace it with one for the level.
  Game.Action.SpellParam = row.Param;
  Game.Action.DamageElement = uint8_t(row.Element);
  Game.Action.SpellTargetKind = row.TargetKind;
}

void SetLevelValues(int id, int level) {
  const int i = SpellLevelIndex(level);
  // A level that is not in the table leaves area shape and power as the previous lookup set them.
  if (i < 0) return;
  const SpellRow& row = kSpells[size_t(id - 1)];
  SetIfGiven(Game.Action.AreaShape, row.Shape[size_t(i)]);
  SetIfGiven(Game.Action.ActionPower, row.Power[size_t(i)]);
  SetIfGiven(Game.Action.SpellParam, row.ParamByLevel[size_t(i)]);
}

// Two late battles have the first enemy's meteor a little weaker.
void ApplyMeteorException(int id, int level) {
  const int battle = Game.BattleNumber;
  // Level 512 has a power of 4000 here, so it becomes 3600. SetLevelValues writes the power afresh
  // before each call, which keeps the subtraction from adding up.
  if (id == kMeteor && Game.ActingSlot == 10 && level == 512 && (battle == 24 || battle == 30))
    Game.Action.ActionPower -= 400;
}

void TurnForEnemyCaster(int id) {
  if (Game.ActingSlot <= 9) return;
  const auto& v = Game.ScenarioVars;
  // Sleep at level 1 drops from 45 to 39.
  if (v[sv::EnemyStatusBoostA] == 0 && v[sv::EnemyStatusBoostB] == 0 && (id == 7 || id == 8 || id == 10))
    Game.Action.SpellParam -= 6;
  // The table describes sides as the party sees them, so an enemy's attack spell turns from 10 to
  // 0 and its healing from 0 to 10.
  Game.Action.TargetSide = Game.Action.TargetSide == 10 ? 0 : 10;
}

}  // namespace

std::span<const SpellRow> SpellRows() { return kSpells; }

// Gives the exponent of a power of two: 1 gives 0 and 512 gives 9. Others, such as 0 or 3, give
// -1.
int SpellLevelIndex(int level) {
  for (int i = 0; i < kSpellLevelCount; ++i)
    if (level == 1 << i) return i;
  return -1;
}

bool IsSpellId(int id) { return id >= 1 && id <= kSpellIdMax; }

// Input and output share Game.CurrentSpell, so the caller sets SpellId and SpellLevel before the
// call. The level is not checked here; each step ignores levels it cannot use.
void LoadSpell() {
  const int id = Game.CurrentSpell.SpellId;
  const int level = Game.CurrentSpell.SpellLevel;
  if (IsSpellId(id)) {
    SetFixedValues(id);
    SetEffectByBand(kSpells[size_t(id - 1)], level);
    SetLevelValues(id, level);
    ApplyMeteorException(id, level);
  } else {
    // Only the name shows the failure; the menu name and text stay from the previous spell.
    Game.CurrentSpell.SpellName = "NoDATA!";
  }
  // Comes last because it changes the target side and parameter that the steps above have written.
  TurnForEnemyCaster(id);
  Game.CurrentSpell.SpellLevelShown = level;
}
