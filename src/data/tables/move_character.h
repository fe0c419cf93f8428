#pragma once

// Moves the character in slot src to slot dest (party organisation, recruits,
// battle replacements) and clears src. refill 1 fills HP and MP to the maxima.
// Moving a slot onto itself, or from or to a slot outside 0..49, does nothing.
void MoveCharacter(int dest, int src, int refill);
