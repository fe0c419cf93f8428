/*
 * Holds the save/load list's shared state; a reset zeroes both fields.
 */
#include "data/saves/save_state.h"

SaveFilesState Saves;

void ResetSaveFilesState() { Saves = SaveFilesState{}; }
