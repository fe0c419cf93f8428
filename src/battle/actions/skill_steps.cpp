/*
 * Carries a skill from the actor's glow to its last hit, working on the shared Game.Action,
 * Game.Units and Battle state. After the area is chosen and the scene played, the caller's rule
 * runs on the slots whose hit flag is set. The target side has to be stored beforehand, as AimArea
 * does, because it picks the ten slots walked. HitSlot hands damage to ResolveDamage through
 * Game.Action, while StrikeDown writes HP and the fallen flag itself.
 */
#include "battle/actions/skill_steps.h"

#include <string>

#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/popups.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"

namespace {

constexpr int kPartySide = 0;
constexpr int kEnemySide = 10;
constexpr int kSideSize = 10;
constexpr int kPopupHarm = 2;
constexpr uint8_t kIgnoresDefence = 9;

}  // namespace

void ShowCaptionNow(int x, int y, std::string_view text) {
  ShowCaption(x, y, text);
  PresentBackBuffer();
}

int OpposingSide() { return IsEnemySlot(Game.ActingSlot) ? kPartySide : kEnemySide; }
int OwnSide() { return IsEnemySlot(Game.ActingSlot) ? kEnemySide : kPartySide; }

void AimArea(int shape, int target_kind, int side) {
  Game.Action.AreaShape = shape;
  Game.Action.SpellTargetKind = target_kind;
  Game.Action.TargetSide = side;
}

void ForEachHitSlot(const HitRule& hit) {
  const int first = Game.Action.TargetSide == kEnemySide ? kEnemySide : kPartySide;
  for (int s = first; s < first + kSideSize && !Quitting(); ++s) {
    if (Battle.HitFlags[size_t(s)] != 0) hit(s);
  }
}

void HitSlot(int slot, int power) {
  Game.Action.TargetSlot = slot;
  Game.Action.ActionPower = power;
  ResolveDamage();
}

void PopupOver(int slot, std::string_view text, int scheme) {
  Battle.PopupText = std::string(text);
  ShowBattlerPopup(slot, scheme);
}

void StrikeDown(int slot) {
  PopupOver(slot, "×"_sj, kPopupHarm);
  Game.Units[size_t(slot)].SlotHP = 0;
  Battle.FallenFlag[size_t(slot)] = 1;
}

void HalveHP(int slot) {
  const int hp = Game.Units[size_t(slot)].SlotHP;
  // The element stays at this value after the hit, since HitSlot sets only the slot and the power.
  // The larger half is taken: 7 HP gives a hit of 4, so that 3 remain.
  Game.Action.DamageElement = kIgnoresDefence;
  HitSlot(slot, hp - hp / 2);
}

void PlayAndSettle(int effect, const HitRule& hit) {
  Game.Action.EffectNo = effect;
  battle_ports::PlayEffect(effect);
  SaveScreen();
  ForEachHitSlot(hit);
  PresentBackBuffer();
  WaitScaled(900);
  RestoreScreen();
}

void GlowAimPlayAndSettle(int effect, const HitRule& hit) {
  ShowActorGlow(Game.ActingSlot);
  SelectEffectArea();
  PlayAndSettle(effect, hit);
}
