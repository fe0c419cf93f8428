#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/state.h"
#include "effects/at_point/cell_columns.h"
#include "effects/scene_frame.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "platform/raster.h"
#include "platform/resources.h"
#include "screen_memcpy.h"

// The heaviest frames of the scenes at the effect cell, composed by the
// scenes' own code, beside a memcpy of one screen: the waterfall (a restore,
// the scrolled texture through its mask, the foam and an OR of the whole
// screen) and the mind blast (440 shifted rows, a ring and an OR of the whole
// screen).

namespace {

constexpr int kW = 600;
constexpr int kH = 440;

void Noise(plat::Bitmap& b, uint32_t seed) {
  uint32_t s = seed;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      s = s * 1664525u + 1013904223u;
      b.Row(y)[x] = (s >> 8) & 0x00FFFFFF;
    }
  }
}

void PrepareScreens() {
  plat::InstallBuiltInResources();
  CreateGameBitmaps();
  Noise(Gfx.SceneBackdrop, 1);
  Noise(Gfx.SceneSave, 2);
  Battle.EffectCellX = 7;
  Battle.EffectCellY = 5;
}

void BM_WaterfallFrame(benchmark::State& state) {
  PrepareScreens();
  Waterfall fall = PrepareWaterfall();
  int i = 0;
  for (auto _ : state) {
    // Frames 0..39 as the scene plays them; the drops' offsets run on and stop drawing.
    ComposeWaterfallFrame(fall, i++ % 40);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_WaterfallFrame);

void BM_MindBlastFrame(benchmark::State& state) {
  PrepareScreens();
  plat::FillPixels(Gfx.LayerB, 0, 0, kW, kH, 0);
  int i = 0;
  for (auto _ : state) {
    ComposeMindBlastFrame(57 - i++ % 8);  // the last frames, with the widest ring
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
}
BENCHMARK(BM_MindBlastFrame);

void BM_CellSceneFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_CellSceneFrameMemcpy);

}  // namespace
