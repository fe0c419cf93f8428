#include <algorithm>
#include <vector>

#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif

#include "platform/raster.h"
#include "platform/raster_rows.h"

namespace plat {

using namespace raster_detail;

namespace {

// Destination index i of an axis of n pixels takes source pixels
// [s0 + i*sn/n, s0 + (i+1)*sn/n) (at least one); the first of them is the
// nearest neighbour, the rest are the dropped ones.
struct Axis {
  long long pos, n, s0, sn;
  long long Start(long long i) const { return s0 + i * sn / n; }
  long long End(long long i) const { return std::max(Start(i) + 1, s0 + (i + 1) * sn / n); }
};

// The destination indices that land on the target and whose nearest source
// pixel exists; mapping is monotone, so they form one run.
bool VisibleRun(const Axis& a, int dst_size, int src_size, long long& lo, long long& hi) {
  lo = std::max(0LL, -a.pos);
  hi = std::min(a.n, dst_size - a.pos);
  while (lo < hi && a.Start(lo) < 0) ++lo;
  while (hi > lo && a.Start(hi - 1) >= src_size) --hi;
  return lo < hi;
}

// Each source pixel twice, from s (the source of the first destination pixel);
// an odd first index means that pixel is the second copy of s[0].
void DoubleRow(uint32_t* __restrict d, const uint32_t* __restrict s, bool odd_first, int n) {
  int i = 0;
  if (odd_first && n > 0) {
    d[0] = s[0];
    ++s;
    i = 1;
  }
  uint32_t* dp = d + i;
  const int pairs = (n - i) / 2;
  for (int k = 0; k < pairs; ++k) {
    dp[2 * k] = s[k];
    dp[2 * k + 1] = s[k];
  }
  if ((n - i) & 1) dp[2 * pairs] = s[pairs];
}

// Where each destination column of a nearest stretch reads its source pixel,
// and, where the columns enlarge, the same in blocks of four: a block reads
// the four source pixels from `base` and shuffles them into place, which runs
// at the speed of a copy where one load per pixel does not.
struct ColumnMap {
  const int* map = nullptr;
  int n = 0;
#if defined(__SSSE3__)
  const int* base = nullptr;
  const __m128i* shuffles = nullptr;
  int blocks = 0;
#endif
};

#if defined(__SSSE3__)
void BuildShuffles(ColumnMap& m, int src_width) {
  thread_local std::vector<__m128i> shuffles;
  thread_local std::vector<int> bases;
  shuffles.resize(size_t(m.n / 4) + 1);
  bases.resize(size_t(m.n / 4) + 1);
  int b = 0;
  for (; 4 * b + 3 < m.n; ++b) {
    const int first = m.map[4 * b];
    // Four source pixels from `first` must exist, and the block may not span more.
    if (first + 4 > src_width || m.map[4 * b + 3] - first > 3) break;
    alignas(16) uint8_t control[16];
    for (int q = 0; q < 4; ++q) {
      const int offset = m.map[4 * b + q] - first;
      for (int k = 0; k < 4; ++k) control[4 * q + k] = uint8_t(4 * offset + k);
    }
    shuffles[size_t(b)] = _mm_load_si128(reinterpret_cast<const __m128i*>(control));
    bases[size_t(b)] = first;
  }
  m.blocks = b;
  m.base = bases.data();
  m.shuffles = shuffles.data();
}
#endif

// One source row gathered into `d0`, and into `d1` as well when given (a row
// an enlargement repeats is not read back from the row above).
void GatherRow(uint32_t* __restrict d0, uint32_t* __restrict d1, const uint32_t* __restrict s, const ColumnMap& m) {
  int i = 0;
#if defined(__SSSE3__)
  for (int b = 0; b < m.blocks; ++b, i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + m.base[b]));
    const __m128i out = _mm_shuffle_epi8(v, m.shuffles[b]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + i), out);
    if (d1) _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + i), out);
  }
#endif
  for (; i < m.n; ++i) {
    const uint32_t v = s[m.map[i]];
    d0[i] = v;
    if (d1) d1[i] = v;
  }
}

struct StretchJob {
  Bitmap* dst;
  const Bitmap* src;
  Axis cols, rows;
  long long col_lo, col_hi, row_lo, row_hi;
  RowFn row;
  bool copy;
};

// One source row into `out`, doubled or gathered; into `twin` as well when given.
void SourceRow(uint32_t* out, uint32_t* twin, const uint32_t* s, const ColumnMap& m, bool doubling, bool odd_first) {
  if (doubling) {
    DoubleRow(out, s + m.map[0], odd_first, m.n);
    if (twin) CopyRow(twin, out, m.n);
  } else {
    GatherRow(out, twin, s, m);
  }
}

// Nearest neighbour on both axes (every enlargement, and COLORONCOLOR).
void StretchNearest(const StretchJob& job) {
  const int n = int(job.col_hi - job.col_lo);
  const int first_x = int(job.cols.pos + job.col_lo);
  const bool doubling = job.cols.n == 2 * job.cols.sn;
  const bool odd_first = (job.col_lo & 1) != 0;
  int* map = ScratchIndices(size_t(n));
  for (int i = 0; i < n; ++i) map[i] = int(job.cols.Start(job.col_lo + i));
  ColumnMap columns;
  columns.map = map;
  columns.n = n;
#if defined(__SSSE3__)
  if (!doubling && job.cols.sn <= job.cols.n) BuildShuffles(columns, job.src->Width());
#endif
  uint32_t* staged = job.copy ? nullptr : ScratchPixels(size_t(n));
  const int d_stride = job.dst->Stride();
  long long previous_source_row = -1;
  for (long long j = job.row_lo; j < job.row_hi; ++j) {
    const long long sr = job.rows.Start(j);
    uint32_t* d = job.dst->Row(int(job.rows.pos + j)) + first_x;
    const uint32_t* s = job.src->Row(int(sr));
    if (!job.copy) {
      // The staged row still holds this source row when the row repeats.
      if (sr != previous_source_row) SourceRow(staged, nullptr, s, columns, doubling, odd_first);
      job.row(d, staged, n);
    } else if (sr == previous_source_row) {
      CopyRow(d, d - d_stride, n);  // a third or later copy of the same source row
    } else {
      const bool repeats = j + 1 < job.row_hi && job.rows.Start(j + 1) == sr;
      SourceRow(d, repeats ? d + d_stride : nullptr, s, columns, doubling, odd_first);
      if (repeats) ++j;
    }
    previous_source_row = sr;
  }
}

// BLACKONWHITE while shrinking: every dropped pixel is ANDed into the kept one.
void StretchAndDropped(const StretchJob& job) {
  const int n = int(job.col_hi - job.col_lo);
  const int first_x = int(job.cols.pos + job.col_lo);
  const int src_w = job.src->Width();
  const int src_h = job.src->Height();
  int* starts = ScratchIndices(size_t(n) * 2);
  int* ends = starts + n;
  for (int i = 0; i < n; ++i) {
    starts[i] = int(job.cols.Start(job.col_lo + i));
    ends[i] = int(std::min<long long>(job.cols.End(job.col_lo + i), src_w));
  }
  uint32_t* acc = ScratchPixels(size_t(n));
  for (long long j = job.row_lo; j < job.row_hi; ++j) {
    std::fill_n(acc, n, 0x00FFFFFFu);
    const long long r_end = std::min<long long>(job.rows.End(j), src_h);
    for (long long sr = job.rows.Start(j); sr < r_end; ++sr) {
      const uint32_t* s = job.src->Row(int(sr));
      for (int i = 0; i < n; ++i) {
        uint32_t v = acc[i];
        for (int c = starts[i]; c < ends[i]; ++c) v &= s[c];
        acc[i] = v;
      }
    }
    job.row(job.dst->Row(int(job.rows.pos + j)) + first_x, acc, n);
  }
}

}  // namespace

void StretchBlit(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                 uint32_t rop) {
  RowFn row = RowForRop(rop);
  if (!row || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  if (&dst == &src) {
    // Reading and writing one bitmap: stretch from a snapshot of it.
    thread_local Bitmap snapshot;
    snapshot.Resize(src.Width(), src.Height());
    Blit(snapshot, 0, 0, src.Width(), src.Height(), src, 0, 0, SRCCOPY);
    StretchBlit(dst, x, y, w, h, snapshot, sx, sy, sw, sh, rop);
    return;
  }
  StretchJob job{&dst, &src, {x, w, sx, sw}, {y, h, sy, sh}, 0, 0, 0, 0, row, rop == SRCCOPY};
  if (!VisibleRun(job.cols, dst.Width(), src.Width(), job.col_lo, job.col_hi)) return;
  if (!VisibleRun(job.rows, dst.Height(), src.Height(), job.row_lo, job.row_hi)) return;
  const bool shrinking = sw > w || sh > h;
  if (shrinking && dst.canvas.StretchMode == BLACKONWHITE) {
    StretchAndDropped(job);
  } else {
    StretchNearest(job);
  }
}

}  // namespace plat
