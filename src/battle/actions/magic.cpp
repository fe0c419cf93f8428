// Casting a spell: the captions, a misfire now and then, the aim, the scene,
// each hit unit settled, and the MP paid at the end.
#include <algorithm>
#include <string>

#include "battle/actions.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kMisfireLevel = 512;
constexpr int kEnemySide = 10;

int Actor() { return Game.ActingSlot; }
size_t At(int slot) { return size_t(slot); }
bool ActorIsMember() { return Actor() <= kLastMember; }

int CastLevel() {
  return ActorIsMember() ? Panels.MemberSpellLevel[At(Actor())] : Battle.EnemySpellLevel[At(Actor())];
}

// A wild charm makes the spell come out as another one, at a fixed level.
int MisfiredLevel(int level) {
  if (!MemberHasItemEquipped(Actor(), 92) || Random(100) <= 30) return level;
  const int drawn = 1 + Random(kSpellIdMax);
  if (drawn == Battle.BattleParam[At(Actor())]) return level;
  Battle.BattleParam[At(Actor())] = drawn;
  ShowCaption(210, 40, "魔法失敗！"_sj);
  return kMisfireLevel;
}

// The player picks the centre unless the options leave it to the game, the
// spell covers the whole field or a boss is the only target there is.
bool AimsByHand() {
  return ActorIsMember() && Game.ScenarioVars[sv::OptAutoTarget] == 0 && Game.Action.AreaShape != 27 &&
         !(Game.Action.TargetSide == kEnemySide && Game.BossKind != 0);
}

void SettleHits() {
  const int side = Game.Action.TargetSide;
  for (int s = side; s < side + 10 && s < kBattleSlotCount; ++s) {
    if (Quitting()) return;
    if (Battle.HitFlags[At(s)] == 0) continue;
    Game.Action.TargetSlot = s;
    ApplySpellToTargets();
  }
}

// The level is what the spell costs; some gear halves it, and one charm
// anywhere in the party makes every cast free.
int CastCost(int level) {
  int cost = level;
  for (int item : {22, 37, 43, 60, 78, 88, 115}) {
    if (MemberHasItemEquipped(Actor(), item)) cost /= 2;
  }
  for (int m = 0; m <= std::clamp<int>(Game.PartyLast, 0, kLastMember); ++m) {
    if (MemberHasItemEquipped(m, 119)) cost /= 2;
  }
  if (cost == 0) cost = 1;
  if (AnyMemberHasItemEquipped(121)) cost = 0;
  return cost;
}

}  // namespace

void DoMagic() {
  const int actor = Actor();
  if (actor < 0 || actor >= kBattleSlotCount) return;
  const bool sealed = Battle.MagicSealed[At(actor)] != 0;
  Battle.DoubleCasting = Battle.CastCount[At(actor)] > 1 ? 1 : 0;
  ShowCaption(10, 40, Battle.DoubleCasting == 1 && !sealed ? "連続魔法"_sj : "魔法"_sj);
  if (sealed) {
    ShowCaption(210, 10, "魔法封印中！"_sj);
    PresentBackBuffer();
    WaitScaled(1000);
    return;
  }
  const int level = MisfiredLevel(CastLevel());
  PumpMessages();
  Game.CurrentSpell.SpellId = Battle.BattleParam[At(actor)];
  Game.CurrentSpell.SpellLevel = level;
  LoadSpell();
  const int cost = Game.CurrentSpell.SpellLevelShown;
  ShowCaption(210, 10, Game.CurrentSpell.SpellName + " " + std::to_string(level));
  bool aimed = false;
  if (AimsByHand()) {
    ShowMessageLine("魔法ターゲット指定"_sj);
    SelectTargetWithCursor();
    aimed = Battle.TargetingMode == 2;
  }
  if (Quitting()) return;
  WaitScaled(800);
  if (aimed) {
    Battle.CurrentFacing = Battle.SlotFacing[At(actor)];
    DrawCombatant(actor);
  }
  ShowActorGlow(actor);
  PumpMessages();
  SelectEffectArea();
  battle_ports::PlayEffect(Game.Action.EffectNo);
  ParkTargetCursor();
  SaveScreen();
  SettleHits();
  PresentBackBuffer();
  WaitScaled(900);
  RestoreScreen();
  TUnitSlot& caster = Game.Units[At(actor)];
  caster.SlotMP = std::max(caster.SlotMP - CastCost(cost), 0);
}
