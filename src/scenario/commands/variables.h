#pragma once

// Where the script's variable commands reach `ScenarioVars` by an index that
// came from a script argument.

// The variable at `v`; null for an index outside 0..999, which the flow and
// variable commands ignore (their test is false, their assignment does
// nothing).
int* ScenarioVarAt(int v);

// The same for the choices, which have no rule for a bad index: outside
// 0..999 the scenario error ends the game and the result is null.
int* ScenarioVarOrError(int v);
