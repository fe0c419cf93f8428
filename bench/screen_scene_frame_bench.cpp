#include <benchmark/benchmark.h>

#include <cstdint>

#include "effects/whole_screen/storms.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "platform/resources.h"
#include "screen_memcpy.h"

// The heaviest frame of the whole-screen storms and sweeps, composed by the
// scene's own code, beside a memcpy of one screen: the tornado (a restore,
// 421 shifted funnel rows ORed and the streak layer ORed in two pieces).

namespace {

void BM_BigTornadoFrame(benchmark::State& state) {
  plat::InstallBuiltInResources();
  CreateGameBitmaps();
  PrepareBigTornado();
  int f = 0;
  for (auto _ : state) {
    ComposeBigTornadoFrame(f++ % 63);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_BigTornadoFrame);

void BM_ScreenSceneFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_ScreenSceneFrameMemcpy);

}  // namespace
