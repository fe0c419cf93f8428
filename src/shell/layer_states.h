#pragma once
// Every state struct of the shell, each once: X(instance, reset, probe).
// ResetShellLayer walks this list, and the reset test writes a changed value
// into each `probe` member, so a struct listed here is both reset and checked.
#include "shell/menus/item_panel_state.h"
#include "shell/menus/party_screen_state.h"
#include "shell/navigation_state.h"
#include "shell/shell_state.h"

#define K3_SHELL_LAYER_STATES(X) \
  X(Shell, ResetShellState, DirectX) \
  X(Nav, ResetNavigationState, ListDoubleClicked) \
  X(ItemPanel, ResetItemPanelState, ChosenReserveSlot) \
  X(PartyScreen, ResetPartyScreenState, OrderSlot)

// The shell's state back to its program-start values.
void ResetShellLayer();
