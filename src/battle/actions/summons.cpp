// Summons, eating and the spell an item adds to a plain attack.
//
// A summoned monster acts as slot 9, the party side's extra actor: it takes
// that slot's rectangle and, for the spell-like kinds, its command and values,
// so that the aim, the scenes and the damage rules see it as the one acting.
#include "battle/actions/summons.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/popups.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/rounding.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/tables/summons.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "data/text_format.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/form_controls.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kExtraActor = 9;
constexpr int kLastMemberSide = 9;
constexpr int kFirstEnemy = 10;
constexpr int kLastEnemy = 19;
constexpr int kEnemySide = 10;
constexpr int kOwnSide = 0;

// Summon kinds.
constexpr int kDirectHit = 1;
constexpr int kSpell = 2;
constexpr int kGodStrike = kGodSummonKind;
constexpr int kSkill = 23;
constexpr int kOwnSideSkill = 6;  // the skill that raises the party's magic

// The two summons with an entrance of their own.
constexpr int kRisingSummon = 11;
constexpr int kHeavenGodSummon = 15;

constexpr int kSummonArrivalEffect = 105;
constexpr int kHeavenGodEntranceEffect = 94;
constexpr int kEatEffect = 97;

constexpr int kSlideStep = 30;
constexpr int kRiseStep = 10;

// The eat aim: one unit beside the eater, of the kind a cursor chooses.
constexpr int kEatShape = 23;
constexpr int kEatTargetKind = 4;
constexpr int kPopupNeutral = 0;
constexpr int kPopupRecovery = 1;
constexpr int kPopupHarm = 2;
constexpr int kPopupMagicPoints = 3;
constexpr int kEatenReward = 5;  // a summon won already: half the HP back instead

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }

// --- the summoned monster's picture ---

// A picture with its mask in the lower half, drawn masked with its top-left
// corner at (x, y).
void DrawMaskedSheet(plat::Bitmap& target, const plat::Bitmap& sheet, int x, int y) {
  const int w = sheet.Width(), h = sheet.Height() / 2;
  plat::Blit(target, x, y, w, h, sheet, 0, h, plat::SRCAND);
  plat::Blit(target, x, y, w, h, sheet, 0, 0, plat::SRCPAINT);
}

// One frame of an entrance: the screen as the summon found it, the monster at (x, y).
void EntranceFrame(const plat::Bitmap& monster, int x, int y) {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
  DrawMaskedSheet(Gfx.BackBuffer, monster, x, y);
  PresentBackBuffer();
  FrameWait80();
}

struct Point {
  int x, y;
};

// Where the monster comes to stand: beside the party when it fights the
// enemies, beside the enemies when it acts for the party. Its height counts
// the mask below the picture.
Point SummonPlace(const TSummonRecord& summon, const plat::Bitmap& monster) {
  const int w = monster.Width(), h = monster.Height();
  const int default_x = Game.Action.TargetSide == kEnemySide ? 500 - w / 2 : 100 - w / 2;
  if (summon.ExtraA == -1) return {default_x, 220 - h / 4};
  return {summon.ExtraA, summon.ExtraB};
}

// A dark pit opens at the bottom right and the monster rises out of it,
// lightning flashing as it comes.
void RiseFromThePit(const plat::Bitmap& monster, Point end) {
  constexpr int kPitX = 550, kPitY = 400, kPitWidest = 280, kPitStep = 40;
  ResetFrameClock();
  for (int r = 0; r <= kPitWidest && !Quitting(); r += kPitStep) {
    FillEllipse(Gfx.BackBuffer, kPitX, kPitY, r, plat::kBlackColor, 0.3);
    PresentBackBuffer();
    FrameWait80();
    FrameWait80();
  }
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::FillPixels(Gfx.LayerB, 0, 0, Gfx.LayerB.Width(), Gfx.LayerB.Height(), plat::kWhitePixel);
  int frame = 0;
  for (int y = kScreenHeight; y >= end.y && !Quitting(); y -= kRiseStep) {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    DrawMaskedSheet(Gfx.BackBuffer, monster, end.x, y);
    if (++frame % 5 == 0) plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, plat::SRCCOPY);
    PresentBackBuffer();
    FrameWait80();
  }
}

// The monster slides in from the edge of the screen on the side it stands.
void SlideIn(const plat::Bitmap& monster, Point end) {
  ResetFrameClock();
  if (Game.Action.TargetSide == kEnemySide) {
    for (int x = kScreenWidth; x > end.x && !Quitting(); x -= kSlideStep) EntranceFrame(monster, x, end.y);
  } else {
    for (int x = -monster.Width(); x < end.x && !Quitting(); x += kSlideStep) EntranceFrame(monster, x, end.y);
  }
}

// The monster comes on and stands at its place, which becomes slot 9's rectangle.
void BringMonsterOn(int summon_number, const TSummonRecord& summon, const plat::Bitmap& monster) {
  const Point end = SummonPlace(summon, monster);
  if (summon_number == kHeavenGodSummon) {
    battle_ports::PlayEffect(kHeavenGodEntranceEffect);
  } else {
    if (summon_number == kRisingSummon) {
      RiseFromThePit(monster, end);
    } else {
      SlideIn(monster, end);
    }
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    DrawMaskedSheet(Gfx.BackBuffer, monster, end.x, end.y);
  }
  PresentBackBuffer();
  SetSlotRect(kExtraActor, end.x, end.y, monster.Width(), monster.Height() / 2);
  WaitMs(800);
}

// --- what the monster does ---

// The enemy standing first in the grid, column by column; -1 for none.
int FirstEnemyOnTheGrid() {
  for (int c = 0; c < kGridRuleColumns; ++c) {
    for (int r = 0; r < kGridRuleRows; ++r) {
      const int cell = GridCell(c, r);
      if (cell >= kCellUnit + kFirstEnemy && cell <= kCellUnit + kLastEnemy) return cell - kCellUnit;
    }
  }
  return -1;
}

// The monster takes slot 9's command and values, and its glow.
void ActAsMonster(int command, const TSummonRecord& summon) {
  Game.ActingSlot = kExtraActor;
  Battle.BattleCommand[kExtraActor] = command;
  Battle.BattleParam[kExtraActor] = summon.SubKind;
  Unit(kExtraActor).SlotMagic = summon.Power;
  ShowActorGlow(kExtraActor);
}

// Every unit under the aim in turn, as the target; stops when the game closes.
template <typename Hit>
void ForEachHitSlot(Hit hit) {
  for (int s = 0; s < kBattleSlotCount && !Quitting(); ++s) {
    if (Battle.HitFlags[size_t(s)] == 0) continue;
    Game.Action.TargetSlot = s;
    hit();
  }
}

// The monster bites the first enemy it meets, as a blow of the summoner.
void StrikeFirstEnemy(const TSummonRecord& summon) {
  const int target = FirstEnemyOnTheGrid();
  if (target < 0) return;
  Game.Action.EffectNo = kSummonArrivalEffect;
  Game.Action.TargetSlot = target;
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  Game.Action.ActionPower = summon.Power;
  ResolveDamage();
}

void CastMonsterSpell(int summoner, const TSummonRecord& summon) {
  ActAsMonster(int(TBattleCommand::Magic), summon);
  Game.CurrentSpell.SpellLevel = summon.SkillPower;
  LoadSpell();
  SelectEffectArea();
  Game.ActingSlot = summoner;
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  Game.ActingSlot = kExtraActor;
  ForEachHitSlot([] { ApplySpellToTargets(); });
}

void GodStrike(const TSummonRecord& summon) {
  ActAsMonster(int(TBattleCommand::SummonedMonsterAction), summon);
  SummonElement(summon.SubKind);
  SelectEffectArea();
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  ForEachHitSlot([&] {
    SummonElement(summon.SubKind);
    Game.Action.ActionPower = summon.Power;
    if (summon.SubKind >= 1 && summon.SubKind <= 6) ResolveDamage();
  });
}

void MonsterSkill(const TSummonRecord& summon) {
  ActAsMonster(int(TBattleCommand::EnemySkill), summon);
  Unit(kExtraActor).SlotAttack = summon.Power;
  DispatchBattleCommand(int(TBattleCommand::EnemySkill));
}

// --- eating ---

void PopUp(int slot, std::string text, int scheme) {
  Battle.PopupText = std::move(text);
  ShowBattlerPopup(slot, scheme);
}

void EatFailed(int over) {
  PopUp(over, "失敗"_sj, kPopupNeutral);
  PresentBackBuffer();
  WaitScaled(1000);
  RestoreScreen();
}

// The unit the bite reaches: the highest one under the aim. In the battles of
// the alternate pictures the story can forbid eating altogether.
int EatTarget() {
  const bool alternate_pictures = Pictures.PictureSet == 1 || Pictures.PictureSet == 2;
  if (alternate_pictures && Game.ScenarioVars[sv::SecondPartDone] == 1) return -1;
  for (int s = kBattleSlotCount - 1; s >= 0; --s) {
    if (Battle.HitFlags[size_t(s)] != 0) return s;
  }
  return -1;
}

bool BiteHolds(const TUnitSlot& target) {
  return Game.ScenarioVars[sv::SwitchEatAlways] == 1 || target.SlotHP <= target.SlotMaxHP / 2;
}

bool Owns(int summon) {
  return std::find(Game.SummonList.begin(), Game.SummonList.end(), summon) != Game.SummonList.end();
}
bool ListFull() { return !Owns(0); }

// The reward code of the eaten enemy's type, with a summon already won
// turned into the heal it gives instead.
int EatenRewardCode(int target) {
  Tables.EnemyTypeIn = Battle.EnemyType[size_t(target)];
  Tables.EnemyLoadDryRun = 1;
  LoadEnemy();
  Tables.EnemyLoadDryRun = 0;
  const int code = Game.EnemyRewardCode;
  if (code >= 0) return code;
  const int summon = -code;
  if (Owns(summon) || Battle.WonSummon == summon || ListFull()) return kEatenReward;
  return code;
}

// Part of what the eater lacks comes back: tenths of its maximum, no more than it lost.
int EatenGain(int maximum, int current, int tenths) {
  const int gain = int(RoundHalfEven(int64_t(maximum) * tenths, 10));
  return std::clamp(gain, 0, std::max(maximum - current, 0));
}

void ShowGain(int eater, int gain, int scheme) {
  Game.Action.ActionPower = gain;
  ShowBattlerPopup(eater, scheme);
  Game.Action.ActionPower = 0;
}

void TakeReward(int eater, int target) {
  const int code = EatenRewardCode(target);
  TUnitSlot& unit = Unit(eater);
  if (code < 0) {
    Battle.WonSummon = -code;  // granted when the battle is won
    return;
  }
  if (code >= 1 && code <= 10) {
    const int gain = EatenGain(unit.SlotMaxHP, unit.SlotHP, code);
    ShowGain(eater, gain, kPopupRecovery);
    unit.SlotHP += gain;
  } else if (code >= 11 && code <= 20) {
    const int gain = EatenGain(unit.SlotMaxMP, unit.SlotMP, code - 10);
    ShowGain(eater, gain, kPopupMagicPoints);
    unit.SlotMP += gain;
  } else {
    return;
  }
  PresentBackBuffer();
  WaitScaled(900);
  RestoreScreen();
}

// The eater aims: a member by hand (against a boss there is only the boss to
// bite), an enemy by the automatic aim.
void AimTheBite(int eater) {
  const bool by_hand = !IsEnemySlot(eater) && !(Game.Action.TargetSide == kEnemySide && Game.BossKind != 0);
  if (by_hand) {
    ShowMessageLine("食べるターゲット指定"_sj);
    SelectTargetWithCursor();
  }
  WaitScaled(800);
  if (by_hand && Battle.TargetingMode == 2) {
    Battle.CurrentFacing = Battle.SlotFacing[size_t(eater)];
    DrawCombatant(eater);
  }
  ShowActorGlow(eater);
  PumpMessages();
  SelectEffectArea();
  battle_ports::PlayEffect(kEatEffect);
  if (plat::ctl::Control* cursor = FormControl(fc::BDL)) cursor->SetTop(kNoTarget);
}

// An added spell: the gear that grants it and the spell at its level.
struct AddedSpell {
  int item, spell, level;
};
constexpr std::array<AddedSpell, 8> kAddedSpells = {{
    {69, 9, 32},
    {70, 2, 32},
    {74, 3, 32},
    {82, 4, 64},
    {83, 8, 64},
    {91, 12, 128},
    {99, 3, 256},
    {102, 13, 512},
}};

// The god summons' strikes: area shape, scene and element.
struct GodStrikeRow {
  int shape, effect, element;
};
constexpr std::array<GodStrikeRow, 6> kGodStrikes = {{
    {3, 109, 1},  // wind
    {3, 119, 3},  // fire
    {3, 122, 2},  // water
    {4, 128, 4},  // thunder
    {3, 130, 6},  // underworld
    {3, 132, 5},  // heaven
}};

}  // namespace

void SummonElement(int n) {
  if (n < 1 || n > int(kGodStrikes.size())) return;
  const GodStrikeRow& row = kGodStrikes[size_t(n - 1)];
  Game.Action.AreaShape = row.shape;
  Game.Action.EffectNo = row.effect;
  Game.Action.DamageElement = uint8_t(row.element);
  Game.Action.SpellTargetKind = 3;
  Game.Action.TargetSide = kEnemySide;
}

int ChooseAddedMagic(int member) {
  Game.Action.TargetSlot = Battle.AddedMagicTarget;
  Game.CurrentSpell.SpellId = 0;
  for (const AddedSpell& row : kAddedSpells) {
    if (!MemberHasItemEquipped(member, row.item)) continue;
    Game.CurrentSpell.SpellId = row.spell;
    Game.CurrentSpell.SpellLevel = row.level;
  }
  return Game.CurrentSpell.SpellId;
}

void DoSummon() {
  const int summoner = Game.ActingSlot;
  if (!IsBattleSlot(summoner)) return;
  const int summon_number = Battle.BattleParam[size_t(summoner)];
  Battle.SummonMirrored = 1;
  Battle.Summoner = summoner;
  ShowCaption(10, 40, "召喚"_sj);
  PresentBackBuffer();
  ShowActorGlow(summoner);
  LoadSummon(summon_number);
  const TSummonRecord summon = Game.CurrentSummon;
  ShowCaption(210, 10, summon.Name);
  PresentBackBuffer();
  ShowCaption(210, 40, summon.SkillText);
  PresentBackBuffer();
  plat::Bitmap monster;
  std::string picture = "m";  // appended: g++ 12 warns falsely about "literal" + std::string
  picture += FormatCode3(summon.PictureCode);
  if (LoadPicture(picture)) monster = Gfx.WorkBitmap;

  Game.Action.TargetSide = kEnemySide;
  if (summon.Kind == kSpell) {
    Game.CurrentSpell.SpellId = summon.SubKind;
    Game.CurrentSpell.SpellLevel = summon.SkillPower;
    LoadSpell();
  }
  if (summon.Kind == kSkill && summon.SubKind == kOwnSideSkill) Game.Action.TargetSide = kOwnSide;

  // It faces the side it fights.
  if (Game.Action.TargetSide == kEnemySide) MirrorRegion(monster, 0, 0, monster.Width(), monster.Height());
  AppendMask(monster);
  // While it stands on the screen the field picture includes it; the field as
  // it was comes back at the end.
  const plat::Bitmap kept_field = Gfx.FieldFrame;
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);

  BringMonsterOn(summon_number, summon, monster);
  Battle.BattleCommand[size_t(summoner)] = summon.Kind;
  switch (summon.Kind) {
    case kDirectHit:
      StrikeFirstEnemy(summon);
      break;
    case kSpell:
      CastMonsterSpell(summoner, summon);
      break;
    case kGodStrike:
      GodStrike(summon);
      break;
    case kSkill:
      MonsterSkill(summon);
      break;
    default:
      break;
  }
  Game.ActingSlot = summoner;
  if (summon.Kind != kSkill && !Quitting()) {
    PresentBackBuffer();
    WaitScaled(900);
    RestoreScreen();
  }

  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, kept_field, 0, 0, plat::SRCCOPY);
  TUnitSlot& unit = Unit(summoner);
  unit.SlotMP = std::max(unit.SlotMP - summon.MPCost, 0);
  Battle.BattleCommand[size_t(summoner)] = int(TBattleCommand::Summon);
  Battle.SummonMirrored = 0;
}

void DoEat() {
  const int eater = Game.ActingSlot;
  if (!IsBattleSlot(eater)) return;
  ShowCaption(10, 40, "食べる"_sj);
  PumpMessages();
  Game.Action.AreaShape = kEatShape;
  Game.Action.SpellTargetKind = kEatTargetKind;
  Game.Action.TargetSide = IsEnemySlot(eater) ? kOwnSide : kEnemySide;
  AimTheBite(eater);
  const int target = EatTarget();
  SaveScreen();
  if (target < 0) return EatFailed(eater);
  TUnitSlot& prey = Unit(target);
  if (!BiteHolds(prey)) return EatFailed(target);

  PopUp(target, "×"_sj, kPopupHarm);
  prey.SlotHP = 0;
  Battle.FallenFlag[size_t(target)] = 1;
  PresentBackBuffer();
  WaitScaled(900);
  RestoreScreen();
  if (target <= kLastMemberSide) {
    Battle.BattleEnd = 3;  // a member eaten: the battle is lost
    return;
  }
  Game.ScenarioVars[sv::StoryFlag545] = 1;
  SaveScreen();
  TakeReward(eater, target);
}

void DoAddedMagic() {
  const int target = Game.Action.TargetSlot;
  if (!IsBattleSlot(target)) return;
  ShowCaption(10, 40, "追加魔法"_sj);
  LoadSpell();
  ShowCaption(210, 10, Game.CurrentSpell.SpellName + " " + std::to_string(Game.CurrentSpell.SpellLevel));
  PresentBackBuffer();
  WaitScaled(800);
  Battle.HitFlags.fill(0);
  Battle.HitFlags[size_t(target)] = 1;
  const auto [x, y, w, h] = RectOf(target);
  Battle.EffectCellX = x / kGridCell + w / 80;
  Battle.EffectCellY = y / kGridCell + h / 80;
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  Game.Action.TargetSlot = target;
  ApplySpellToTargets();
  PresentBackBuffer();
  WaitScaled(900);
  RestoreScreen();
}
