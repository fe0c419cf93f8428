#include <benchmark/benchmark.h>

#include <cstdint>

#include "effects/whole_screen/screen_effects_third.h"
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

// The heaviest frame of the third family: the mystery burst at its widest (a
// restore, the 600x880 ray sheet cleared, 50 rays, the screen ANDed with
// them, the glow stretched in with XOR and XORed back five times).
void BM_MysteryBurstFrame(benchmark::State& state) {
  plat::InstallBuiltInResources();
  CreateGameBitmaps();
  PrepareMysteryBurst();
  for (auto _ : state) {
    ComposeMysteryBurstFrame(9);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_MysteryBurstFrame);

void BM_ScreenSceneFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_ScreenSceneFrameMemcpy);

}  // namespace
