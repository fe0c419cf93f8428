#pragma once

// The pop-up number over a unit: a small box with PopupText, or with the
// action's power when there is none, in a colour scheme (0 neutral,
// 1 recovery, 2 harm, 3 magic points). Clears PopupText. No present.
void ShowBattlerPopup(int slot, int scheme);
