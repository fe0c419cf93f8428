/*
 * Allocates zeroed, aligned pixel storage and copies pictures row by row, since the old and new
 * strides may differ.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat {
namespace {
uint32_t* AllocatePixels(int stride, int height) {
  size_t bytes = size_t(stride) * size_t(std::max(height, 1)) * 4;
  // aligned_alloc wants a size that is a multiple of the alignment.
  bytes = (bytes + 63) / 64 * 64;
  void* p = std::aligned_alloc(64, bytes);
  if (!p) throw std::bad_alloc();
  std::memset(p, 0, bytes);
  return static_cast<uint32_t*>(p);
}
}  // namespace

Bitmap::Bitmap(const Bitmap& other) { *this = other; }

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other) return *this;
  // Forgetting the old picture first keeps Resize from copying pixels that are about to be
  // overwritten.
  width_ = 0;
  height_ = 0;
  stride_ = 0;
  pixels_.reset();
  Resize(other.width_, other.height_);
  canvas = other.canvas;
  for (int y = 0; y < height_; ++y) std::copy_n(other.Row(y), width_, Row(y));
  return *this;
}

void Bitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_ && pixels_) return;
  // Sixteen 4-byte pixels fill 64 bytes, which keeps each row aligned: width 17 gives stride 32,
  // width 0 gives 16.
  const int stride = std::max((width + 15) / 16 * 16, 16);
  // The old pixels stay in place until the copy is done, so a failed allocation leaves the bitmap
  // unchanged.
  std::unique_ptr<uint32_t, FreeAligned> fresh(AllocatePixels(stride, height));
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) std::copy_n(Row(y), keep_w, fresh.get() + size_t(y) * stride);
  pixels_ = std::move(fresh);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

}  // namespace plat
