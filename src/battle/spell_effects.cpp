// What the current spell does to one target: healing, harm, the buffs, the
// four statuses and revival.
#include <algorithm>
#include <string>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/resolve.h"
#include "battle/screen/popups.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/rounding.h"
#include "data/state.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kPopupNeutral = 0;
constexpr int kPopupRecovery = 1;
constexpr int kPopupHarm = 2;
constexpr int kFirstEnemy = 10;
constexpr int kMemberFrame = 40;
constexpr int kStandingPoseX = 40;

// The positions of the statuses among a unit's status digits.
constexpr size_t kSleepDigit = 0;
constexpr size_t kSealDigit = 1;
constexpr size_t kPoisonDigit = 2;
constexpr size_t kDeathDigit = 3;

// Ids 2, 3, 4, 12 and 13 stay plain numbers in ApplySpellToTargets, where they all go straight to
// ResolveDamage.
enum SpellKind {
  kNoSpell = 0,
  kHeal = 1,
  kDefenceUp = 5,
  kAttackUp = 6,
  kSleep = 7,
  kSeal = 8,
  kPoison = 9,
  kDeath = 10,
  kRevive = 11,
  kRandomHarm = 14,
};

int Target() { return Game.Action.TargetSlot; }
TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
size_t At(int slot) { return size_t(slot); }

void Popup(int slot, int scheme, const std::string& text) {
  Battle.PopupText = text;
  ShowBattlerPopup(slot, scheme);
}

// A string too short to hold the digit reads as '0', and AfterStatusDigit then passes the value on
// unchanged.
char StatusDigit(int slot, size_t digit) {
  const std::string& digits = Game.StatusResist[At(slot)];
  return digit < digits.size() ? digits[digit] : '0';
}

// The chance or power after the target's digit: half, double, or -1 immune.
int AfterStatusDigit(int slot, size_t digit, int value) {
  // Integer division rounds down: 45 with digit '1' becomes 22, with '3' it becomes 90. A value
  // halved to 0 is not immunity; callers test for a negative result.
  switch (StatusDigit(slot, digit)) {
    case '2': return -1;
    case '1': return value / 2;
    case '3': return value * 2;
    default: return value;
  }
}

void Heal(int slot, int amount) {
  TUnitSlot& target = Unit(slot);
  // The inner max keeps the upper bound at 0 or more, as std::clamp needs when HP exceeds the
  // maximum. With 80 of 100 HP an amount of 50 becomes 20, stored in ActionPower before the pop-up
  // so that the number shown is the real gain.
  amount = std::clamp(amount, 0, std::max(target.SlotMaxHP - target.SlotHP, 0));
  Game.Action.ActionPower = amount;
  ShowBattlerPopup(slot, kPopupRecovery);
  target.SlotHP += amount;
}

// A buff only ever rises: a weaker or equal one fails.
void RaiseBuff(PerBattleSlot<int>& buffs, const std::string& label, int& enemy_done) {
  LoadSpell();
  const int slot = Target();
  // SpellParam is both the strength compared and the value stored, so casts replace and do not
  // add: 10 over 5 leaves 10, and a second 10 fails.
  if (buffs[At(slot)] < Game.Action.SpellParam) {
    Popup(slot, kPopupRecovery, label);
    buffs[At(slot)] = Game.Action.SpellParam;
  } else {
    Popup(slot, kPopupNeutral, "失敗"_sj);
  }
  // Set after a failed raise too: it marks an enemy's attempt, not its success.
  if (Game.ActingSlot >= kFirstEnemy) enemy_done = 1;
}

void CastStatus(int spell) {
  LoadSpell();
  const int slot = Target();
  const size_t digit = spell == kSleep ? kSleepDigit : spell == kSeal ? kSealDigit : kDeathDigit;
  const int chance = AfterStatusDigit(slot, digit, Game.Action.SpellParam);
  if (chance < 0) {
    Popup(slot, kPopupNeutral, "無効"_sj);
    return;
  }
  // A missed roll ends without a pop-up or a change, and so does sleep or seal on a target that
  // already has it.
  if (Random(100) >= chance) return;
  if (spell == kSleep && Battle.SleepCount[At(slot)] == 0) {
    Popup(slot, kPopupHarm, "眠り"_sj);
    Battle.SleepCount[At(slot)] = 1;
  } else if (spell == kSeal && Battle.MagicSealed[At(slot)] == 0) {
    Popup(slot, kPopupHarm, "封！"_sj);
    Battle.MagicSealed[At(slot)] = 1;
  } else if (spell == kDeath) {
    Popup(slot, kPopupHarm, "×"_sj);
    Unit(slot).SlotHP = 0;
    Battle.FallenFlag[At(slot)] = 1;
  }
}

void CastPoison() {
  const int slot = Target();
  // Poison has no roll: any target that is not immune gets it, and the stronger one stays. Power
  // 31 halved to 15 leaves an existing 20 as it is, though the pop-up still appears.
  const int power = AfterStatusDigit(slot, kPoisonDigit, Game.Action.ActionPower);
  if (power < 0) {
    Popup(slot, kPopupNeutral, "無効"_sj);
    return;
  }
  Popup(slot, kPopupHarm, "毒"_sj);
  Battle.PoisonDamage[At(slot)] = std::max(Battle.PoisonDamage[At(slot)], power);
}

// The unit's standing picture where its body lay, on every picture that
// keeps the screen: shown, with all units, the saved one (and the field's
// frame while a summoned monster mirrors the screen).
void DrawRevivedUnit(int slot) {
  const auto [x, y, w, h] = RectOf(slot);
  // The standing picture is drawn transparently, so the ground must come back first or the body
  // would show through its gaps.
  plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  plat::Blit(Gfx.UnitsFrame, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  int sx = 0, sw = w, sh = h;
  if (slot >= kFirstEnemy) {
    if (!LoadEnemyPicture(slot, false)) return;
  } else {
    LoadBattlePicture(UnitPictureName("P", slot));
    ApplyScreenTint(Gfx.WorkBitmap, kStandingPoseX, 0, kMemberFrame, kMemberFrame);
    sx = kStandingPoseX;
    sw = sh = kMemberFrame;
  }
  DrawTransparent(Gfx.BackBuffer, x, y, sw, sh, Gfx.WorkBitmap, sx, 0);
  DrawTransparent(Gfx.UnitsFrame, x, y, sw, sh, Gfx.WorkBitmap, sx, 0);
  if (Battle.SummonMirrored == 1) DrawTransparent(Gfx.FieldFrame, x, y, sw, sh, Gfx.WorkBitmap, sx, 0);
  // The overlay goes on the back buffer and not on UnitsFrame or FieldFrame. Saving comes last so
  // that SavedScreen holds the unit with the overlay.
  ApplyOverlay(x, y, w, h);
  plat::Blit(Gfx.SavedScreen, x, y, w, h, Gfx.BackBuffer, x, y, plat::SRCCOPY);
}

// A fallen unit stands up again, ready to defend, with its turn spent.
void BringBack(int slot) {
  Battle.HasActed[At(slot)] = 1;
  Battle.BattleCommand[At(slot)] = int(TBattleCommand::Defend);
  // The cells get a living unit's value again, by which targeting finds it: for slot 3, 103 in
  // place of the body's 203.
  SetUnitCells(slot, kCellUnit + slot);
  Battle.SlotFacing[At(slot)] = 0;
  DrawRevivedUnit(slot);
  PresentBackBuffer();
  Battle.FallenFlag[At(slot)] = 0;
}

void Revive() {
  const int slot = Target();
  TUnitSlot& target = Unit(slot);
  // BringBack leaves HP at 0, so the test of SlotHP below still sees a fallen unit and shows the
  // pop-up. HP rises only in Heal at the end.
  if (target.SlotHP == 0) BringBack(slot);
  const bool asleep = Battle.SleepCount[At(slot)] != 0;
  if (target.SlotHP == 0 || asleep || Battle.PoisonDamage[At(slot)] != 0 || Battle.MagicSealed[At(slot)] != 0) {
    Popup(slot, kPopupRecovery, "回復"_sj);
    PresentBackBuffer();
    WaitMs(400);
  }
  if (asleep) Battle.BattleCommand[At(slot)] = int(TBattleCommand::Defend);
  Battle.SleepCount[At(slot)] = 0;
  Battle.PoisonDamage[At(slot)] = 0;
  Battle.MagicSealed[At(slot)] = 0;
  // SpellParam is a percentage of the maximum: 250 HP and 50 give 125. The 64-bit product cannot
  // overflow. A unit below the result is raised exactly to it, and one at or above it gains
  // nothing.
  const int wanted = int(RoundHalfEven(int64_t(target.SlotMaxHP) * Game.Action.SpellParam, 100));
  if (target.SlotHP < wanted) {
    Heal(slot, wanted - target.SlotHP);
    PumpMessages();
    WaitScaled(300);
  }
}

}  // namespace

void ApplySpellToTargets() {
  const int actor = Game.ActingSlot;
  const int slot = Target();
  // Both slots index arrays further on, so a bad one ends the call before anything is written.
  if (actor < 0 || actor >= kBattleSlotCount || slot < 0 || slot >= kBattleSlotCount) return;
  Game.CurrentSpell.SpellId = Battle.BattleParam[At(actor)];
  LoadSpell();
  // A caster with 50 magic adds 16. Healing and poison use this sum, while buffs, the other
  // statuses and revival work from SpellParam.
  Game.Action.ActionPower += Unit(actor).SlotMagic / 3;
  switch (const int spell = Game.CurrentSpell.SpellId) {
    case kNoSpell: break;
    case kHeal: Heal(slot, Game.Action.ActionPower); break;
    case 2:
    case 3:
    case 4:
    case 12:
    case 13: ResolveDamage(); break;
    case kDefenceUp: RaiseBuff(Battle.DefenceBuff, "守備+"_sj, Battle.EnemyDefenceUpDone); break;
    case kAttackUp: RaiseBuff(Battle.AttackBuff, "攻撃+"_sj, Battle.EnemyAttackUpDone); break;
    case kSleep:
    case kSeal:
    case kDeath: CastStatus(spell); break;
    case kPoison: CastPoison(); break;
    case kRevive: Revive(); break;
    case kRandomHarm:
      LoadSpell();
      // The random power replaces ActionPower, so the magic share added above is gone.
      Game.Action.ActionPower = Random(Game.Action.SpellParam);
      ResolveDamage();
      break;
    default: break;
  }
}
