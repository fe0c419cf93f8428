// The skills of enemies, and of the summoned monsters that borrow them: one
// row per skill number, what it looks like and what each hit does.
#include <algorithm>
#include <string>
#include <string_view>

#include "battle/actions.h"
#include "battle/actions/skill_steps.h"
#include "battle/actions/special_moves.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/fallen_units.h"
#include "battle/screen/popups.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/bitmap.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kCompanionSlot = 19;
constexpr int kOpposingTargets = 3;
constexpr int kOwnTargets = 2;
constexpr int kNoCommand = 0;
constexpr int kNeutral = 0;
constexpr int kRecovery = 1;
constexpr int kHealSpell = 1;
constexpr int kHealLevel = 128;
constexpr int kBindingCurse = 4;  // the character special that the disc crash is

enum class Flow {
  Strike,       // glow, aim, scene, hits
  Heal,         // a heal spell at a fixed level on the party side
  SearchTrace,  // an aim and a scene, nothing is hit
  DiscCrash,    // the character special does the work
  Companion,    // a companion comes on to the field and strikes
};

enum class Hit { None, Power, InstantKill, Disintegrate, GreatDisintegrate, MutualKill, Overdrive, SelfDestruct };

struct Companion {
  std::string_view Name;  // UTF-8
  int Entrance = 0;       // its entrance scene
  int X = 0, Y = 0;       // where slot 19 stands meanwhile
};

struct EnemySkillRow {
  int Param = 0;
  std::string_view Name;  // UTF-8
  Flow How = Flow::Strike;
  int Effect = 0;
  int Shape = 0;
  int Command = kNoCommand;
  uint8_t Element = 0;
  Hit What = Hit::None;
  int Power = 0;
  int Spread = 0;  // a draw 0..Spread-1 added to the power
  Companion With{};
};

constexpr EnemySkillRow kSkills[] = {
    {1, "居合い斬り", Flow::Strike, 139, 23, 1, 0, Hit::InstantKill, 1300},
    {2, "アースシェイク", Flow::Strike, 143, 2, 1, 0, Hit::Power, 1400},
    {3, "", Flow::Heal, 0, 0, 2},
    {4, "魔道分解", Flow::Strike, 80, 2, 2, 0, Hit::Disintegrate},
    {5, "相討ち", Flow::Strike, 148, 23, 2, 0, Hit::MutualKill, 2500},
    {6, "オーバードライブ", Flow::Strike, 149, 9, 2, 0, Hit::Overdrive},
    {7, "サーチトレース", Flow::SearchTrace, 151, 23, 2},
    {8, "レイ・ガン", Flow::Strike, 106, 2, 1, 0, Hit::Power, 3500, 600},
    {9, "ドラゴンズ・レア", Flow::Companion, 132, 3, 2, 5, Hit::Power, 3800, 0, {"エクリプス", 94, 240, 200}},
    {10, "エクスプロージョン", Flow::Companion, 130, 3, 2, 6, Hit::Power, 3000, 0, {"アンブロシア", 156, 80, 240}},
    {12, "超魔道分解", Flow::Strike, 81, 27, 2, 0, Hit::GreatDisintegrate},
    {13, "メガフレアバスター", Flow::Strike, 142, 5, 2, 3, Hit::Power, 6400},
    {14, "ディスククラッシュ", Flow::DiscCrash, 0, 27},
    {15, "イスタルキャノン", Flow::Strike, 67, 27, 2, 4, Hit::Power, 4000},
    {16, "ディスククラッシュ", Flow::DiscCrash, 0, 1},
    {17, "自爆", Flow::Strike, 29, 3, 2, 5, Hit::SelfDestruct, 2500},
};
constexpr EnemySkillRow kUnknownSkill = {0, "正体不明", Flow::Strike, 29, 2};

const EnemySkillRow& SkillOf(int param) {
  for (const EnemySkillRow& row : kSkills) {
    if (row.Param == param) return row;
  }
  return kUnknownSkill;
}

int Actor() { return Game.ActingSlot; }
bool ActorIsEnemy() { return IsEnemySlot(Actor()); }
bool SummonActs() { return Battle.SummonMirrored == 1; }
bool SummonerWears(int item) { return SummonActs() && MemberHasItemEquipped(Battle.Summoner, item); }
TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }

// Digit 4 of the status resistances: "2" makes a unit proof against death.
bool DeathProof(int slot) {
  const std::string& digits = Game.StatusResist[size_t(slot)];
  return digits.size() > 3 && digits[3] == '2';
}

// What the skill's area is for the one who uses it: a summoned monster's
// strikes can be widened by its summoner's gear.
int ShapeFor(const EnemySkillRow& row) {
  if (row.What == Hit::InstantKill && SummonerWears(104)) return 1;
  if (row.What == Hit::MutualKill && SummonActs()) return SummonerWears(105) ? 13 : 1;
  return row.Shape;
}

// --- what each hit does ---

void InstantKill(const EnemySkillRow& row, int slot) {
  const bool spent = ActorIsEnemy() && Battle.InstantKillUsed == 1;
  if (DeathProof(slot) || spent || Random(100) < 50) {
    HitSlot(slot, row.Power);
    return;
  }
  StrikeDown(slot);
  if (ActorIsEnemy()) Battle.InstantKillUsed = 1;
}

// Half the target's HP goes, but only now and then, only while it has some to
// spare, and never to an enemy of a story battle.
void Disintegrate(int slot, int above) {
  const bool lucky = Random(100) > above;
  if (lucky && Unit(slot).SlotHP > 4 && (Battle.FixedBattle == 0 || slot <= kLastMember)) HalveHP(slot);
}

// What one use of a skill has done so far.
struct SkillRun {
  int FellWith = -1;  // the target an enemy pulls down with itself; -1 none
};

void MutualKill(const EnemySkillRow& row, int slot, SkillRun& run) {
  if (run.FellWith >= 0) return;  // the enemy who struck has fallen with its target
  const bool survives = DeathProof(slot) || (SummonActs() && Random(100) < 50) ||
                        (ActorIsEnemy() && (Battle.InstantKillUsed == 1 || Random(100) < 30));
  if (survives) {
    HitSlot(slot, row.Power);
    return;
  }
  PopupOver(slot, "×"_sj, 2);
  PopupOver(Actor(), "×"_sj, 2);
  if (ActorIsEnemy()) {
    run.FellWith = slot;
    return;
  }
  Unit(slot).SlotHP = 0;
  Battle.FallenFlag[size_t(slot)] = 1;
}

// Both fall at once, before anyone else acts.
void FallTogether(int target) {
  for (const int s : {target, Actor()}) {
    Unit(s).SlotHP = 0;
    Battle.FallenFlag[size_t(s)] = 1;
  }
  Battle.InstantKillUsed = 1;
  RemoveDefeated();
}

void Overdrive(int slot) {
  int& factor = Battle.MagicFactor[size_t(slot)];
  if (factor >= 2) {
    PopupOver(slot, "失敗"_sj, kNeutral);
    return;
  }
  PopupOver(slot, "魔力+"_sj, kRecovery);
  factor = 2;
  if (slot <= kLastMember) ApplyEquipmentToBattlers();
  if (!IsEnemySlot(slot)) return;
  Battle.EnemySkill6Done = 1;
  // Another enemy's magic is its type's, grown by the factor like a member's;
  // the caster's own stays as it is.
  const int type = Battle.EnemyType[size_t(slot)];
  if (slot != Actor() && IsEnemyType(type)) Unit(slot).SlotMagic = EnemyRows()[size_t(type - 1)].Magic * factor;
}

void Settle(const EnemySkillRow& row, int slot, SkillRun& run) {
  switch (row.What) {
    case Hit::None:
      return;
    case Hit::Power:
    case Hit::SelfDestruct:
      HitSlot(slot, row.Power + (row.Spread > 0 ? Random(row.Spread) : 0));
      return;
    case Hit::InstantKill:
      InstantKill(row, slot);
      return;
    case Hit::Disintegrate:
      Disintegrate(slot, 50);
      return;
    case Hit::GreatDisintegrate:
      Disintegrate(slot, 45);
      return;
    case Hit::MutualKill:
      MutualKill(row, slot, run);
      return;
    case Hit::Overdrive:
      Overdrive(slot);
      return;
  }
}

// --- the ways a skill goes ---

void PrepareStrike(const EnemySkillRow& row) {
  const bool own_side = row.What == Hit::Overdrive;
  AimArea(ShapeFor(row), own_side ? kOwnTargets : kOpposingTargets, own_side ? OwnSide() : OpposingSide());
  if (row.Command != kNoCommand) Battle.BattleCommand[size_t(Actor())] = row.Command;
  Game.Action.DamageElement = row.Element;
}

void Strike(const EnemySkillRow& row) {
  PrepareStrike(row);
  SkillRun run;
  GlowAimPlayAndSettle(row.Effect, [&](int slot) { Settle(row, slot, run); });
  if (run.FellWith >= 0) FallTogether(run.FellWith);
  if (row.What == Hit::SelfDestruct) {
    Unit(Actor()).SlotHP = 0;
    Battle.FallenFlag[size_t(Actor())] = 1;
  }
}

// The heal spell at its fixed level: what it restores is worked out once.
void Heal() {
  Battle.BattleCommand[size_t(Actor())] = 2;
  Game.Action.TargetSide = 0;
  const int amount = Game.Action.ActionPower + Unit(Actor()).SlotMagic / 3;
  GlowAimPlayAndSettle(Game.Action.EffectNo, [amount](int slot) {
    TUnitSlot& unit = Unit(slot);
    Game.Action.ActionPower = std::max(std::min(amount, unit.SlotMaxHP - unit.SlotHP), 0);
    ShowBattlerPopup(slot, kRecovery);
    unit.SlotHP += Game.Action.ActionPower;
    Game.Action.ActionPower = 0;
  });
}

std::string LoadHealSpell() {
  Game.CurrentSpell.SpellId = kHealSpell;
  Game.CurrentSpell.SpellLevel = kHealLevel;
  LoadSpell();
  return Game.CurrentSpell.SpellName + " " + std::to_string(kHealLevel);
}

// A member picks the spot to search by hand; nothing is hit.
void SearchTrace(const EnemySkillRow& row) {
  PrepareStrike(row);
  const bool boss_only = Game.Action.TargetSide == 10 && Game.BossKind != 0;
  if (!ActorIsEnemy() && !boss_only) {
    ShowMessageLine("サーチターゲット指定"_sj);
    SelectTargetWithCursor();
    if (Quitting()) return;
  }
  WaitScaled(800);
  ShowActorGlow(Actor());
  SelectEffectArea();
  Game.Action.EffectNo = row.Effect;
  battle_ports::PlayEffect(row.Effect);
  ParkTargetCursor();
  PresentBackBuffer();
  WaitScaled(900);
}

// The binding curse of the character special, over the skill's own area.
void DiscCrash(const EnemySkillRow& row) {
  AimArea(row.Shape, kOpposingTargets, OpposingSide());
  RunCharacterSpecial(kBindingCurse);
}

// The companion stands in slot 19's place while it strikes; the field, its
// pictures and slot 19 are as they were afterwards.
void CompanionStrike(const EnemySkillRow& row) {
  const plat::Bitmap back = Gfx.BackBuffer;
  const plat::Bitmap ground = Gfx.FieldBackdrop;
  const plat::Bitmap frame = Gfx.FieldFrame;
  int& style = Game.ScenarioVars[sv::BackdropStyle];
  const int old_style = style;
  style = 1;
  const UnitRect kept = RectOf(kCompanionSlot);
  SetSlotRect(kCompanionSlot, row.With.X, row.With.Y, 40, 40);
  ShowCaptionNow(10, 40, "召喚"_sj);
  WaitScaled(800);
  ShowCaption(210, 10, ToGameText(row.With.Name));
  ShowCaptionNow(210, 40, ToGameText(row.Name));
  WaitScaled(800);
  PrepareStrike(row);
  ShowActorGlow(Actor());
  SelectEffectArea();
  battle_ports::PlayEffect(row.With.Entrance);
  WaitScaled(800);
  ShowActorGlow(kCompanionSlot);
  WaitScaled(800);
  SkillRun run;
  PlayAndSettle(row.Effect, [&](int slot) { Settle(row, slot, run); });
  SetSlotRect(kCompanionSlot, kept.x, kept.y, kept.w, kept.h);
  style = old_style;
  Gfx.BackBuffer = back;
  Gfx.FieldBackdrop = ground;
  Gfx.FieldFrame = frame;
}

}  // namespace

void DoEnemySkill() {
  const EnemySkillRow& row = SkillOf(Battle.BattleParam[size_t(Actor())]);
  const std::string name = row.How == Flow::Heal ? LoadHealSpell() : ToGameText(row.Name);
  if (!SummonActs() && row.How != Flow::Companion) {
    ShowCaptionNow(10, 40, name);
    WaitScaled(800);
  }
  Game.Action.TargetSide = OpposingSide();
  switch (row.How) {
    case Flow::Strike:
      Strike(row);
      return;
    case Flow::Heal:
      Heal();
      return;
    case Flow::SearchTrace:
      SearchTrace(row);
      return;
    case Flow::DiscCrash:
      DiscCrash(row);
      return;
    case Flow::Companion:
      CompanionStrike(row);
      return;
  }
}
