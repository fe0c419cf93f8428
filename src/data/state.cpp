/*
 * Owns the single shared state object and gives it two different starting points. The reset
 * replaces the whole object with its member defaults, while the start values overwrite just the
 * fields named here and leave the rest, such as levels and spells, as they were.
 */
#include "data/state.h"

DataState Game;

void ResetDataState() { Game = DataState{}; }

void ApplyGameStartValues() {
  Game.ScenarioVars.fill(0);
  auto& v = Game.ScenarioVars;
  v[sv::StartPreset8] = 50;
  v[sv::WaitScalePercent] = 50;
  v[sv::WalkWait] = 80;
  v[sv::StartPreset34] = 50;
  v[sv::MusicOn] = 1;
  v[sv::OptRememberMagic] = 1;
  v[sv::StartPreset84] = 1;
  v[sv::ShowEnemyNumbers] = 1;
  for (int s = 0; s < 5; ++s) v[size_t(sv::LastMagicRow + s)] = -1;
  v[sv::OptMouseToTarget] = 1;
  for (int s = 0; s < 5; ++s) v[size_t(sv::StartPresets354 + s)] = 1;

  Game.Bag = TItemBag{};
  Game.LastSaveSlot = 0;
  Game.VisitedPlaces.fill(0);
  Game.VisitedPlaces[1] = 1;
  // Slots 35 to 49 keep their values for these five fields.
  for (int s = 0; s <= 34; ++s) {
    TUnitSlot& slot = Game.Units[size_t(s)];
    slot.SlotCostume = 0;
    slot.SlotRosterState = 0;
    slot.SlotSpare2 = 0;
    slot.SlotSpare3 = 0;
    slot.SlotSpare4 = 0;
  }
  Game.Gold = 100;
  Game.HeaderMarker = 0;
  Game.SaveVersion = 0;
}
