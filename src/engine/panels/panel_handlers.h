#pragma once
#include <cstdint>

#include "platform/controls/controls.h"

// The main form's shared handlers of the transparent buttons and the choice
// dialog's option buttons.

// OnEnter of every transparent button: the focus moves, the faces follow; in
// battle the dragon's cost hint; on the party panel the member's name lit.
void BtnEnter(plat::ctl::Control& sender);
// OnExit of every transparent button.
void BtnExit(plat::ctl::Control& sender);
// OnMouseDown and OnMouseUp of the title and page-viewer buttons: they do nothing.
void BtnDown(plat::ctl::Control& sender, plat::MouseButton button, uint32_t shift, int x, int y);
void BtnUp(plat::ctl::Control& sender, plat::MouseButton button, uint32_t shift, int x, int y);
// OnClick of the six option buttons: the answer is the button's Tag.
void BEP0Click(plat::ctl::Control& sender);

// Puts the handlers above on the form's controls.
void WirePanelHandlers(plat::ctl::Form& form);
