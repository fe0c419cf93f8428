#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "effects/scene_frame.h"
#include "effects/unit_hits/hit_sprites.h"
#include "engine/graphics/draw.h"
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


// The heaviest frames of the scenes on units and at a point, composed as the
// scenes compose them: the poison cloud's 45 puffs ORed over the restored
// screen, each the box of its phase's size (200 down to 40, or none); the sparkle circle's texture seen through a disc of radius
// 220 (five full-screen passes); the ray gun's widest beam, the actor's glow
// and the growing red disc.

void BM_PoisonCloudFrame(benchmark::State& state) {
  SceneSheets sheets;
  Gfx.SceneSave.Resize(kW, kH);
  Noise(Gfx.SceneSave, 4);
  plat::Bitmap puffs(kW, 400);
  Noise(puffs, 5);
  int i = 0;
  for (auto _ : state) {
    RestoreFromSceneSave();
    constexpr int kPhaseSizes[] = {200, 160, 120, 80, 40, 0, 40, 80, 120, 160};
    for (int n = 0; n < 45; ++n) {
      const int x = 80 + (n * 37 + i) % 200, y = 120 + (n * 53) % 200;
      const int size = kPhaseSizes[(n + i) % 10];
      plat::Blit(Gfx.BackBuffer, x - size / 2, y - size / 2, size, size, puffs, 200 * (n % 3), 200 * (n % 2),
                 plat::SRCPAINT);
    }
    ++i;
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_PoisonCloudFrame);

void BM_SparkleCircleFrame(benchmark::State& state) {
  SceneSheets sheets;
  Gfx.SceneSave.Resize(kW, kH);
  Gfx.LayerA.Resize(kW, kH);
  Gfx.LayerSheet.Resize(kW, kH);
  Noise(Gfx.LayerSheet, 6);
  BuildSparkleTexture();
  int k = 0;
  for (auto _ : state) {
    DrawSparklesThrough(Gfx.LayerSheet, 6 * (k++ % 37), [](plat::Bitmap& mask) {
      FillEllipse(mask, 300, 220, 220, plat::ColorRef(255, 255, 255), 1.0);
    });
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_SparkleCircleFrame);

void BM_RayGunFrame(benchmark::State& state) {
  SceneSheets sheets;
  Gfx.LayerB.Resize(kW, kH);
  Gfx.LayerC.Resize(kW, kH);
  DrawThickLine(Gfx.LayerB, 500, 100, -6000, 1700, plat::ColorRef(255, 200, 100), 80);
  int j = 0;
  for (auto _ : state) {
    RestoreFromBackdrop();
    plat::Blit(Gfx.BackBuffer, 400, 0, 200, 200, sheets.glow, 0, 0, plat::SRCPAINT);
    plat::Blit(Gfx.BackBuffer, 0, 0, kW, kH, Gfx.LayerB, 0, 0, plat::SRCPAINT);
    FillEllipse(Gfx.LayerC, 180, 220, 8 * (1 + j++ % 30), plat::ColorRef(255, 0, 0), 1.0);
    plat::Blit(Gfx.BackBuffer, 0, 0, kW, kH, Gfx.LayerC, 0, 0, plat::SRCPAINT);
    benchmark::DoNotOptimize(Gfx.BackBuffer.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes);
}
BENCHMARK(BM_RayGunFrame);

}  // namespace
