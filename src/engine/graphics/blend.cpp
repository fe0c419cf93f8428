/*
 * Blends one colour or a source bitmap into a rectangle of a target bitmap, channel by channel and
 * in place. The rectangle is clipped first, then a byte kernel picked by the blend code runs over
 * each row; a single colour is spread into a row-long pattern so that it can use the same kernels
 * as a bitmap. Shift needs signed offsets and therefore has its own path. The screen tint works
 * pixel by pixel instead, because it has to skip zero pixels and gives darken a different floor.
 */
#include "engine/graphics/blend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/graphics_state.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace {

// Byte-wise kernels over whole rows. The compiler vectorises the plain loops,
// but for maximum and the saturating add it unpacks more than it needs; the
// SSE2 byte instructions do each in one step and keep the blends at the speed
// of a copy.
#if defined(__SSE2__)
template <typename Op>
void Bytes16(uint8_t* __restrict d, const uint8_t* __restrict s, int n, Op op) {
  // Works through blocks of 64 bytes, then 16, then single 4-byte pixels, so n must be a multiple
  // of 4 or the last step would run past the row. A row of 23 pixels is 92 bytes: one block of 64,
  // one of 16 and three pixels. Loads and stores need no alignment, but d and s must not overlap.
  int i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 16));
    const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 32));
    const __m128i a3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 48));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
    const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 32));
    const __m128i b3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 48));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), op(a0, b0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 16), op(a1, b1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 32), op(a2, b2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 48), op(a3, b3));
  }
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), op(a, b));
  }
  for (; i < n; i += 4) {  // rows are whole pixels
    int a, b;
    std::memcpy(&a, d + i, 4);
    std::memcpy(&b, s + i, 4);
    const int r = _mm_cvtsi128_si32(op(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)));
    std::memcpy(d + i, &r, 4);
  }
}
void MaxBytes(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  Bytes16(d, s, n, [](__m128i a, __m128i b) { return _mm_max_epu8(a, b); });
}
void AddBytes(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  Bytes16(d, s, n, [](__m128i a, __m128i b) { return _mm_adds_epu8(a, b); });
}
#else
void MaxBytes(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] = d[i] > s[i] ? d[i] : s[i];
}
// Saturation without widening: add no more than the room left under 255.
void AddBytes(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) {
    // With d = 200 and s = 100 the room is 55, so the byte stops at 255 instead of wrapping to 44.
    const uint8_t room = uint8_t(255 - d[i]);
    d[i] = uint8_t(d[i] + (s[i] < room ? s[i] : room));
  }
}
#endif
// Take off no more than the pixel holds (p + c - 255 = p - (255 - c)).
void DarkenBytes(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) {
    // With d = 100 and s = 200 the loss is 55 and 45 remains; with d = 30 the loss is cut to 30
    // and 0 remains.
    const uint8_t loss = uint8_t(255 - s[i]);
    d[i] = uint8_t(d[i] - (loss < d[i] ? loss : d[i]));
  }
}
void ShiftBytes(uint8_t* __restrict d, const int16_t* __restrict delta, int n) {
  for (int i = 0; i < n; ++i) {
    // The sum is taken in int, since a byte would wrap before the clamp could see a value below 0
    // or above 255.
    const int t = int(d[i]) + delta[i];
    d[i] = uint8_t(t < 0 ? 0 : (t > 255 ? 255 : t));
  }
}

using ByteKernel = void (*)(uint8_t* __restrict, const uint8_t* __restrict, int);

ByteKernel KernelFor(int code) {
  switch (code) {
    case kBlendMaximum: return &MaxBytes;
    case kBlendAdd: return &AddBytes;
    case kBlendDarken: return &DarkenBytes;
    // Shift ends up here too, as its offsets do not fit a byte pattern. Callers take null as
    // "change nothing".
    default: return nullptr;
  }
}

// x is added while the pointer still counts whole pixels; after the cast it would move by x bytes
// only.
uint8_t* ByteRow(plat::Bitmap& b, int x, int y) { return reinterpret_cast<uint8_t*>(b.Row(y) + x); }
const uint8_t* ByteRow(const plat::Bitmap& b, int x, int y) {
  return reinterpret_cast<const uint8_t*>(b.Row(y) + x);
}

// The part of (x, y, w, h) on the bitmap.
bool ClipToBitmap(const plat::Bitmap& b, int x, int y, int w, int h, plat::ClippedRect& r) {
  return plat::ClipBlit(b.Width(), b.Height(), b.Width(), b.Height(), x, y, w, h, x, y, r);
}

// One colour repeated along a row, in pixel byte order (blue, green, red, X);
// a 0 in the X lane leaves the pixels' 0 byte at 0 under every code.
template <class T>
const T* ColorPattern(std::vector<T>& buffer, int pixels, T blue, T green, T red) {
  // A caller that keeps the buffer saves allocations, since resizing to a smaller width keeps the
  // capacity. The returned pointer holds only until the buffer is next resized.
  buffer.resize(size_t(pixels) * 4);
  for (int i = 0; i < pixels; ++i) {
    buffer[4 * size_t(i)] = blue;
    buffer[4 * size_t(i) + 1] = green;
    buffer[4 * size_t(i) + 2] = red;
    buffer[4 * size_t(i) + 3] = 0;
  }
  return buffer.data();
}

void ShiftColorRect(plat::Bitmap& bitmap, const plat::ClippedRect& r, uint32_t color) {
  thread_local std::vector<int16_t> pattern;
  // Turns a colour channel into a signed offset: 0 gives -255, 128 gives 1 and 255 gives 255. That
  // range needs int16_t.
  auto delta = [](int c) { return int16_t(2 * c - 255); };
  const int16_t* p = ColorPattern<int16_t>(pattern, r.w, delta(plat::ColorBlue(color)), delta(plat::ColorGreen(color)),
                                           delta(plat::ColorRed(color)));
  const int n = r.w * 4;
  for (int j = 0; j < r.h; ++j) ShiftBytes(ByteRow(bitmap, r.dx, r.dy + j), p, n);
}

}  // namespace

void BlendColorRect(plat::Bitmap& bitmap, int x, int y, int width, int height, uint32_t color, int code) {
  plat::ClippedRect r;
  if (!ClipToBitmap(bitmap, x, y, width, height, r)) return;
  // Has to come before the kernel lookup, which returns null for shift.
  if (code == kBlendShift) {
    ShiftColorRect(bitmap, r, color);
    return;
  }
  const ByteKernel kernel = KernelFor(code);
  if (!kernel) return;
  thread_local std::vector<uint8_t> pattern;
  const uint8_t* p = ColorPattern<uint8_t>(pattern, r.w, uint8_t(plat::ColorBlue(color)),
                                           uint8_t(plat::ColorGreen(color)), uint8_t(plat::ColorRed(color)));
  const int n = r.w * 4;
  for (int j = 0; j < r.h; ++j) kernel(ByteRow(bitmap, r.dx, r.dy + j), p, n);
}

void BlendBitmapRect(plat::Bitmap& target, int x, int y, int width, int height, const plat::Bitmap& source, int sx,
                     int sy, int code) {
  const ByteKernel kernel = KernelFor(code);
  if (!kernel) return;
  plat::ClippedRect r;
  if (!plat::ClipBlit(target.Width(), target.Height(), source.Width(), source.Height(), x, y, width, height, sx, sy,
                      r)) {
    return;
  }
  const plat::Bitmap* from = &source;
  int fx = r.sx;
  int fy = r.sy;
  // The kernels' __restrict promises that the rows do not overlap, and in one bitmap a row already
  // blended could be read again as the source of a later one.
  if (&target == &source) {
    // A bitmap blended with itself reads a copy of the source part.
    thread_local plat::Bitmap copy;
    copy.Resize(r.w, r.h);
    plat::Blit(copy, 0, 0, r.w, r.h, source, r.sx, r.sy, plat::SRCCOPY);
    from = &copy;
    fx = 0;
    fy = 0;
  }
  const int n = r.w * 4;
  for (int j = 0; j < r.h; ++j) kernel(ByteRow(target, r.dx, r.dy + j), ByteRow(*from, fx, fy + j), n);
}

namespace {

// One channel of a tinted pixel.
int TintChannel(int p, int c, int code) {
  switch (code) {
    case kBlendMaximum: return std::max(p, c);
    case kBlendAdd: return std::min(255, p + c);
    // The floor of 16 keeps a visible pixel from turning into 0, which counts as transparent: p =
    // 40 with c = 100 gives -115 and is raised to 16. Channels that were below 16 are lifted as
    // well.
    case kBlendDarken: return std::max(16, p + c - 255);
    case kBlendShift: return std::clamp(p + 2 * c - 255, 0, 255);
    default: return p;
  }
}

}  // namespace

void ApplyScreenTint(plat::Bitmap& bitmap, int x, int y, int width, int height) {
  if (Gfx.TintOn != 1) return;
  const int code = Gfx.TintMode;
  // Stops unknown codes before the loop, where TintChannel would just hand each channel back.
  if (code != kBlendMaximum && code != kBlendAdd && code != kBlendDarken && code != kBlendShift) return;
  plat::ClippedRect r;
  if (!ClipToBitmap(bitmap, x, y, width, height, r)) return;
  const uint32_t color = Gfx.TintColor;
  const int cr = plat::ColorRed(color);
  const int cg = plat::ColorGreen(color);
  const int cb = plat::ColorBlue(color);
  for (int j = 0; j < r.h; ++j) {
    uint32_t* row = bitmap.Row(r.dy + j) + r.dx;
    for (int i = 0; i < r.w; ++i) {
      const uint32_t p = row[i];
      // Compares the whole 32-bit pixel, so one non-zero channel is enough for all three to be
      // tinted.
      if (p == 0) continue;  // transparent stays transparent
      row[i] = plat::PixelRGB(TintChannel(plat::PixelRed(p), cr, code), TintChannel(plat::PixelGreen(p), cg, code),
                              TintChannel(plat::PixelBlue(p), cb, code));
    }
  }
}
