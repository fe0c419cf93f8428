#pragma once
#include <vector>

#include "effects/scene_frame.h"

// The heaviest frames of the column scenes, composed alone so that the frame
// benchmark measures the scenes' own code.

// The waterfall: its texture in LayerA, mask in LayerB, foam sheet in
// LayerSheet, prepared once; a frame restores the screen, lays the scrolled
// texture through the mask and the foam drops over it.
struct FoamDrop {
  ScenePoint at;
  int offset = 400;
};
struct Waterfall {
  int x0 = 0;
  std::vector<FoamDrop> drops;
};
Waterfall PrepareWaterfall();
void ComposeWaterfallFrame(Waterfall& fall, int frame);

// The mind blast: every row of SceneSave shifted by a swaying cosine, and the
// widening ring kept in LayerB (black at the start).
void ComposeMindBlastFrame(int frame);
