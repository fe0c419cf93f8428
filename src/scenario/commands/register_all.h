#pragma once

// Registers every command family's handlers with the interpreter. Runs once,
// on the first command lookup (or earlier, when start-up calls it).
void RegisterScenarioCommands();

// One registration function per command family, each in its family's file.
void RegisterFlowCommands();
