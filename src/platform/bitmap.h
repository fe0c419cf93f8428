#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/backend.h"
#include "platform/canvas.h"

namespace plat {

// An off-screen picture of 32-bit XRGB pixels (0x00RRGGBB; the X byte is
// always 0, so black is 0). Rows are 64-byte aligned. Its canvas keeps pen,
// brush, font and stretch mode from one drawing call to the next.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) { Resize(width, height); }
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }  // in pixels
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Changes the size keeping the overlapping content; new area is black.
  void Resize(int width, int height);

  uint32_t* Row(int y) { return pixels_.get() + size_t(y) * size_t(stride_); }
  const uint32_t* Row(int y) const { return pixels_.get() + size_t(y) * size_t(stride_); }
  uint32_t* Pixels() { return pixels_.get(); }
  const uint32_t* Pixels() const { return pixels_.get(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  PixelView View() const { return {pixels_.get(), width_, height_, stride_}; }

  CanvasState canvas;

 private:
  struct FreeAligned {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::unique_ptr<uint32_t, FreeAligned> pixels_;
};

}  // namespace plat
