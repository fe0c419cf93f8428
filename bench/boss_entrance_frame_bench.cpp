#include <benchmark/benchmark.h>

#include <cstdint>

#include "effects/bosses/boss_entrances.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "platform/resources.h"
#include "screen_memcpy.h"

// The heaviest frame of the boss entrances, composed by the scene's own code,
// beside a memcpy of one screen: a step of the water god's ground dissolving
// in (the new ground copied, ANDed with a dither tile in 20x20 cells, and
// drawn over the screen with black transparent).

namespace {

void BM_WaterGodDissolveFrame(benchmark::State& state) {
  plat::InstallBuiltInResources();
  CreateGameBitmaps();
  PrepareWaterGodGround();
  int t = 0;
  for (auto _ : state) {
    ComposeWaterGodDissolve(1 + t++ % 8);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_WaterGodDissolveFrame);

void BM_BossEntranceFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_BossEntranceFrameMemcpy);

}  // namespace
