// The great attacks of bosses and of the unseen actor between rounds: the
// abnormal explosion, heaven's judgement, the shadow flare, the boss area
// attacks, the extra actor's strikes and the six gods called one after another.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "battle/actions.h"
#include "battle/actions/skill_steps.h"
#include "battle/ports.h"
#include "battle/screen/captions.h"
#include "battle/screen/fallen_units.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/bitmap.h"
#include "platform/raster.h"

namespace {

constexpr int kExtraActor = 9;
constexpr int kBoss = 10;
constexpr int kLastMember = 4;
constexpr int kOpposingTargets = 3;
constexpr int kMagicStyle = 2;
constexpr uint8_t kNoElement = 0;
constexpr uint8_t kIgnoresDefence = 9;
constexpr int kNoFlare = 1;  // the backdrop style without an overlay

int Actor() { return Game.ActingSlot; }
TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
int& BackdropStyle() { return Game.ScenarioVars[sv::BackdropStyle]; }

// The three attacks whose power is fixed in their rows.
struct PowerRange {
  int Power = 0;
  int Spread = 0;  // a draw 0..Spread-1 is added; 0 none
  // {5000, 5000} gives 5000 to 9999 and {0, 9999} gives 0 to 9998; a zero spread makes no random
  // draw.
  int Draw() const { return Power + (Spread > 0 ? Random(Spread) : 0); }
};

// A hit rule that lands one drawn power on each slot.
HitRule Hits(PowerRange range) {
  // The draw sits inside the rule, so each slot gets its own: under {500, 400} one target may be
  // hit for 620 and the next for 815.
  return [range](int slot) { HitSlot(slot, range.Draw()); };
}

// --- 15: the abnormal explosion ---

bool UnstableMemberHolds() { return Game.UnstableCount == 9; }

// Played when the count stands at 9: the turn passes without an explosion, and the count stays as
// it is, since DoAbnormalEffect resets it only after a party explosion.
void PowerFails() {
  ShowCaptionNow(10, 40, "パワー低下"_sj);
  battle_ports::PlayEffect(43);
  WaitScaled(1000);
  ShowCaptionNow(210, 10, "行動不能"_sj);
  WaitScaled(1300);
}

// --- 19: the boss area attacks ---

struct BossAreaAttack {
  int Param = 0;
  std::string_view Name;  // UTF-8
  int Shape = 0;
  int Effect = 0;
  uint8_t Element = 0;
  PowerRange Range{};
  int Command = kMagicStyle;
};

constexpr int kEndingFlood = 14;
constexpr int kFloodBackdrop = 8;

constexpr BossAreaAttack kBossAreaAttacks[] = {
    {3, "空爆", 27, 101, 3, {2000}},
    {4, "大旋風", 3, 109, 1, {2300}},
    {5, "斬神剣", 27, 116, 3, {5000, 5000}, 1},
    {6, "スーパーフレア", 6, 118, 3, {1700}},
    {7, "フリーザー", 9, 122, 2, {1800}},
    {8, "大瀑布", 1, 121, 2, {2200}},
    {9, "スパーク", 4, 128, 4, {1900}},
    {10, "ブラッド・レイン", 13, 131, 6, {900}},
    {11, "エクスプロージョン", 2, 130, 6, {1400}},
    {12, "ドラゴンズ・レア", 4, 132, 5, {2500}},
    {13, "ショック", 3, 133, 1, {2000}},
    {kEndingFlood, "大瀑布", 2, 121, 2, {}},
};

// Null for a parameter without a row; DoBossAreaAttack then falls back on what Game.Action already
// holds.
const BossAreaAttack* BossAreaAttackOf(int param) {
  for (const BossAreaAttack& row : kBossAreaAttacks) {
    if (row.Param == param) return &row;
  }
  return nullptr;
}

// --- 24: the extra actor ---

struct ExtraStrike {
  int Param = 0;
  std::array<std::string_view, 3> Captions;  // UTF-8, at (10, 10), (10, 40) and (210, 10)
  int Effect = 0;
  int Shape = 0;
  int Command = 0;
  uint8_t Element = 0;
  PowerRange Range{};
  bool HitsAnyone = true;
};

constexpr ExtraStrike kExtraStrikes[] = {
    {1, {"アグライア", "遠距離攻撃", "スーパーフレア"}, 118, 2, 2, 3, {800}},
    {2, {"ダークフォース", "シャドーフレア"}, 37, 5, 2, 6, {4000}},
    {3, {"ダークフォース", "異常爆発"}, 28, 4, 2, kIgnoresDefence, {0, 9999}},
    {4, {"？？", "正体不明"}, 90, 2, 1, 3, {10}},
    {5, {"？？", "正体不明"}, 90, 2, 1, 3, {10}},
    {6, {"ＶＲＷ", "斬神剣"}, 172, 27, 1, 3, {40000, 40000}},
    {7, {"ダークフォース", "ディスラプター砲"}, 184, 14, 2, 6, {9999}},
};
constexpr ExtraStrike kUnknownExtraStrike = {0, {"？？", "正体不明"}, 90, 2, 1, 3, {}, false};

// A parameter outside 1 to 7 gets the fallback row, whose scene plays while its false HitsAnyone
// leaves the hit rule empty.
const ExtraStrike& ExtraStrikeOf(int param) {
  for (const ExtraStrike& row : kExtraStrikes) {
    if (row.Param == param) return row;
  }
  return kUnknownExtraStrike;
}

constexpr std::array<std::array<int, 2>, 3> kExtraCaptionPlaces = {{{10, 10}, {10, 40}, {210, 10}}};

// --- 26: the six gods ---

struct SixGod {
  std::string_view Name;    // UTF-8
  std::string_view Attack;  // UTF-8
  int Effect = 0;
  int EntranceEffect = 0;      // a scene brings the god in; 0 = its picture slides in
  std::string_view Picture{};  // slides in from the left to (EndX, Y)
  int EndX = 0;
  int Y = 0;
  int StartShift = 0;  // added to the start at minus the picture's width
  uint8_t Element = 0;
  int Power = 0;
};

// The first and last rows name an entrance scene and no picture; the four between have
// EntranceEffect 0 and so need a Picture.
constexpr SixGod kSixGods[] = {
    {"デモノ＝ギア", "スパーク", 128, 124, "", 0, 0, 0, 4, 7700},
    {"ステュクス", "フリーザー", 122, 0, "m204", 20, 28, 0, 2, 6800},
    {"ペラスゴスメロプス", "大旋風", 109, 0, "m201", 40, 29, 0, 1, 6800},
    {"アンブロシア", "エクスプロージョン", 130, 0, "m206", 40, 80, -40, 6, 6800},
    {"アグライア", "スーパーフレア", 118, 0, "m203", 40, 33, 20, 3, 7300},
    {"エクリプス", "ドラゴンズ・レア", 132, 94, "", 0, 0, 0, 5, 7700},
};

constexpr int kSlideStep = 80;

// The god's picture slides in over the screen as it stands.
void SlideGodIn(const SixGod& god) {
  // Without the picture the entrance is skipped, and CallGod still goes on to the strike.
  if (!LoadPicture(std::string(god.Picture))) return;
  AppendMask(Gfx.WorkBitmap);
  const plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width();
  // AppendMask leaves the picture in the upper half and its mask in the lower, so half the height
  // is one image.
  const int h = picture.Height() / 2;
  const plat::Bitmap under = Gfx.BackBuffer;
  ResetFrameClock();
  // EndX is an exclusive bound: a picture 200 wide with no shift and EndX 40 is drawn at -200,
  // -120 and -40.
  for (int x = -w + god.StartShift; x < god.EndX && !Quitting(); x += kSlideStep) {
    // Each frame starts from the saved screen to wipe the previous position; the AND with the mask
    // then cuts the hole that the OR fills with the picture.
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, under, 0, 0, plat::SRCCOPY);
    plat::Blit(Gfx.BackBuffer, x, god.Y, w, h, picture, 0, h, plat::SRCAND);
    plat::Blit(Gfx.BackBuffer, x, god.Y, w, h, picture, 0, 0, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
  }
}

// Which units the gods have felled: they stand on at 1 HP until the last god
// has struck, unless the reserve takes their place at once.
using FellMarks = std::array<bool, kBattleSlotCount>;

// Looks at slots 0 to PartyLast, capped at 4; a single one with 1 HP or more keeps the summon
// going.
bool PartyGone() {
  for (int s = 0; s <= std::clamp<int>(Game.PartyLast, 0, kLastMember); ++s) {
    if (Unit(s).SlotHP >= 1) return false;
  }
  return true;
}

// One god comes, strikes and leaves; false when nobody of the party is left
// to strike.
bool CallGod(const SixGod& god, FellMarks& fell) {
  // These three are put back after the strike, so one god's scene leaves no traces in them for the
  // next.
  const plat::Bitmap back = Gfx.BackBuffer;
  const plat::Bitmap ground = Gfx.FieldBackdrop;
  const plat::Bitmap frame = Gfx.FieldFrame;
  BackdropStyle() = kNoFlare;
  PresentBackBuffer();
  WaitScaled(800);
  ShowCaption(210, 10, ToGameText(god.Name));
  ShowCaptionNow(210, 40, ToGameText(god.Attack));
  WaitScaled(800);
  if (god.EntranceEffect != 0) {
    battle_ports::PlayEffect(god.EntranceEffect);
  } else {
    SlideGodIn(god);
  }
  WaitScaled(800);
  AimArea(3, kOpposingTargets, Game.Action.TargetSide);
  Battle.BattleCommand[size_t(Actor())] = kMagicStyle;
  Game.Action.DamageElement = god.Element;
  SelectEffectArea();
  PlayAndSettle(god.Effect, [&god, &fell](int slot) {
    int& fallen = Battle.FallenFlag[size_t(slot)];
    // The flag is set from the earlier gods' marks before the hit and read again after it through
    // the same reference. A slot first felled here is marked and put back to 1 HP, and
    // DoSixGodSummon turns the marks into 0 HP once the gods are done.
    fallen = fell[size_t(slot)] ? 1 : 0;
    HitSlot(slot, god.Power);
    if (fallen == 1 && Game.ReserveMode == 0) {
      fell[size_t(slot)] = true;
      Unit(slot).SlotHP = 1;
    }
  });
  WaitScaled(800);
  Gfx.FieldFrame = frame;
  Gfx.FieldBackdrop = ground;
  Gfx.BackBuffer = back;
  // Only in reserve mode 1 are the fallen removed between gods; the party is checked after
  // RemoveDefeated, so a replacement with HP lets the next god come.
  if (Game.ReserveMode != 1) return true;
  DrawPartyStatusBar();
  PresentBackBuffer();
  RemoveDefeated();
  return !PartyGone();
}

}  // namespace

void DoAbnormalEffect() {
  const bool enemy = IsEnemySlot(Actor());
  if (enemy) {
    ShowCaption(10, 40, "魔法"_sj);
  } else if (UnstableMemberHolds()) {
    PowerFails();
    return;
  } else {
    ShowCaption(10, 40, "コントロール不能"_sj);
  }
  WaitScaled(700);
  ShowCaption(210, 10, "異常爆発"_sj);
  WaitScaled(700);
  ShowActorGlow(Actor());
  PresentBackBuffer();
  AimArea(5, kOpposingTargets, OpposingSide());
  SelectEffectArea();
  PresentBackBuffer();
  constexpr int kExplosionBattle = 3;
  // In this fixed battle the sub-scenario takes the explosion's place: BattleEnd is set, no damage
  // is settled and UnstableCount keeps its value.
  if (Battle.FixedBattle == 1 && Game.BattleNumber == kExplosionBattle) {
    battle_ports::RunSubScenario(101);
    Battle.BattleEnd = 4;
    return;
  }
  Game.Action.DamageElement = kIgnoresDefence;
  PlayAndSettle(28, Hits({0, 9999}));
  // A party member's explosion starts the count anew, while an enemy's leaves it alone.
  if (!enemy) Game.UnstableCount = 0;
}

void DoHeavenJudgement() {
  ShowCaptionNow(10, 40, "神罰"_sj);
  WaitScaled(800);
  AimArea(2, kOpposingTargets, 0);
  Game.Action.DamageElement = kNoElement;
  ShowCaption(210, 10, "天の裁き"_sj);
  SelectEffectArea();
  PlayAndSettle(79, [](int slot) {
    // times is 3 to 7, so a target of level 50 is handed a power between 150 + 0 + 500 = 650 and
    // 350 + 749 + 500 = 1599. Drawing it in a statement of its own fixes the order of the two
    // random draws.
    const int times = 3 + Random(5);
    HitSlot(slot, times * Unit(slot).SlotLevel + Random(750) + 500);
  });
}

void DoShadowFlare() {
  ShowCaptionNow(10, 40, "シャドーフレア"_sj);
  WaitScaled(800);
  // Side 0 aims at the party whoever acts, unlike DoAbnormalEffect, which asks OpposingSide().
  AimArea(5, kOpposingTargets, 0);
  Game.Action.DamageElement = kNoElement;
  SelectEffectArea();
  PlayAndSettle(37, Hits({500, 400}));
}

void DoBossAreaAttack() {
  // Without a row, the current action's effect and shape stay in use, DamageElement is not set
  // here, and the hits have a power of 0.
  const BossAreaAttack* row = BossAreaAttackOf(Battle.BattleParam[size_t(Actor())]);
  int effect = Game.Action.EffectNo;
  PowerRange range{};
  if (row) {
    ShowCaptionNow(10, 40, ToGameText(row->Name));
    effect = row->Effect;
    range = row->Range;
  }
  AimArea(row ? row->Shape : Game.Action.AreaShape, kOpposingTargets, 0);
  Battle.BattleCommand[size_t(Actor())] = row ? row->Command : kMagicStyle;
  if (row) Game.Action.DamageElement = row->Element;
  WaitScaled(800);
  ShowActorGlow(Actor());
  SelectEffectArea();
  if (row && row->Param == kEndingFlood) {
    // The flood washes the battle away: it ends here, without a hit.
    Game.Action.EffectNo = effect;
    battle_ports::PlayEffect(effect);
    Battle.BattleEnd = 2;
    battle_ports::BuildBackdrop(kFloodBackdrop);
    return;
  }
  PlayAndSettle(effect, Hits(range));
}

void DoExtraActor() {
  ParkTargetCursor();
  Battle.TargetingMode = 0;
  Battle.TargetingStep = 0;
  Game.ActingSlot = kExtraActor;
  const ExtraStrike& row = ExtraStrikeOf(Battle.BattleParam[kExtraActor]);
  // Cleared before the save, so that the saved band holds none of the old captions.
  ClearCaptionGrid();
  SaveTopBand();
  PresentBackBuffer();
  for (size_t k = 0; k < row.Captions.size(); ++k) {
    if (row.Captions[k].empty()) continue;
    ShowCaptionNow(kExtraCaptionPlaces[k][0], kExtraCaptionPlaces[k][1], ToGameText(row.Captions[k]));
  }
  WaitScaled(800);
  if (Game.BossKind == 20) ShowActorGlow(kBoss);
  Battle.SlotX[kExtraActor] = Battle.SlotY[kExtraActor] = 0;
  // The side comes from Game.Action as it was before the call; nothing in this routine sets it.
  AimArea(row.Shape, kOpposingTargets, Game.Action.TargetSide);
  Battle.BattleCommand[kExtraActor] = row.Command;
  Game.Action.DamageElement = row.Element;
  SelectEffectArea();
  PlayAndSettle(row.Effect, row.HitsAnyone ? Hits(row.Range) : HitRule([](int) {}));
}

void DoSixGodSummon() {
  ShowActorGlow(Actor());
  Battle.SixGodSummonActive = 1;
  FellMarks fell{};
  Game.Action.TargetSide = OpposingSide();
  ShowCaption(10, 40, "六神召喚"_sj);
  // CallGod changes the backdrop style for each god, so the old one is kept here and put back once
  // after the loop.
  const int old_style = BackdropStyle();
  for (const SixGod& god : kSixGods) {
    if (Quitting() || !CallGod(god, fell)) break;
  }
  BackdropStyle() = old_style;
  // The postponed falls take effect here, also when the loop broke off early; until now the marked
  // units were held at 1 HP.
  for (int s = 0; s < kBattleSlotCount; ++s) {
    if (!fell[size_t(s)]) continue;
    Battle.FallenFlag[size_t(s)] = 1;
    Unit(s).SlotHP = 0;
  }
  Battle.SixGodSummonActive = 0;
}
