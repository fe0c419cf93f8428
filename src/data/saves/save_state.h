#pragma once

// The save/load list's own state, shared by the camp menu, the list's button
// handlers and the load. One instance, `Saves`.
struct SaveFilesState {
  // 1 = a right click cancelled the save/load list while the camp menu was
  // open; the load then does nothing (the camp menu clears it).
  int LoadFromMenu = 0;
  // The row (0..98) last chosen in the save/load list, selected again when the
  // list opens while the remember-cursor option is on.
  int LastSaveListSlot = 0;
};

extern SaveFilesState Saves;

void ResetSaveFilesState();
