/*
 * Owns the single Scenario instance and restores its starting values.
 */
#include "scenario/state.h"

ScenarioState Scenario;

void ClearEventCellTags() {
  for (auto& column : Scenario.EventCellTags) column.fill("0000");
}

void ResetScenarioState() {
  Scenario = ScenarioState{};
  // A fresh ScenarioState has empty strings as tags, but a cell without a sprite must read "0000".
  ClearEventCellTags();
}
