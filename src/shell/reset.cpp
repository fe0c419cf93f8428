#include "shell/reset.h"

#include "battle/state.h"
#include "data/session_state.h"
#include "data/saves/save_state.h"
#include "data/state.h"
#include "data/tables/tables_state.h"
#include "effects/state.h"
#include "engine/state.h"
#include "scenario/commands/flow_state.h"
#include "scenario/field/field_state.h"
#include "scenario/field/field_step.h"
#include "scenario/state.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"

void ResetGameState() {
  ResetDataState();
  ResetSessionState();
  ResetSaveFilesState();
  ResetTablesState();
  ResetEngineState();
  ResetBattleLayer();
  ResetEffectsLayer();
  ResetScenarioState();
  ResetFlowCommandsState();
  ResetFieldState();
  ResetFieldStepState();
  ResetShellState();
}
