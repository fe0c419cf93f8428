/*
 * Each benchmark makes its pictures before the timed loop, then repeats one raster call into the
 * same destination, which is not reset between passes. BlitScreen, StretchScreen and BlendScreen
 * hold the loops, and the small BM_ functions choose the operation, shift or size. DoNotOptimize
 * and ClobberMemory make every pass's pixels count as used, so the compiler cannot drop the work.
 * CountScreens turns passes into bytes, giving a rate to set beside BM_Memcpy.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "engine/graphics/blend.h"
#include "engine/graphics/sprites.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "screen_memcpy.h"

// The raster paths a frame uses, over one 600x440 screen (1,056,000 bytes),
// beside a memcpy of the same bytes: the limit they are measured against.

namespace {

constexpr int kW = 600;
constexpr int kH = 440;
constexpr size_t kScreenBytes = size_t(kW) * kH * 4;

plat::Bitmap Picture(int w, int h, uint32_t seed) {
  plat::Bitmap b(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      // Bits 9 and 10 of s both clear make a black pixel, about one in four. Any other pixel keeps
      // a set bit after the shift, so it is never black: 0x800 gives 0, 0x200 gives 2.
      b.Row(y)[x] = (s >> 9) % 4 == 0 ? 0 : (s >> 8) & 0x00FFFFFF;
    }
  }
  return b;
}

void CountScreens(benchmark::State& state) { state.SetBytesProcessed(int64_t(state.iterations()) * kScreenBytes); }

void BM_Memcpy(benchmark::State& state) { MemcpyOneScreen(state); }
BENCHMARK(BM_Memcpy);

void BlitScreen(benchmark::State& state, uint32_t rop, int shift) {
  // The source is wider by the shift, so a read starting there stays inside: shift 1 reads columns
  // 1 to 600 of 601.
  const plat::Bitmap src = Picture(kW + shift, kH, 1);
  plat::Bitmap dst = Picture(kW, kH, 2);
  for (auto _ : state) {
    // XOR flips dst between two pictures on alternate passes, while AND and OR settle after the
    // first.
    plat::Blit(dst, 0, 0, kW, kH, src, shift, 0, rop);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
void BM_BlitCopy(benchmark::State& state) { BlitScreen(state, plat::SRCCOPY, 0); }
void BM_BlitCopyShifted1(benchmark::State& state) { BlitScreen(state, plat::SRCCOPY, 1); }
void BM_BlitAnd(benchmark::State& state) { BlitScreen(state, plat::SRCAND, 0); }
void BM_BlitOr(benchmark::State& state) { BlitScreen(state, plat::SRCPAINT, 0); }
void BM_BlitXor(benchmark::State& state) { BlitScreen(state, plat::SRCINVERT, 0); }
void BM_BlitMergePaint(benchmark::State& state) { BlitScreen(state, plat::MERGEPAINT, 0); }
BENCHMARK(BM_BlitCopy);
BENCHMARK(BM_BlitCopyShifted1);
BENCHMARK(BM_BlitAnd);
BENCHMARK(BM_BlitOr);
BENCHMARK(BM_BlitXor);
BENCHMARK(BM_BlitMergePaint);

// One sprite covers 1,600 pixels, not a screen, so only its time is reported.
void BM_MaskedSprite40(benchmark::State& state) {
  const plat::Bitmap sprite = Picture(40, 40, 3);
  plat::Bitmap screen = Picture(kW, kH, 4);
  for (auto _ : state) {
    DrawTransparent(screen, 281, 201, 40, 40, sprite, 0, 0);
    benchmark::DoNotOptimize(screen.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MaskedSprite40);

void StretchScreen(benchmark::State& state, int w, int h) {
  const plat::Bitmap src = Picture(300, 220, 5);
  plat::Bitmap dst(kW, kH);
  dst.canvas.StretchMode = plat::COLORONCOLOR;
  for (auto _ : state) {
    plat::StretchBlit(dst, 0, 0, w, h, src, 0, 0, 300, 220, plat::SRCCOPY);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
void BM_Stretch2x(benchmark::State& state) { StretchScreen(state, kW, kH); }
// 300x220 to 599x437 has no whole-number ratio, unlike the exact doubling above.
void BM_StretchNearest599x437(benchmark::State& state) { StretchScreen(state, kW - 1, kH - 3); }
BENCHMARK(BM_Stretch2x);
BENCHMARK(BM_StretchNearest599x437);

void BlendScreen(benchmark::State& state, int code) {
  const plat::Bitmap src = Picture(kW, kH, 6);
  const plat::Bitmap start = Picture(kW, kH, 7);
  plat::Bitmap dst = start;
  for (auto _ : state) {
    BlendBitmapRect(dst, 0, 0, kW, kH, src, 0, 0, code);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
void BM_BlendAdd(benchmark::State& state) { BlendScreen(state, kBlendAdd); }
void BM_BlendMaximum(benchmark::State& state) { BlendScreen(state, kBlendMaximum); }
BENCHMARK(BM_BlendAdd);
BENCHMARK(BM_BlendMaximum);

}  // namespace
