#pragma once

// The tornado's funnel (LayerA) and streaks (LayerB), and one of its 63
// frames composed into BackBuffer; the benchmark times the frame.
void PrepareBigTornado();
void ComposeBigTornadoFrame(int f);
