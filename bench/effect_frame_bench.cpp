#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/sprites.h"
#include "platform/bitmap.h"
#include "platform/raster.h"
#include "screen_memcpy.h"

// One frame of a scene as the scenes compose it, headless: the screen
// restored from the scene's snapshot, a full-screen light layer ORed over it,
// a glow added with the saturating blend, a ring stretched round a point and
// eight masked sprites; beside a memcpy of one screen (1,056,000 bytes), the
// limit the frame is measured against.

namespace {

constexpr int kW = 600;
constexpr int kH = 440;
constexpr size_t kScreenBytes = size_t(kW) * kH * 4;

void Noise(plat::Bitmap& b, uint32_t seed) {
  uint32_t s = seed;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      s = s * 1664525u + 1013904223u;
      b.Row(y)[x] = (s >> 9) % 4 == 0 ? 0 : (s >> 8) & 0x00FFFFFF;
    }
  }
}

struct SceneSheets {
  SceneSheets() {
    Gfx.BackBuffer.Resize(kW, kH);
    Gfx.SceneBackdrop.Resize(kW, kH);
    Noise(Gfx.SceneBackdrop, 1);
    light.Resize(kW, kH);
    Noise(light, 2);
    glow.Resize(200, 200);
    DrawGlow(glow, 3, 2, 1);
    ring.Resize(100, 100);
    DrawRingSprite(ring, 0, 0, 48, 30, 12, plat::ColorRef(0, 0, 160), plat::ColorRef(0, 160, 255),
                   plat::ColorRef(255, 255, 255), 0);
    sprite.Resize(40, 40);
    Noise(sprite, 3);
  }
  plat::Bitmap light, glow, ring, sprite;
};

void ComposeFrame(SceneSheets& s, int i) {
  RestoreFromBackdrop();
  plat::Blit(Gfx.BackBuffer, 0, 0, kW, kH, s.light, 0, 0, plat::SRCPAINT);
  BlendBitmapRect(Gfx.BackBuffer, 200 + i % 7, 120, 200, 200, s.glow, 0, 0, kBlendAdd);
  DrawScaledRing(Gfx.BackBuffer, s.ring, 0, 0, 300, 220, 180 + i % 5, plat::SRCPAINT);
  for (int k = 0; k < 8; ++k) DrawTransparent(Gfx.BackBuffer, 60 * k + 20, 300, 40, 40, s.sprite, 0, 0);
}

void BM_SceneFrame(benchmark::State& state) {
  SceneSheets sheets;
  int i = 0;
  for (auto _ : state) {
    ComposeFrame(sheets, i++);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_SceneFrame);

void BM_SceneFrameMemcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_SceneFrameMemcpy);

}  // namespace
