#pragma once
// Every state struct of the scenario engine and the field, each once:
// X(instance, reset, probe). ResetScenarioLayer walks this list, and the reset
// test writes a changed value into each `probe` member, so a struct listed
// here is both reset and checked.
#include "scenario/commands/corridor_walks.h"
#include "scenario/commands/flow_state.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk_state.h"
#include "scenario/field/world_map.h"
#include "scenario/state.h"

#define K3_SCENARIO_LAYER_STATES(X)                     \
  X(Scenario, ResetScenarioState, ScenarioPos)          \
  X(FlowCommands, ResetFlowCommandsState, LetterboxOn)  \
  X(Field, ResetFieldState, ViewX)                      \
  X(FieldWalk, ResetFieldWalkState, WalkStep)           \
  X(Encounters, ResetEncounterState, EncounterCount)   \
  X(WorldMap, ResetWorldMapState, PickedPlace)         \
  X(ScriptCues, ResetScriptCueState, ScriptCueIndex)

// The scenario engine's and the field's state back to program-start values.
void ResetScenarioLayer();
