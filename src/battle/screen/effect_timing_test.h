#pragma once

// The battle-screen side of the script's effect timing test: the two enemy
// slots with their fixed rectangles drawn, the two captions and the fixed
// rectangles the test spell is cast at. It needs the unit drawing and the
// captions, which are not built yet, so it sets up nothing.
void StageEffectTimingTest();
