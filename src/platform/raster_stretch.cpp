#include <algorithm>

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

void GatherRow(uint32_t* __restrict d, const uint32_t* __restrict s, const int* __restrict map, int n) {
  for (int i = 0; i < n; ++i) d[i] = s[map[i]];
}

struct StretchJob {
  Bitmap* dst;
  const Bitmap* src;
  Axis cols, rows;
  long long col_lo, col_hi, row_lo, row_hi;
  RowFn row;
  bool copy;
};

// Nearest neighbour on both axes (every enlargement, and COLORONCOLOR).
void StretchNearest(const StretchJob& job) {
  const int n = int(job.col_hi - job.col_lo);
  const int first_x = int(job.cols.pos + job.col_lo);
  const bool doubling = job.cols.n == 2 * job.cols.sn;
  int* map = ScratchIndices(size_t(n));
  for (int i = 0; i < n; ++i) map[i] = int(job.cols.Start(job.col_lo + i));
  uint32_t* staged = job.copy ? nullptr : ScratchPixels(size_t(n));
  const int d_stride = job.dst->Stride();
  long long previous_source_row = -1;
  for (long long j = job.row_lo; j < job.row_hi; ++j) {
    const long long sr = job.rows.Start(j);
    uint32_t* d = job.dst->Row(int(job.rows.pos + j)) + first_x;
    if (job.copy && sr == previous_source_row) {
      CopyRow(d, d - d_stride, n);  // the row above came from the same source row
      continue;
    }
    const uint32_t* s = job.src->Row(int(sr));
    uint32_t* out = job.copy ? d : staged;
    if (doubling) {
      DoubleRow(out, s + map[0], (job.col_lo & 1) != 0, n);
    } else {
      GatherRow(out, s, map, n);
    }
    if (!job.copy) job.row(d, staged, n);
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
