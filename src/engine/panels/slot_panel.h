#pragma once
#include "data/saves/save_ports.h"

// The save/load panel (type 2) for the save point and the load command: the
// 99 lines in the list, the remembered row selected, the panel shown until
// the list's buttons post the chosen slot (row + 1) or 999 for back. A load
// takes the window's game area into BackBuffer before the panel closes.
// Returns the slot, 999, or 0 when the game closed meanwhile.
int RunSlotPanel(SlotPanelUse use, const SaveSlotList& list);
