#include "shell/reset.h"

#include "data/state.h"
#include "engine/state.h"

void ResetGameState() {
  ResetDataState();
  ResetEngineState();
}
