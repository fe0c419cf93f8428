#pragma once
// What the item panel keeps between its handlers; the panel-wide values the
// battle and the script also read (list mode, the organised slot, the script's
// rows) stand in Panels. One instance, `ItemPanel`.
struct ItemPanelState {
  int ListIndex = 0;          // the row acted on
  int SecondClickArmed = 0;   // member lists: 1 after a press, the next press lets the list go
  int ChosenReserveSlot = 0;  // the reserve slot of the member confirmed last
};

extern ItemPanelState ItemPanel;

void ResetItemPanelState();
