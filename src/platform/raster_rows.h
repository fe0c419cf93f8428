#pragma once
// Row kernels shared by the blits. Internal to the platform's raster code.
#include <cstdint>
#include <vector>

namespace plat::raster_detail {

// A row of pixels combined with a row of source pixels.
using RowFn = void (*)(uint32_t* __restrict dst, const uint32_t* __restrict src, int n);

// The kernel of a raster operation; nullptr for an operation we do not know.
RowFn RowForRop(uint32_t rop);
// dst = src, never through memcpy: glibc's copy is many times slower for rows
// whose addresses differ by a few bytes modulo 4096 (a blit shifted by a pixel).
void CopyRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n);
void TransparentRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n);
void MaskRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n);

// Scratch space for one call at a time; grows, never shrinks, so frame loops
// do not allocate once it has reached its size.
uint32_t* ScratchPixels(size_t count);
int* ScratchIndices(size_t count);

}  // namespace plat::raster_detail
