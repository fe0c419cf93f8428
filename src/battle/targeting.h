#pragma once

// Area targeting on the battle grid.

// Builds the pattern of the pending action's area shape around its centre,
// shows the covered cells and sets HitFlags and the effect cell. The patterns
// and the automatic centre are not built yet: nothing is aimed or drawn.
void SelectEffectArea();
