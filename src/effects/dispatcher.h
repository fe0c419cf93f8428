#pragma once
#include "effects/effect.h"

// Plays the scene of `effect` between a snapshot and a restore of the screen,
// so the caller finds the screen as it was, or the picture the scene left in
// SavedScreen. A number without a scene, or outside the table, only keeps the
// screen: snapshot, restore and present. Nothing while the game is closing; a
// close during the scene returns without restoring.
void PlayEffect(Effect effect);
