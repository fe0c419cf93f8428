#pragma once

// Casting below the highest level a member knows: levels are powers of two,
// and each step down halves them until 1.

// Each power of two from 2 to 65536 goes to its half; every other value
// (1, 0, a level that is no power of two) stays as it is.
int HalvedCastLevel(int level);

// One step down for the left and right keys and the right button: mode 1 the
// party's healing levels (the party panel), mode 2 the magic list's level
// (the magic list's own).
void StepDownCastLevel(int mode);
