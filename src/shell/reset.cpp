#include "shell/reset.h"

#include "data/state.h"
#include "data/tables/tables_state.h"
#include "engine/state.h"

void ResetGameState() {
  ResetDataState();
  ResetTablesState();
  ResetEngineState();
}
