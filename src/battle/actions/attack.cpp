// The plain attack and the walk that brings the attacker to its target.
#include "battle/actions/attack.h"

#include <algorithm>

#include "battle/actions.h"
#include "battle/entry.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/resolve.h"
#include "battle/screen/captions.h"
#include "battle/screen/gauges.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/rounding.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kCell = kGridCell;
constexpr int kNoTargetYet = 99;
constexpr int kTrailChecked = 11;  // the first places of the trail a step may not go back to
constexpr int kLastRuleColumn = 15;
constexpr int kLastRuleRow = 10;
constexpr int kPathBlocked = 1;
constexpr int kPathClear = 2;
constexpr int kPathThroughAlly = 3;
constexpr int kStrictSearch = 1;
constexpr int kAnySearch = 2;
// A unit's cell holds kCellUnit plus its slot, so members (slots 0 to 9) and enemies (10 to 19)
// are told apart by range.
constexpr int kFirstEnemyCell = kCellUnit + 10;
constexpr int kLastEnemyCell = kCellUnit + 19;
constexpr int kFirstMemberCell = kCellUnit;
constexpr int kLastMemberCell = kCellUnit + 9;
constexpr int kCriticalEffect = 51;
constexpr int kStrikeEffect = 104;

int Actor() { return Game.ActingSlot; }
bool ActorIsEnemy() { return IsEnemySlot(Actor()); }
int X() { return Battle.SlotX[size_t(Actor())]; }
int Y() { return Battle.SlotY[size_t(Actor())]; }

// Whether a cell holds a unit of the side the actor fights.
bool HoldsOpponent(int cell) {
  return ActorIsEnemy() ? cell >= kFirstMemberCell && cell <= kLastMemberCell
                        : cell >= kFirstEnemyCell && cell <= kLastEnemyCell;
}
int CellAtPixel(int px, int py) { return GridCell(px / kCell, py / kCell); }

// The opponent standing next to the actor, the last one found in the order
// above, below, left and right; -1 for none.
int AdjacentOpponent() {
  // A later find overwrites an earlier one, so an opponent on the right wins over one above.
  // Corners are not looked at: a unit two cells wide at column 3 looks above and below columns 3
  // and 4, and beside them in columns 2 and 5.
  const auto [x, y, w, h] = RectOf(Actor());
  int target = -1;
  auto look = [&](int column, int row) {
    const int cell = GridCell(column, row);
    if (HoldsOpponent(cell)) target = cell - kCellUnit;
  };
  for (int c = x / kCell; c <= (x + w - kCell) / kCell; ++c) {
    look(c, y / kCell - 1);
    look(c, (y + h) / kCell);
  }
  for (int r = y / kCell; r <= (y + h - kCell) / kCell; ++r) {
    if (x != 0) look(x / kCell - 1, r);
    if (x + w != kScreenWidth) look((x + w) / kCell, r);
  }
  return target;
}

// Keeps the actor from pacing back and forth: MoveStep refuses a place that WalkToOpponent noted
// in these entries, compared as exact pixels.
bool OnTrail(int x, int y) {
  for (int k = 0; k < kTrailChecked; ++k) {
    if (Battle.WalkTrailX[size_t(k)] == x && Battle.WalkTrailY[size_t(k)] == y) return true;
  }
  return false;
}

// Whether an enemy's whole rectangle fits at (x, y) on free cells or its own.
bool EnemyFitsAt(int x, int y) {
  const int slot = Actor();
  const int own = kCellUnit + slot;
  for (int c = x / kCell; c <= (x + Battle.SlotW[size_t(slot)] - kCell) / kCell; ++c) {
    for (int r = y / kCell; r <= (y + Battle.SlotH[size_t(slot)] - kCell) / kCell; ++r) {
      if (c < 0 || r < 0) continue;
      const int cell = GridCell(c, r);
      // Its own cells count as free because a large enemy moving by one cell still overlaps the
      // place where it stood.
      if (cell != 0 && cell != own) return false;
    }
  }
  return true;
}

void PutGroundBack(int x, int y, int w, int h) {
  plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
  ApplyOverlay(x, y, w, h);
  plat::Blit(Gfx.UnitsFrame, x, y, w, h, Gfx.FieldBackdrop, x, y, plat::SRCCOPY);
}

// The ally in the way moves to the actor's old place while the actor passes it.
void SwapWith(int ally, int old_x, int old_y, int x, int y) {
  const int actor = Actor();
  // EraseActor works on Game.ActingSlot, so the ally takes that role for the call and the actor
  // gets it back at once.
  Game.ActingSlot = ally;
  EraseActor();
  Game.ActingSlot = actor;
  SetSlotRect(ally, old_x, old_y, kCell, kCell);
  SetUnitCells(ally, kCellUnit + ally);
  const int half_x = (old_x + x) / 2;
  const int half_y = (old_y + y) / 2;
  Battle.SlotX[size_t(actor)] = half_x;
  Battle.SlotY[size_t(actor)] = half_y;
  DrawCombatant(actor);
  PresentBackBuffer();
  FrameWait80();
  FrameWait80();
  // Restoring the ground under the midway picture also wipes part of the old place, where the ally
  // now stands, so the ally is drawn after it.
  PutGroundBack(half_x, half_y, Battle.SlotW[size_t(actor)], Battle.SlotH[size_t(actor)]);
  DrawCombatant(ally);
}

void TryStep(int x, int y) {
  // MoveStep clears WalkDone on entry, so calling it after a successful try would lose that result
  // and could move the actor twice.
  if (Battle.WalkDone == 0) MoveStep(x, y);
}

// A step toward the goal by the walking rules, sideways and back when the
// way is blocked; now and then the actor gives up for this turn.
void StepTowardGoal() {
  const int gx = Battle.StepGoalX, gy = Battle.StepGoalY;
  const int x = X(), y = Y();
  Battle.WalkDone = 0;
  // At most one of these four conditions can hold, as x and y are copies from before the step, so
  // the direct calls need no WalkDone test.
  if (x == gx && gy < y) MoveStep(x, y - kCell);
  if (y == gy && x < gx) MoveStep(x + kCell, y);
  if (x == gx && y < gy) MoveStep(x, y + kCell);
  if (y == gy && gx < x) MoveStep(x - kCell, y);
  if (gx < x) TryStep(x - kCell, y);
  if (gy < y) TryStep(x, y - kCell);
  if (y < gy) TryStep(x, y + kCell);
  if (x < gx) TryStep(x + kCell, y);
  auto sideways = [&] { TryStep(Random(10) < 6 ? x - kCell : x + kCell, y); };
  if (Battle.WalkDone == 0 && x == gx) sideways();
  if (Battle.WalkDone == 0) TryStep(x, Random(10) < 6 ? y - kCell : y + kCell);
  TryStep(x, y - kCell);
  TryStep(x, y + kCell);
  if (Battle.WalkDone == 0) sideways();
  // Draws of 91 to 99, nine in a hundred, end the turn without a step; otherwise an actor boxed in
  // on all sides would keep WalkToOpponent's inner loop running.
  if (Battle.WalkDone == 0 && Random(100) > 90) Battle.WalkDone = 1;
}

// The actor walks until an opponent stands next to it; -1 when its steps
// ran out first (or the game is closing).
int WalkToOpponent() {
  // With SlotMove 3 there are four rounds, each looking for a neighbour before stepping, so an
  // opponent reached by the fourth step is not found in this call.
  const int steps = Game.Units[size_t(Actor())].SlotMove;
  for (int turn = 0; turn <= steps; ++turn) {
    if (turn < int(Battle.WalkTrailX.size())) {
      Battle.WalkTrailX[size_t(turn)] = X();
      Battle.WalkTrailY[size_t(turn)] = Y();
    }
    for (int& f : Battle.FallenFlag) f = 0;
    if (const int target = AdjacentOpponent(); target >= 0) return target;
    do {
      if (Quitting()) return -1;
      // FindWalkGoal leaves the mode at kAnySearch once its strict pass fails, so each attempt has
      // to set it again.
      Battle.SearchMode = kStrictSearch;
      FindWalkGoal();
      if (Battle.NoGoal == 1) break;
      StepTowardGoal();
    } while (Battle.WalkDone == 0);
  }
  return -1;
}

int StrikeCount() {
  const int s = Actor();
  const int kind = Game.Units[size_t(s)].SlotKind;
  // The two groups do not add up: the second overrides the first, so items 59 and 107 together
  // give three strikes.
  int strikes = 1;
  if (MemberHasItemEquipped(s, 59) || MemberHasItemEquipped(s, 87) ||
      (MemberHasItemEquipped(s, 39) && kind == 11 && Game.ScenarioVars[sv::LightSwordStage] == 2)) {
    strikes = 2;
  }
  if (MemberHasItemEquipped(s, 107) || MemberHasItemEquipped(s, 116) || (MemberHasItemEquipped(s, 126) && kind == 2)) {
    strikes = 3;
  }
  return strikes;
}

// How many chances a strike has to be critical: the attacker's gear and the
// party's lucky charms; an enemy's come with its action.
int CriticalTries() {
  if (ActorIsEnemy()) return Battle.EnemyCritTries;
  const int s = Actor();
  const int kind = Game.Units[size_t(s)].SlotKind;
  auto has = [s](int item) { return MemberHasItemEquipped(s, item); };
  const bool light_sword = has(39) && kind == 11;
  // Items 24 and 47 together give 1 + 2 = 3 tries. An entry worth 100 reaches the threshold at
  // which IsCritical stops drawing.
  int q = 0;
  for (int item : {24, 32, 34, 40, 49}) q += has(item) ? 1 : 0;
  q += light_sword ? 1 : 0;
  q += has(47) ? 2 : 0;
  q += has(64) ? 2 : 0;
  q += has(86) ? 3 : 0;
  q += has(96) ? 100 : 0;
  q += has(114) ? 3 : 0;
  q += light_sword && Game.ScenarioVars[sv::LightSwordStage] == 2 ? 100 : 0;
  q += has(126) && kind == 2 ? 100 : 0;
  q += has(120) && kind == 29 ? 1 : 0;
  for (int m = 0; m <= std::clamp<int>(Game.PartyLast, 0, 4); ++m) {
    q += MemberHasItemEquipped(m, 79) ? 1 : 0;
    q += MemberHasItemEquipped(m, 103) ? 2 : 0;
  }
  return q;
}

// Each try succeeds 40 times in 100, so three tries give 1 - 0.6^3, about 78 in 100, and zero
// tries give no critical. The loop goes on after a success, so below 100 the number of random
// draws depends on q alone.
bool IsCritical() {
  const int q = CriticalTries();
  if (q >= 100) return true;
  bool critical = false;
  for (int k = 0; k < q; ++k) critical |= Random(100) < 40;
  return critical;
}

// One blow at the target: its scene, then the hit settled.
void Strike(int target) {
  const TUnitSlot& actor = Game.Units[size_t(Actor())];
  const bool critical = IsCritical();
  // ResolveDamage takes no arguments, so the target, its side, the hit flags and the power must be
  // in place before it runs.
  Game.Action.TargetSlot = target;
  Game.Action.TargetSide = ActorIsEnemy() ? 0 : 10;
  Battle.HitFlags.fill(0);
  Battle.HitFlags[size_t(target)] = 1;
  Battle.EffectCellX = Battle.SlotX[size_t(target)] / kCell;
  Battle.EffectCellY = Battle.SlotY[size_t(target)] / kCell;
  if (critical) {
    Game.Action.EffectNo = kCriticalEffect;
    // An attack of 103 becomes 185 for a member (from 185.4) and 154 for an enemy, since 154.5
    // rounds to the even neighbour.
    const int tenths = ActorIsEnemy() ? 15 : 18;
    Game.Action.ActionPower = int(RoundHalfEven(int64_t(actor.SlotAttack) * tenths, 10));
  } else {
    Game.Action.EffectNo = kStrikeEffect;
    Game.Action.ActionPower = actor.SlotAttack;
  }
  battle_ports::PlayEffect(Game.Action.EffectNo);
  SaveScreen();
  ResolveDamage();
  PresentBackBuffer();
  WaitScaled(600);
  RestoreScreen();
}

// The actor turns to the target: drawn again where it stands, facing it.
void FaceTarget(int target) {
  const bool target_right = Battle.SlotX[size_t(Actor())] < Battle.SlotX[size_t(target)];
  // This is 1 for a member whose target is to the right and for an enemy whose target is not; in
  // the same column a member gets 0 and an enemy 1.
  Battle.CurrentFacing = ActorIsEnemy() != target_right ? 1 : 0;
  const int x = X(), y = Y();
  EraseActor();
  PlaceBattler(x, y);
}

}  // namespace

void ClearWalkTrail() {
  Battle.WalkTrailX.fill(0);
  Battle.WalkTrailY.fill(0);
}

// The first occupied cell on the line decides, and what stands behind an ally is not examined.
// MoveStep reads the resulting PathState again when it considers a swap.
void PathCheck(int px, int py) {
  if (Battle.SearchMode == kAnySearch) {
    Battle.PathState = kPathClear;
    return;
  }
  const auto [x, y, w, h] = RectOf(Actor());
  if (px != x && py != y) {
    Battle.PathState = kPathBlocked;
    return;
  }
  // The cells strictly between, from the actor outward.
  const bool along_row = py == y;
  const int from = along_row ? x : y;
  const int to = along_row ? px : py;
  const int size = along_row ? w : h;
  const int dir = to > from ? 1 : -1;
  // Going right or down, the scan starts past the actor's own width or height. From column 2, one
  // cell wide, to column 5 it reads columns 3 and 4; a neighbouring target has nothing between and
  // is clear.
  int k = dir > 0 ? (from + size) / kCell : from / kCell - 1;
  const int end = to / kCell;
  Battle.PathState = kPathClear;
  for (; dir > 0 ? k < end : k > end; k += dir) {
    const int cell = along_row ? GridCell(k, y / kCell) : GridCell(x / kCell, k);
    if (cell == 0) continue;
    Battle.PathState = ActorIsEnemy() || cell > kLastMemberCell ? kPathBlocked : kPathThroughAlly;
    return;
  }
}

// Searches outward in diamond-shaped rings, so the first candidate accepted has the fewest cells
// across plus down. The first pass runs in the caller's mode; the later ones take any opponent on
// the field, in line or not.
void FindWalkGoal() {
  constexpr int kFarthest = 1200;
  Battle.NoGoal = 0;
  const int x = X(), y = Y();
  auto consider = [&](int px, int py) {
    if (px < 0 || px >= 640 || py <= 80 || py >= 400 || !HoldsOpponent(CellAtPixel(px, py))) return false;
    PathCheck(px, py);
    if ((Battle.SearchMode == kStrictSearch && Battle.PathState == kPathClear) || Battle.SearchMode == kAnySearch ||
        Battle.PathState == kPathThroughAlly) {
      Battle.StepGoalX = px;
      Battle.StepGoalY = py;
      return true;
    }
    return false;
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int d = kCell; d <= kFarthest; d += kCell) {
      for (int k = 0; k <= d; k += kCell) {
        // The four probes follow the ring's four edges at once. At a distance of two cells, k = 0
        // tests two above, right, below and left, and k of one cell tests the four diagonal
        // neighbours.
        if (consider(x + k, y - d + k) || consider(x + d - k, y + k) || consider(x - k, y + d - k) ||
            consider(x - d + k, y - k)) {
          return;
        }
      }
    }
    Battle.SearchMode = kAnySearch;
    PumpMessages();
  }
  Battle.NoGoal = 1;
}

// A refused step returns before anything is drawn or moved; WalkDone is then still 0, so
// StepTowardGoal goes on to its next direction.
void MoveStep(int x, int y) {
  if (x == -kCell) return;
  Battle.WalkDone = 0;
  Battle.PlaceOk = 1;
  if (x < 0 || y < 0 || x / kCell > kLastRuleColumn || y / kCell > kLastRuleRow) return;
  const int cell = CellAtPixel(x, y);
  if (ActorIsEnemy()) {
    if (!EnemyFitsAt(x, y)) return;
  } else {
    if (cell >= kCellFallen || cell == kCellBlocked) return;
    // A search in kAnySearch mode marks the path clear even with an ally on it, so the swap has to
    // be enabled here.
    if (cell >= kCellUnit) Battle.PathState = kPathThroughAlly;
  }
  if (OnTrail(x, y)) return;
  ResetFrameClock();
  const int old_x = X(), old_y = Y();
  // Erased while SlotX and SlotY still hold the old place, and before the swap puts the ally
  // there.
  EraseActor();
  const bool swap = !ActorIsEnemy() && Battle.PathState == kPathThroughAlly && cell >= kFirstMemberCell && cell <= kLastMemberCell;
  if (swap) SwapWith(cell - kCellUnit, old_x, old_y, x, y);
  Battle.SlotX[size_t(Actor())] = x;
  Battle.SlotY[size_t(Actor())] = y;
  DrawCombatant(Actor());
  SetUnitCells(Actor(), kCellUnit + Actor());
  FrameWait80();
  FrameWait80();
  Battle.WalkDone = 1;
  PresentBackBuffer();
}

void DoAttack() {
  // No slot is 99, so the first strike finds a different target and flashes the actor; the flashes
  // for further strikes come at the loop's end.
  Battle.LastHitTarget = kNoTargetYet;
  Battle.AddedMagicReady = 0;
  if (Game.Units[size_t(Actor())].SlotMove < 0) return;
  const int target = WalkToOpponent();
  if (target < 0) return;
  ClearWalkTrail();
  ShowCaption(10, 40, "攻撃"_sj);
  PresentBackBuffer();
  FaceTarget(target);
  const int strikes = StrikeCount();
  for (int k = 0; k < strikes && !Quitting(); ++k) {
    if (target != Battle.LastHitTarget) {
      Battle.LastHitTarget = target;
      FlashActor();
      PresentBackBuffer();
    }
    Strike(target);
    // Returning here leaves AddedMagicReady at 0, so no added magic is announced for a target
    // without HP.
    if (Game.Units[size_t(target)].SlotHP == 0) return;
    if (k + 1 == strikes) break;
    RestoreTopBand();
    DrawPartyStatusBar();
    DrawEnemyGauges();
    ShowCaption(10, 10, Game.Units[size_t(Actor())].SlotName);
    ShowCaption(10, 40, "攻撃"_sj);
    PresentBackBuffer();
    WaitMs(180);
    FlashActor();
  }
  Battle.AddedMagicReady = 1;
  Battle.AddedMagicTarget = target;
}
