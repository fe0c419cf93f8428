#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A memcpy of one 600x440 screen (1,056,000 bytes): the limit the raster
// paths and the scene frames are measured against.
inline constexpr size_t kScreenCopyBytes = size_t(600) * 440 * 4;

inline void MemcpyOneScreen(benchmark::State& state) {
  auto* a = static_cast<uint8_t*>(std::aligned_alloc(64, kScreenCopyBytes));
  auto* b = static_cast<uint8_t*>(std::aligned_alloc(64, kScreenCopyBytes));
  std::memset(a, 1, kScreenCopyBytes);
  std::memset(b, 2, kScreenCopyBytes);
  for (auto _ : state) {
    std::memcpy(b, a, kScreenCopyBytes);
    benchmark::DoNotOptimize(b);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kScreenCopyBytes));
  std::free(a);
  std::free(b);
}
