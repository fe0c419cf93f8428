#pragma once
#include "engine/panels/panel_types.h"
#include "platform/controls/control.h"

// Opening, showing and closing the game's panels by type. A panel is opened
// with its top-left corner at the game area's origin, so a control's place in
// its panel is its place in BackBuffer.

// Opens Panels.CurrentPanel as a panel of the type: the screen is kept in
// PanelUnderlay and the panel picture (the panel backdrop with a shadow edge)
// painted into BackBuffer. The title, camp-menu, system and fight-or-retreat
// panels are shown at once; the message window is shown with its cached
// backdrop; every other type is filled by its caller, who then calls ShowPanel.
void OpenPanel(TPanelType type);
// Paints the captions of the current panel, shows it without the buttons
// flickering, gives its controls their roles and waits until the input is
// released.
void ShowPanel(TPanelType type);
// Hides and parks the panel and puts back the screen kept when the last panel
// opened, in BackBuffer and on the form. Nothing for a hidden panel.
void ClosePanel(plat::ctl::Control& panel);

// Hides the control and repaints its place from the panel backdrop, on the
// form and in BackBuffer; the second only repaints while the current panel is
// visible.
void EraseControl(plat::ctl::Control& control);
void EraseControlIfWindow(plat::ctl::Control& control);
// A visible button: the back buffer under it onto the form, and the button
// drawn again over it.
void RepaintButtonBackground(plat::ctl::Control& button);

// Whether the current panel is there and visible.
bool CurrentPanelVisible();
