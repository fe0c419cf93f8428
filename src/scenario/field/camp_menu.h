#pragma once

// The camp menu on the field: the party status bar and the menu panel, whose
// buttons run their screens inside its wait; each screen ends by bringing the
// menu back. Returns when the player leaves it ("戻る", a right click), when a
// screen took the input away from menus (a loaded save), or when quitting.
// Leaving puts back the field picture it was opened over. Nothing while a
// world-map destination is picked or when menus do not have the input.
void RunCampMenu();

// The right click's screen view over a battle panel: the first hides the
// panel to show the picture behind it, the second brings the panel back.
// Nothing while no panel is armed for it (Session.ScreenViewState 0).
void ToggleScreenView();
