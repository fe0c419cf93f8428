/*
 * Holds the shared state; a reset zeroes the cue times and switch together.
 */
#include "scenario/commands/flow_state.h"

FlowCommandsState FlowCommands;

void ResetFlowCommandsState() { FlowCommands = FlowCommandsState{}; }
