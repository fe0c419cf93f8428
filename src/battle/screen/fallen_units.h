#pragma once

// After every action: each unit whose FallenFlag is 1 leaves the screen (a
// boss's fall plays its defeat scene instead); afterwards those flags are 0.
void RemoveDefeated();
