/*
 * Holds the one shared ItemPanel and restores its defaults.
 */
#include "shell/menus/item_panel_state.h"

ItemPanelState ItemPanel;

void ResetItemPanelState() { ItemPanel = ItemPanelState{}; }
