/*
 * Connects battles to the field and the scene players through function slots, so
 * InstallBattlePorts has to run before anything calls through them. A battle then starts in
 * FightBattle, which copies the encounter's settings into Battle, runs StartBattle and reads the
 * result from Battle afterwards.
 */
#include "scenario/battle_ports.h"

#include "battle/entry.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/state.h"
#include "effects/backdrop.h"
#include "effects/dispatcher.h"
#include "engine/timing/frame_clock.h"
#include "platform/scope_guard.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/sea_view.h"
#include "scenario/ports.h"
#include "scenario/sub_scenario/sub_scenario.h"

namespace {

constexpr int kBattleRetreated = 2;

void RedrawFieldForBattle(bool hide_party) {
  if (hide_party) {
    // HideParty is 1 only for this draw; leaving the block puts the earlier value back, even if
    // that was already 1.
    plat::RestoreOnExit<int> hidden(Field.HideParty, 1);
    DrawFieldAtCell(Field.ViewX, Field.ViewY);
    return;
  }
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  if (Game.OnSeaMap) {
    SeaView.ShipHidden = 0;
    DrawShip();
    PumpMessages();
  }
}

// The field's side of a battle: the walk stops, and the count to the next
// random battle starts again once this one is over.
void FightBattle() {
  StopClickWalkTimer();
  Battle.FixedBattle = Encounters.FixedBattle;
  Battle.EncounterGroup = Encounters.EncounterGroup;
  StartBattle();
  const bool won = Battle.BattleExitCode == 0 && Battle.BattleOutcome == 1;
  // A retreat restarts the count even from 0, while a win leaves a count of 0 alone. Other
  // results, such as a defeat, keep the count as it was.
  if (Battle.BattleExitCode == kBattleRetreated || (won && Encounters.EncounterCount != 0)) {
    Encounters.EncounterCount = Encounters.EncounterBase + Random(3);
  }
}

}  // namespace

void InstallBattlePorts() {
  BattlePort.PlayEffect = [](int effect) { PlayEffect(Effect(effect)); };
  BattlePort.RunSubScenario = [](int first_record) { RunSubScenario(first_record); };
  BattlePort.RedrawField = RedrawFieldForBattle;
  BattlePort.FocusMainForm = FocusMainForm;
  BattlePort.BuildBackdrop = BuildBackdrop;
  StartBattleHook = FightBattle;
}
