#include "scenario/field/encounters.h"

#include <algorithm>
#include <climits>

#include "data/session_state.h"
#include "data/random.h"
#include "data/state.h"
#include "data/tables/equipment.h"

EncounterState Encounters;
std::function<void()> StartBattleHook;

namespace {

constexpr int kLastPartySlot = 4;

// Items that move the count when a draw of 0..99 beats their threshold: +1
// puts the next battle off by a step, -1 brings it a step nearer.
struct EncounterItem {
  int item;
  int threshold;
  int shift;
};
constexpr EncounterItem kEncounterItems[] = {
    {29, 60, +1}, {80, 50, +1}, {97, 50, +1}, {30, 60, -1}, {73, 60, -1},
};

int EncounterItemShift() {
  int shift = 0;
  const int last = std::clamp<int>(Game.PartyLast, 0, kLastPartySlot);
  for (int member = 0; member <= last; ++member) {
    for (const EncounterItem& e : kEncounterItems) {
      if (MemberHasItemEquipped(member, e.item) && Random(100) > e.threshold) shift += e.shift;
    }
  }
  return shift;
}

}  // namespace

void ResetEncounterState() { Encounters = EncounterState{}; }

void EnterBattle() {
  if (StartBattleHook) {
    StartBattleHook();
    return;
  }
  Encounters.UnansweredBattles += 1;
  Encounters.LastUnansweredBattle = {Encounters.FixedBattle, Game.BattleNumber, Encounters.EncounterGroup};
}

void CountEncounterStep() {
  Encounters.EncounterHold = Game.ScenarioVars[sv::SwitchNoEncounter] == 1 ? 1 : 0;
  if (Encounters.EncounterCount == 0 || Encounters.EncounterHold != 0) return;
  // Wide, so a count a script set at either end of the range cannot overflow.
  const long long count = (long long)Encounters.EncounterCount - 1 + EncounterItemShift();
  Encounters.EncounterCount = int(std::clamp<long long>(count, 1, INT_MAX));
  if (Encounters.EncounterCount != 1) return;
  Session.MouseWalkHeld = 0;
  Encounters.FixedBattle = 0;
  EnterBattle();
}
