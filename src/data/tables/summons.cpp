/*
 * Builds the battle record of one summon as the unit in Game.ActingSlot would call it. LoadSummon
 * resets the shared Game.CurrentSummon, lets FillRow copy the constant row and work out skill,
 * power and base cost, and then passes that cost through ReducedCost. Level, maximum MP and worn
 * items are read during the call, so the acting slot must be set before it. Row texts stay in
 * UTF-8 in the table and are converted once into parallel columns.
 */
#include "data/tables/summons.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "data/rounding.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/table_text.h"

namespace {

// An item of the summoner that strengthens the summon: it doubles the power, or
// raises the spell to another level with a caption of its own.
struct SummonBoost {
  int Item = 0;  // 0 none
  bool DoublesPower = false;
  // Empty for an item that only doubles the power; FillRow takes a non-empty text as the sign that
  // skill caption and skill power are replaced.
  std::string_view Skill;
  int SkillPower = 0;
};

constexpr SummonBoost NoBoost() { return {}; }
constexpr SummonBoost Doubles(int item) { return {item, true, "", 0}; }
constexpr SummonBoost Raises(int item, std::string_view skill, int power) {
  return {item, false, skill, power};
}

struct SummonRow {
  std::string_view Name;
  int Picture = 0;  // picture "m" + three digits
  std::string_view Skill;
  int Kind = 0;  // 1 direct attack, 2 a spell, 22 a god, 23 a special skill
  int SubKind = 0;
  int SkillPower = 0;
  int PowerPerLevel = 0;  // power = per level x the summoner's level + base
  int PowerBase = 0;
  // Both extras hold values only in the rows of kind 22; the other rows keep -1.
  int ExtraA = -1;
  int ExtraB = -1;
  std::string_view Description;
  SummonBoost Boost;
};

constexpr int kHarpyItem = 31, kValkyrieItem = 55, kLamiaHairItem = 53, kLamiaSuitItem = 101;
constexpr int kHalfCostItem = 106, kChaoticsItem = 126, kChaoticsKind = 2;

// Name, picture, skill, kind, sub-kind, skill power, power per level, power base,
// extra A and B, description, boost.
constexpr std::array<SummonRow, kSummonCount> kSummons = {{
    {"ハーピー", 312, "かみつく", 1, 0, 0, 20, 80, -1, -1, "", Doubles(kHarpyItem)},
    {"バブリースライム", 338, "ポイズン 2", 2, 9, 2, 7, 0, -1, -1, "", NoBoost()},
    {"ストライダー", 346, "ストレンクス 4", 2, 6, 4, 0, 180, -1, -1, "",
     Raises(kValkyrieItem, "ストレンクス 32", 32)},
    {"ペラスゴスメロプス", 201, "大旋風", 22, 1, 0, 84, 0, 300, 29, "", NoBoost()},
    {"シャドゥアイ", 347, "サイレス 4", 2, 8, 4, 0, 140, -1, -1, "", NoBoost()},
    {"アグライア", 203, "スーパーフレア", 22, 2, 0, 84, 0, 300, 33, "", NoBoost()},
    {"ラミア", 350, "ヒーリング 8", 2, 1, 8, 24, 0, -1, -1, "", Raises(kLamiaHairItem, "ヒーリング 32", 32)},
    {"ステュクス", 204, "フリーザー", 22, 3, 0, 84, 0, 300, 28, "", NoBoost()},
    {"アシッドフラワー", 351, "ポイズン 8", 2, 9, 8, 14, 0, -1, -1, "", NoBoost()},
    {"ウィッチ", 326, "ニュークリア 16", 2, 12, 16, 9, 0, -1, -1, "", NoBoost()},
    {"デモノ＝ギア", 205, "スパーク", 22, 4, 0, 84, 0, 300, 20, "", NoBoost()},
    {"冥界の使い", 310, "デス 16", 2, 10, 16, 0, 600, -1, -1, "", NoBoost()},
    {"アンブロシア", 206, "エクスプロージョン", 22, 5, 0, 84, 0, 300, 80, "", NoBoost()},
    {"猫魔導師", 328, "シールド 16", 2, 5, 16, 0, 800, -1, -1, "", NoBoost()},
    {"エクリプス", 202, "ドラゴンズ・レア", 22, 6, 0, 84, 0, 470, 220, "", NoBoost()},
    {"サムライ", 362, "居合い斬り", 23, 1, 0, 12, 0, -1, -1, "", NoBoost()},
    {"ラミアプリンセス", 389, "ヒーリング 32", 2, 1, 32, 24, 0, -1, -1, "", NoBoost()},
    {"アースドラゴン", 393, "アースシェイク", 23, 2, 0, 12, 0, -1, -1, "", NoBoost()},
    {"アウトサイダー", 397, "ストレンクス 64", 2, 6, 64, 0, 180, -1, -1, "", NoBoost()},
    {"サイコ", 400, "サーチトレース", 23, 7, 0, 0, 200, -1, -1, "敵の弱点を探ります。", NoBoost()},
    {"オーバーライド", 334, "オーバードライブ", 23, 6, 0, 0, 300, -1, -1, "魔力をアップします。", NoBoost()},
    {"ぶるまライダー", 324, "魔道分解", 23, 4, 0, 12, 0, -1, -1, "敵のＨＰを半減します。", NoBoost()},
    {"ラミアクィーン", 406, "ヒーリング 128", 2, 1, 128, 24, 0, -1, -1, "",
     Raises(kLamiaSuitItem, "ヒーリング 512", 512)},
    {"アークメイガス", 411, "ニュークリア 128", 2, 12, 128, 22, 0, -1, -1, "", NoBoost()},
    {"侍大将", 414, "相討ち", 23, 5, 0, 12, 0, -1, -1, "", NoBoost()},
    {"猫みみブラック", 418, "ポイズン 256", 2, 9, 256, 24, 0, -1, -1, "", NoBoost()},
    {"センチュリオン", 423, "ファイア 512", 2, 2, 512, 24, 0, -1, -1, "", NoBoost()},
    {"ラミアエンプレス", 427, "ヒーリング 512", 2, 1, 512, 24, 0, -1, -1, "", NoBoost()},
    {"ダークセプター", 430, "ブリザード 1024", 2, 3, 1024, 24, 0, -1, -1, "", NoBoost()},
    {"ナイトメア", 434, "スリープ 256", 2, 7, 256, 24, 0, -1, -1, "", NoBoost()},
    {"ドラゴンライダー", 323, "リフレッシュ 8", 2, 11, 8, 0, 180, -1, -1, "", NoBoost()},
}};

// Each array runs parallel to kSummons, so index i belongs to row i. The member order must match
// the order of the initialisers in Texts().
struct SummonTexts {
  std::array<std::string, kSummonCount> names, skills, boosted_skills, descriptions;
};

const SummonTexts& Texts() {
  static const SummonTexts texts{
      ConvertColumn(kSummons, [](const SummonRow& r) { return r.Name; }),
      ConvertColumn(kSummons, [](const SummonRow& r) { return r.Skill; }),
      ConvertColumn(kSummons, [](const SummonRow& r) { return r.Boost.Skill; }),
      ConvertColumn(kSummons, [](const SummonRow& r) { return r.Description; }),
  };
  return texts;
}

// Clamps before narrowing, so an extreme value ends at the int limits instead of wrapping.
int ToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The summoner's level, maximum MP and kind; a slot outside the table counts as an
// empty unit (the acting slot may still hold the round loop's "everyone has acted").
const TUnitSlot& Summoner() {
  // Static because the function returns a reference, which must outlive the call.
  static const TUnitSlot nobody{};
  const int slot = Game.ActingSlot;
  return IsUnitSlot(slot) ? Game.Units[size_t(slot)] : nobody;
}

bool SummonerWears(int item) { return MemberHasItemEquipped(Game.ActingSlot, item); }

// Needs a number from 1 to kSummonCount: LoadSummon checks it, and the index is not checked again
// here.
void FillRow(int number) {
  const size_t i = size_t(number - 1);
  const SummonRow& row = kSummons[i];
  const TUnitSlot& summoner = Summoner();
  TSummonRecord& rec = Game.CurrentSummon;
  const bool boosted = row.Boost.Item != 0 && SummonerWears(row.Boost.Item);
  rec.Name = Texts().names[i];
  rec.PictureCode = row.Picture;
  rec.Kind = row.Kind;
  rec.SubKind = row.SubKind;
  rec.ExtraA = row.ExtraA;
  rec.ExtraB = row.ExtraB;
  rec.Description = Texts().descriptions[i];
  // With item 55 equipped, the third row shows its boosted caption and skill power 32 instead of
  // 4. The first row's item has no caption, so its skill stays and only the doubling below
  // applies.
  const bool new_skill = boosted && !row.Boost.Skill.empty();
  rec.SkillText = new_skill ? Texts().boosted_skills[i] : Texts().skills[i];
  rec.SkillPower = new_skill ? row.Boost.SkillPower : row.SkillPower;
  // Widened before multiplying, so level times factor cannot overflow an int. The first row at
  // level 10 gives 20 x 10 + 80 = 280, or 560 with its item.
  long long power = (long long)row.PowerPerLevel * summoner.SlotLevel + row.PowerBase;
  if (boosted && row.Boost.DoublesPower) power *= 2;
  rec.Power = ToInt(power);
  rec.MPCost = row.Kind == kGodSummonKind ? ToInt(RoundHalfEven(summoner.SlotMaxMP, 2)) : 1;
}

// The story's cost cut, then the summoner's cost-halving equipment.
int ReducedCost(long long cost) {
  // The flat cut comes off before the halvings, and the two halvings stack: a cost of 101 with a
  // cut of 1 becomes 100, then 50, then 25. A cut larger than the cost goes negative here and is
  // lifted to 1 by the clamp.
  cost -= Game.ScenarioVars[sv::SummonCostCut];
  if (SummonerWears(kHalfCostItem)) cost /= 2;
  if (SummonerWears(kChaoticsItem) && Summoner().SlotKind == kChaoticsKind) cost /= 2;
  return int(std::clamp<long long>(cost, 1, kSummonCostMax));
}

}  // namespace

void LoadSummon(int number) {
  Game.CurrentSummon = TSummonRecord{};
  // Set again after the reset so that a number outside the table also carries the -1 of rows
  // without extras.
  Game.CurrentSummon.ExtraA = -1;
  Game.CurrentSummon.ExtraB = -1;
  if (number >= 1 && number <= kSummonCount) FillRow(number);
  // Runs for numbers outside the table too, which is how the empty record gets its minimum cost.
  Game.CurrentSummon.MPCost = ReducedCost(Game.CurrentSummon.MPCost);
}
