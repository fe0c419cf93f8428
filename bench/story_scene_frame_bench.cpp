#include <benchmark/benchmark.h>

#include <cstdint>

#include "effects/story/altitude_view.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "platform/resources.h"
#include "screen_memcpy.h"

// The heaviest frame of the story scenes, composed by the scene's own code,
// beside a memcpy of one screen: a pass of the flight (a restore, the speed
// lines ORed in two pieces, the counter panel ORed and the altitude written
// in its enlarged font).

namespace {

void BM_FlightFrame(benchmark::State& state) {
  plat::InstallBuiltInResources();
  CreateGameBitmaps();
  PrepareFlightLayers();
  int pass = 0;
  for (auto _ : state) {
    ComposeFlightFrame(false, (pass * 55) % 440, 800.0 + pass * 3.7);
    ++pass;
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_FlightFrame);

void BM_StorySceneFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_StorySceneFrameMemcpy);

}  // namespace
