/*
 * Integer rectangle arithmetic for placing, clipping and hit-testing; each operation returns a new
 * value and leaves its operands unchanged.
 */
#pragma once
#include <algorithm>

namespace plat::ctl {

// A rectangle by its left, top, width and height; right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= left && y >= top && x < right() && y < bottom(); }
  Rect Moved(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  Rect Intersect(const Rect& o) const {
    const int l = std::max(left, o.left);
    const int t = std::max(top, o.top);
    const int r = std::min(right(), o.right());
    const int b = std::min(bottom(), o.bottom());
    // Clamping keeps disjoint rectangles from getting a negative size: spans 0 to 10 and 15 to 20
    // give left 15, width 0, which Empty reports.
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace plat::ctl
