/*
 * Holds the shared panel state and two initially empty hooks.
 */
#include "engine/panels/panel_state.h"

PanelState Panels;

std::function<bool()> SavePointRunningHook;
std::function<void(plat::ctl::Control&)> CaptureMaximizedControlsHook;

// Both hooks stay installed.
void ResetPanelState() { Panels = PanelState{}; }
