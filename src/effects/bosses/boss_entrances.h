#pragma once

// The water god's ground dissolving in, step by step: its heaviest frames,
// open to the benchmark. Prepare builds the new ground in LayerA; frame t
// (1..8) draws it over BackBuffer through dither tile t.
void PrepareWaterGodGround();
void ComposeWaterGodDissolve(int t);
