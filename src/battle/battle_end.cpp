// The end test after every action: the victory, and before a defeat the
// scripted way out of the six gods' battle, the one revival the HP booster
// grants and the new attack waves of the last boss battle.
#include <algorithm>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/rounds.h"
#include "battle/screen/captions.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/move_character.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/panel_state.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kFirstEnemy = 10;
constexpr int kLastEnemy = 19;
constexpr int kLastMember = 4;
constexpr int kFirstReserve = 20;
constexpr int kLastReserve = 49;
constexpr int kHpBoosterItem = 61;
constexpr int kSixGodsBoss = 18;
constexpr int kSixGodsWayOut = 1907;
constexpr int kLastBoss = 20;
// A wipe-out with the retry count at 1, 2 or 3 still calls a wave, and the count goes up first, so
// the retry made at 3 is the one that reaches kFinalWave.
constexpr int kLastRetry = 3;
constexpr int kFinalWave = 4;
constexpr int kFinalWaveLeaderSlot = 25;
constexpr int kBarrierKind = 2;
constexpr int kFullBarrier = 3;
constexpr int kAttackOrderList = 13;
constexpr int kRosterAvailable = 2;
constexpr int kRevivalSteps = 20;
constexpr int kVictoryWithoutMessages = 4;

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
// Held to 0..4, so a loop over the party covers at least slot 0 and cannot run past the last
// member.
int PartyLast() { return std::clamp<int>(Game.PartyLast, 0, kLastMember); }

bool AnyStanding(int first, int last) {
  for (int s = first; s <= last; ++s) {
    if (Unit(s).SlotHP > 0) return true;
  }
  return false;
}

bool PartyWearsBooster() {
  for (int s = 0; s <= PartyLast(); ++s) {
    if (Unit(s).SlotKind != 0 && MemberHasItemEquipped(s, kHpBoosterItem)) return true;
  }
  return false;
}

void ClearStatuses(int slot) {
  const size_t s = size_t(slot);
  Battle.SleepCount[s] = Battle.PoisonDamage[s] = Battle.MagicSealed[s] = 0;
}

void ShowPartyAndPresent() {
  DrawPartyStatusBar();
  PresentBackBuffer();
}

// The party's HP climbs back in twenty steps. A member whose maximum is below
// twenty would stay at 0 by the steps alone; it gets at least 1, or the
// revival would leave it lying.
void RefillHpInSteps() {
  ResetFrameClock();
  for (int i = 1; i <= kRevivalSteps && !Quitting(); ++i) {
    for (int s = 0; s <= PartyLast(); ++s) {
      TUnitSlot& unit = Unit(s);
      // The step is a whole-number twentieth of the maximum: for 130 it is 6, and the HP runs 6,
      // 12 and on to 120. For 15 the step is 0 and the floor of 1 holds throughout.
      if (unit.SlotKind != 0) unit.SlotHP = std::max(1, i * (unit.SlotMaxHP / kRevivalSteps));
    }
    ShowPartyAndPresent();
    FrameWait90();
  }
}

// Each pass ORs a stronger yellow onto what the last one left, so red and green fill up while blue
// stays as it was; the copy after the loop then covers the screen in plain yellow. The backdrop
// keeps the picture from before the flash and brings it back at the end, unless the game is
// closing.
void YellowFlash() {
  plat::Bitmap& screen = Gfx.BackBuffer;
  plat::Bitmap& layer = Gfx.LayerA;
  Gfx.SceneBackdrop.Resize(kScreenWidth, kScreenHeight);
  plat::Blit(Gfx.SceneBackdrop, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, plat::SRCCOPY);
  ResetFrameClock();
  for (const int level : {64, 127, 255}) {
    plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, plat::PixelRGB(level, level, 0));
    plat::Blit(screen, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
    FrameWait80();
    if (Quitting()) return;
  }
  plat::Blit(screen, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
  WaitMs(2000);
  plat::Blit(screen, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneBackdrop, 0, 0, plat::SRCCOPY);
}

// The revived member stands up where it fell, defending for the rest of the round.
void StandUp(int slot) {
  const size_t s = size_t(slot);
  Battle.HasActed[s] = 1;
  Battle.BattleCommand[s] = int(TBattleCommand::Defend);
  Battle.SlotFacing[s] = 0;
  // EraseActor takes no slot, so the acting slot has to name this unit before the call.
  Game.ActingSlot = slot;
  EraseActor();
  SetUnitCells(slot, kCellUnit + slot);
  DrawCombatant(slot);
  const UnitRect r = RectOf(slot);
  // The saved screen receives the standing figure as well, so copying this area back from it later
  // does not return the picture from before the revival.
  plat::Blit(Gfx.SavedScreen, r.x, r.y, r.w, r.h, Gfx.BackBuffer, r.x, r.y, plat::SRCCOPY);
  Battle.FallenFlag[s] = 0;
}

// The used mark is set first, so a second wipe-out passes this by until SendNextWave clears it.
// The battle outcome stays 0 and the fight goes on. HP is refilled before anyone is stood up, and
// a game that closes during the flash leaves before that step.
void ReviveWithBooster() {
  Battle.HpBoosterUsed = 1;
  WaitMs(1500);
  SaveTopBand();
  ShowCaption(10, 10, "ＨＰ ブースター"_sj);
  PresentBackBuffer();
  WaitMs(2000);
  RefillHpInSteps();
  for (int s = 0; s <= PartyLast(); ++s) {
    ClearStatuses(s);
    Unit(s).SlotMP = Unit(s).SlotMaxMP;
  }
  if (Unit(0).SlotKind == kBarrierKind) {
    Game.BarrierCount = kFullBarrier;
    ShowPartyAndPresent();
    FrameWait90();
  }
  ApplyEquipmentToBattlers();
  YellowFlash();
  if (Quitting()) return;
  for (int s = 0; s <= PartyLast(); ++s) {
    if (Unit(s).SlotKind != 0) StandUp(s);
  }
  ShowPartyAndPresent();
  WaitMs(1000);
  RestoreTopBand();
  PresentBackBuffer();
}

// The whole party goes back to the reserve, to be called again as the next wave.
void SendPartyToReserve() {
  for (int s = 0; s <= kLastMember; ++s) {
    ClearStatuses(s);
    const int kind = Unit(s).SlotKind;
    if (kind == 0) continue;
    SetUnitCells(s, 0);
    // MoveCharacter takes the destination first. A kind without a reserve slot gives 0 and is not
    // moved, since 0 is itself a party slot.
    if (const int home = ReserveSlotOfKind(kind); home != 0) MoveCharacter(home, s, 0);
  }
}

// The last wave is led by the character of reserve slot 25, behind a full barrier.
void CallFinalWaveLeader() {
  // This runs after the party has gone back and before the leader is fetched, so returned members
  // in the available state are refilled too, and a leader in that state arrives with full HP and
  // MP.
  for (int s = kFirstReserve; s <= kLastReserve; ++s) {
    TUnitSlot& unit = Unit(s);
    if (unit.SlotRosterState != kRosterAvailable) continue;
    unit.SlotHP = unit.SlotMaxHP;
    unit.SlotMP = unit.SlotMaxMP;
  }
  MoveCharacter(0, kFinalWaveLeaderSlot, 0);
  Game.BarrierCount = kFullBarrier;
  Game.ActingSlot = 0;
  EraseActor();
  DrawCombatant(0);
  Battle.StatusMember = 0;
  DrawMemberStatusCell();
  PresentBackBuffer();
  Panels.OrganiseSlot = 1;
}

void ChooseNextWave() {
  Session.InputMode = TInputMode::Menu;
  battle_ports::ShowMemberSelectList();
  // Cleared just before the wait, so that an earlier menu answer is not taken for this one.
  Session.MenuResult = 0;
  WaitMenuResult();
  Session.InputMode = TInputMode::Script;
  ShowMessageLine("");
}

void SendNextWave() {
  WaitMs(3000);
  ++Battle.RetryCount;
  SendPartyToReserve();
  Panels.ListMode = kAttackOrderList;
  // Set before the leader is called, because CallFinalWaveLeader moves it on to 1 once slot 0 is
  // taken.
  Panels.OrganiseSlot = 0;
  if (Battle.RetryCount == kFinalWave) CallFinalWaveLeader();
  ChooseNextWave();
  if (Quitting()) return;
  Battle.HasActed.fill(1);
  for (int s = 0; s <= kLastMember; ++s) {
    const TUnitSlot& unit = Unit(s);
    if (unit.SlotHP <= 0) continue;
    SetUnitCells(s, kCellUnit + s);
    // The base values are read before ApplyEquipmentToBattlers runs below, so they hold the unit's
    // figures as they stood ahead of that call.
    Battle.BaseMove[size_t(s)] = unit.SlotMove;
    Battle.BaseAttack[size_t(s)] = unit.SlotAttack;
    Battle.BaseDefence[size_t(s)] = unit.SlotDefence;
    Battle.BaseMagic[size_t(s)] = unit.SlotMagic;
  }
  Battle.ExtraActorDone = 1;
  // A wave that wears the booster can be revived once again.
  Battle.HpBoosterUsed = 0;
  ApplyEquipmentToBattlers();
}

}  // namespace

// Sets the outcome to 0 while the battle goes on, 1 for a victory and 2 for a defeat. The order of
// the tests matters: the six gods' way out comes before the booster, which is therefore not spent
// there, and the booster comes before a new wave.
void CheckBattleEnd() {
  Battle.BattleOutcome = 0;
  // Slots 0 to 9 count as the party's side, the extra actor included. They are tested first, so
  // when both sides are down it is not a victory by this test.
  if (AnyStanding(0, kFirstEnemy - 1)) {
    if (!AnyStanding(kFirstEnemy, kLastEnemy)) Battle.BattleOutcome = 1;
    return;
  }
  if (Game.BossKind == kSixGodsBoss) {
    battle_ports::RunSubScenario(kSixGodsWayOut);
    Battle.BattleEnd = kVictoryWithoutMessages;
    Battle.BattleOutcome = 1;
    return;
  }
  if (Battle.HpBoosterUsed == 0 && PartyWearsBooster()) return ReviveWithBooster();
  // A count of 0 means a plain defeat even against this boss. From 1, three wipe-outs bring the
  // count to 2, 3 and 4, and the next one is the defeat.
  const bool retry_left = Game.BossKind == kLastBoss && Battle.RetryCount >= 1 && Battle.RetryCount <= kLastRetry;
  if (!retry_left) {
    Battle.BattleOutcome = 2;
    return;
  }
  SendNextWave();
}
