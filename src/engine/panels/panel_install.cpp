/*
 * Wires the game form's buttons, or does nothing without a form.
 */
#include "engine/panels/panel_install.h"

#include "engine/panels/form_controls.h"
#include "engine/panels/panel_handlers.h"

void WirePanelButtons() {
  if (plat::ctl::Form* form = GameForm()) WirePanelHandlers(*form);
}
