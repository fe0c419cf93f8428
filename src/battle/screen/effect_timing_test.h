#pragma once

// The battle-screen side of the script's effect timing test: the two enemy
// slots with their fixed rectangles drawn, the two captions and the fixed
// rectangles the test spell is cast at. Those rectangles and captions are
// still to be chosen, so it sets up nothing yet.
void StageEffectTimingTest();
