#pragma once
// Every state struct of the data layer, each once: X(instance, reset, probe).
// ResetDataLayer walks this list, and the reset test writes a changed value
// into each `probe` member, so a struct listed here is both reset and checked.
#include "data/saves/save_state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/tables_state.h"

#define K3_DATA_LAYER_STATES(X)              \
  X(Game, ResetDataState, Gold)              \
  X(Session, ResetSessionState, MenuResult)  \
  X(Saves, ResetSaveFilesState, LoadFromMenu) \
  X(Tables, ResetTablesState, EnemyTypeIn)

// The data layer's state back to its program-start values.
void ResetDataLayer();
