#pragma once
#include <functional>

#include "effects/effect.h"

// Plays the scene of `effect` between a snapshot and a restore of the screen,
// so the caller finds the screen as it was, or the picture the scene left in
// SavedScreen. A number without a scene, or outside the table, only keeps the
// screen: snapshot, restore and present. Nothing while the game is closing; a
// close during the scene returns without restoring.
void PlayEffect(Effect effect);

// The same bookkeeping around any scene; PlayEffect passes the table's. A
// scene abandoned by a run-time error still leaves the sheets at their sizes
// and the screen restored before the error goes on to the message loop. A
// scene that plays another effect from inside keeps its own snapshot.
void PlayScene(const std::function<void()>& scene);
