/*
 * Holds the shared table-lookup state and resets it to its defaults.
 */
#include "data/tables/tables_state.h"

TablesState Tables;

void ResetTablesState() { Tables = TablesState{}; }

