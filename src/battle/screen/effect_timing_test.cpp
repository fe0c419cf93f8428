/*
 * Gives the effect timing test a staging call that does nothing.
 */
#include "battle/screen/effect_timing_test.h"

void StageEffectTimingTest() {}
