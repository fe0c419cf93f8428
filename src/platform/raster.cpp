/*
 * Copies, combines, masks, fills and mirrors rectangles of 32-bit pixels. A blit picks a row
 * kernel, clips its rectangle with ClipBlit and then runs the kernel row by row, so the kernels
 * themselves check no bounds. Kernels take rows that do not overlap, so a blit within one bitmap
 * whose areas overlap, a mirror or a flip first copies its source into the thread's scratch
 * buffer. That buffer is shared by its users on a thread, so a pointer to it holds only until the
 * next request.
 */
#include "platform/raster.h"

#include <algorithm>

#include "platform/raster_rows.h"

#if defined(__GNUC__) && !defined(__clang__)
// Keeps the compiler from turning our copy loop back into a memcpy call.
#define K3_OWN_COPY_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))
#else
#define K3_OWN_COPY_LOOP
#endif

namespace plat {
namespace raster_detail {
namespace {

template <class Op>
void CombineRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = Op::Apply(dst[i], src[i]);
}

struct AndOp {
  static uint32_t Apply(uint32_t d, uint32_t s) { return d & s; }
};
struct OrOp {
  static uint32_t Apply(uint32_t d, uint32_t s) { return d | s; }
};
struct XorOp {
  static uint32_t Apply(uint32_t d, uint32_t s) { return d ^ s; }
};
struct MergePaintOp {
  // The X byte of NOT src is dropped so pixels keep it 0.
  static uint32_t Apply(uint32_t d, uint32_t s) { return d | (~s & 0x00FFFFFFu); }
};
// Tests all 32 bits, so black with a nonzero top byte counts as opaque and is copied.
struct TransparentOp {
  static uint32_t Apply(uint32_t d, uint32_t s) { return s == 0 ? d : s; }
};
struct MaskOp {
  static uint32_t Apply(uint32_t, uint32_t s) { return s == 0 ? 0x00FFFFFFu : 0u; }
};

// Old contents stay, so a caller must write before it reads. Growing can move the storage, which
// makes pointers from earlier calls stale.
template <class T>
T* Grow(std::vector<T>& buffer, size_t count) {
  if (buffer.size() < count) buffer.resize(count);
  return buffer.data();
}

}  // namespace

K3_OWN_COPY_LOOP void CopyRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i];
}
void TransparentRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  CombineRow<TransparentOp>(dst, src, n);
}
void MaskRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) { CombineRow<MaskOp>(dst, src, n); }

RowFn RowForRop(uint32_t rop) {
  switch (rop) {
    case SRCCOPY: return &CopyRow;
    case SRCAND: return &CombineRow<AndOp>;
    case SRCPAINT: return &CombineRow<OrOp>;
    case SRCINVERT: return &CombineRow<XorOp>;
    case MERGEPAINT: return &CombineRow<MergePaintOp>;
    default: return nullptr;
  }
}

uint32_t* ScratchPixels(size_t count) {
  thread_local std::vector<uint32_t> buffer;
  return Grow(buffer, count);
}

int* ScratchIndices(size_t count) {
  thread_local std::vector<int> buffer;
  return Grow(buffer, count);
}

}  // namespace raster_detail

using namespace raster_detail;

// Moves both origins together so that each kept pixel still reads its own source pixel. With x =
// -3, sx = 0, w = 10 the first step gives x = 0, sx = 3, w = 7. The 64-bit arguments leave room
// for sums of int coordinates that would overflow in 32 bits. out is written only on success.
bool ClipBlit(int dst_w, int dst_h, int src_w, int src_h, long long x, long long y, long long w, long long h,
              long long sx, long long sy, ClippedRect& out) {
  if (w <= 0 || h <= 0) return false;
  // Left and top: first the target's edge, then the source's.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  // A source start left of its bitmap pushes the target right: sx = -2 adds 2 to x and takes 2 off
  // w. x and sx only grow here, so the edges already cut stay cut.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  // Can come out negative, as when x lies past the right edge, hence the second size check.
  w = std::min({w, dst_w - x, src_w - sx});
  h = std::min({h, dst_h - y, src_h - sy});
  if (w <= 0 || h <= 0) return false;
  out = {int(x), int(y), int(sx), int(sy), int(w), int(h)};
  return true;
}

namespace {

// Strict comparisons, so rectangles that only touch do not overlap. On one row with sx = 0 and w =
// 4, dx = 3 overlaps and dx = 4 does not.
bool Overlaps(const ClippedRect& r) {
  return r.dx < r.sx + r.w && r.sx < r.dx + r.w && r.dy < r.sy + r.h && r.sy < r.dy + r.h;
}

// Runs a row kernel over a clipped rectangle; a source that overlaps the
// target in the same bitmap is read from a copy taken first.
void RunRows(Bitmap& dst, const Bitmap& src, const ClippedRect& r, RowFn row) {
  const int w = r.w;
  const int h = r.h;
  const uint32_t* s = src.Row(r.sy) + r.sx;
  int s_stride = src.Stride();
  // Without the copy, a blit shifted down by one row would read rows it had already overwritten.
  // The copy is packed, so the stride becomes w.
  if (&dst == &src && Overlaps(r)) {
    uint32_t* copy = ScratchPixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) CopyRow(copy + size_t(y) * w, s + size_t(y) * s_stride, w);
    s = copy;
    s_stride = w;
  }
  uint32_t* d = dst.Row(r.dy) + r.dx;
  const int d_stride = dst.Stride();
  for (int y = 0; y < h; ++y) row(d + size_t(y) * d_stride, s + size_t(y) * s_stride, w);
}

void RunClipped(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, RowFn row) {
  ClippedRect r;
  if (!ClipBlit(dst.Width(), dst.Height(), src.Width(), src.Height(), x, y, w, h, sx, sy, r)) return;
  RunRows(dst, src, r, row);
}

}  // namespace

bool IsKnownRop(uint32_t rop) { return RowForRop(rop) != nullptr; }

void Blit(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, uint32_t rop) {
  RowFn row = RowForRop(rop);
  if (!row) return;
  RunClipped(dst, x, y, w, h, src, sx, sy, row);
}

void BlitTransparent(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  RunClipped(dst, x, y, w, h, src, sx, sy, &TransparentRow);
}

void MaskFromBlack(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy) {
  RunClipped(dst, x, y, w, h, src, sx, sy, &MaskRow);
}

void FillPixels(Bitmap& dst, int x, int y, int w, int h, uint32_t pixel) {
  ClippedRect r;
  // The bitmap is its own source here only to share the clipping.
  if (!ClipBlit(dst.Width(), dst.Height(), dst.Width(), dst.Height(), x, y, w, h, x, y, r)) return;
  const int rw = r.w;
  const int d_stride = dst.Stride();
  uint32_t* d = dst.Row(r.dy) + r.dx;
  for (int j = 0; j < r.h; ++j, d += d_stride) {
    for (int i = 0; i < rw; ++i) d[i] = pixel;
  }
}

namespace {

// The part of the region on the bitmap, and a copy of it taken before writing.
struct RegionCopy {
  ClippedRect r;
  const uint32_t* pixels = nullptr;
};

bool CopyRegion(const Bitmap& bitmap, int x, int y, int w, int h, RegionCopy& out) {
  if (!ClipBlit(bitmap.Width(), bitmap.Height(), bitmap.Width(), bitmap.Height(), x, y, w, h, x, y, out.r)) {
    return false;
  }
  const ClippedRect& r = out.r;
  uint32_t* copy = ScratchPixels(size_t(r.w) * size_t(r.h));
  for (int j = 0; j < r.h; ++j) CopyRow(copy + size_t(j) * r.w, bitmap.Row(r.dy + j) + r.dx, r.w);
  out.pixels = copy;
  return true;
}

}  // namespace

void MirrorRect(Bitmap& bitmap, int x, int y, int w, int h) {
  RegionCopy c;
  if (!CopyRegion(bitmap, x, y, w, h, c)) return;
  const ClippedRect& r = c.r;
  // Taken from the requested region, not the clipped one, so the centre stays put. x = -2, w = 6
  // gives axis 1: columns 0 and 1 swap, while 2 and 3 would need -1 and -2 and turn black.
  const long long axis = 2LL * x + w - 1;  // column i's partner is axis - i
  for (int j = 0; j < r.h; ++j) {
    uint32_t* d = bitmap.Row(r.dy + j);
    const uint32_t* s = c.pixels + size_t(j) * r.w;
    for (int i = r.dx; i < r.dx + r.w; ++i) {
      const long long p = axis - i;
      d[i] = (p >= r.dx && p < r.dx + r.w) ? s[p - r.dx] : 0;
    }
  }
}

void FlipRect(Bitmap& bitmap, int x, int y, int w, int h) {
  RegionCopy c;
  if (!CopyRegion(bitmap, x, y, w, h, c)) return;
  const ClippedRect& r = c.r;
  // With y = 5, h = 4 the axis is 13, so row 5 takes row 8 and row 6 takes row 7.
  const long long axis = 2LL * y + h - 1;
  for (int j = r.dy; j < r.dy + r.h; ++j) {
    uint32_t* d = bitmap.Row(j) + r.dx;
    const long long p = axis - j;
    if (p >= r.dy && p < r.dy + r.h) {
      CopyRow(d, c.pixels + size_t(p - r.dy) * r.w, r.w);
    } else {
      std::fill_n(d, r.w, 0u);
    }
  }
}

}  // namespace plat
