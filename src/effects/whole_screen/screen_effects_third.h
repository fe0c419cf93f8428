#pragma once

// The mystery burst's glow (LayerA) and ray sheet (LayerSheet), and one of
// its 10 frames composed into BackBuffer; the benchmark times the frame.
void PrepareMysteryBurst();
void ComposeMysteryBurstFrame(int i);
