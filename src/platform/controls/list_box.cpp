/*
 * Keeps a list of lines, a chosen index and a scroll position, and turns mouse input into choices
 * and scrolling. The layout is not stored: rows, item boxes and the bar are worked out from the
 * control's size, the item height and the column count on each call, so painting and hit testing
 * agree. The layout setters end in ClampTop, which puts top_index_ back in range and, with
 * columns, on the first item of a column. A left press can start a thumb drag or a run of
 * choosing, which the moves continue until release or CancelMode.
 */
#include "platform/controls/list_box.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/control_text.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

namespace {
constexpr int kBorder = 2;
constexpr int kBarThickness = 16;
}  // namespace

ListBox::ListBox(std::string name) : Control(std::move(name)) { SetColor(kWindowColor); }

void ListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The choice and the scroll position index the old items, so both start over.
  item_index_ = -1;
  top_index_ = 0;
  Invalidate();
}

void ListBox::SetItem(int i, const std::string& text) {
  if (i < 0 || i >= Count()) return;
  items_[size_t(i)] = text;
  Invalidate();
}

void ListBox::Add(const std::string& text) {
  items_.push_back(text);
  Invalidate();
}

void ListBox::Insert(int i, const std::string& text) {
  // An index out of range inserts at the nearer end.
  i = std::clamp(i, 0, Count());
  items_.insert(items_.begin() + i, text);
  // Keeps the same text chosen: with item 2 chosen, an insert at 2 makes it item 3. No choice, -1,
  // is below every i and stays.
  if (item_index_ >= i) ++item_index_;
  Invalidate();
}

void ListBox::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
  // Deleting the chosen item leaves none chosen; deleting one before it moves the index down by
  // one to follow its text.
  if (item_index_ == i) item_index_ = -1;
  else if (item_index_ > i) --item_index_;
  // The shorter list may no longer reach down to the old top item.
  ClampTop();
  Invalidate();
}

void ListBox::Clear() { SetItems({}); }

int ListBox::LimitRows(int rows) const { return row_limit_ > 0 ? std::min(rows, row_limit_) : rows; }

// At least 1 even in an area lower than one item, because callers divide by it.
int ListBox::RowsPerColumn() const { return std::max(1, LimitRows(ItemArea().height / std::max(1, item_height_))); }

int ListBox::ItemsInView() const { return RowsPerColumn() * std::max(1, columns_); }

// This must not use ItemArea or RowsPerColumn: both depend on this answer and would call back here
// without end.
bool ListBox::HasScrollBar() const {
  // Measured without a bar: the bar comes when the items do not fit.
  const int rows = std::max(1, LimitRows((Height() - 2 * kBorder) / std::max(1, item_height_)));
  // With a height of 56 and items 13 high, 52 / 13 gives 4 rows, so in a single column the fifth
  // item brings the bar.
  return Count() > rows * std::max(1, columns_);
}

Rect ListBox::ItemArea() const {
  Rect r{kBorder, kBorder, Width() - 2 * kBorder, Height() - 2 * kBorder};
  if (HasScrollBar()) {
    // A bar along the bottom costs rows: an area 52 high shrinks to 36, and items 13 high go from
    // 4 rows to 2.
    if (columns_ > 0) r.height -= kBarThickness;
    else r.width -= kBarThickness;
  }
  r.width = std::max(0, r.width);
  r.height = std::max(0, r.height);
  return r;
}

// Lies directly beside or below the item area, so it is meaningful only while HasScrollBar is
// true; the mouse and paint code ask that first.
Rect ListBox::BarRect() const {
  const Rect a = ItemArea();
  if (columns_ > 0) return {a.left, a.bottom(), a.width, kBarThickness};
  return {a.right(), a.top, kBarThickness, a.height};
}

ScrollGeometry ListBox::BarGeometry() const {
  ScrollGeometry g;
  const Rect b = BarRect();
  const bool across = columns_ > 0;
  g.length = across ? b.width : b.height;
  g.thickness = across ? b.height : b.width;
  const int rows = RowsPerColumn();
  if (across) {
    // Rounded up, so 10 items in columns of 4 make 3 columns. The horizontal bar counts columns,
    // not items, hence the division of top_index_ below.
    const int total_columns = (Count() + rows - 1) / rows;
    g.max = std::max(0, total_columns - 1);
    g.page = std::max(1, columns_);
    g.position = top_index_ / rows;
  } else {
    g.max = std::max(0, Count() - 1);
    g.page = rows;
    g.position = top_index_;
  }
  return g;
}

int ListBox::FirstOfColumn(int index) const {
  if (columns_ <= 0) return index;
  const int rows = RowsPerColumn();
  // Integer division drops the row: with 4 rows, item 10 gives 8.
  return index / rows * rows;
}

void ListBox::ClampTop() {
  const int rows = RowsPerColumn();
  int highest;
  if (columns_ > 0) {
    const int total_columns = (Count() + rows - 1) / rows;
    // The last column may stop at the right edge but not move further left: 3 columns of 4 rows
    // with 2 in view allow a top index of at most 4.
    highest = std::max(0, total_columns - columns_) * rows;
  } else {
    highest = std::max(0, Count() - rows);
  }
  top_index_ = std::clamp(FirstOfColumn(top_index_), 0, highest);
}

void ListBox::SetTopIndex(int index) {
  const int old = top_index_;
  top_index_ = index;
  ClampTop();
  // Compared after clamping, so scrolling against either end repaints nothing.
  if (top_index_ != old) Invalidate();
}

// Moves no further than needed. With 4 rows and item 9 below the view, one column gets top index 9
// - 4 + 1 = 6; two columns get 8 - (8 - 4) = 4, which puts the column starting at 8 on the right.
void ListBox::ScrollIntoView(int index) {
  if (index < 0) return;
  if (index < top_index_) {
    SetTopIndex(FirstOfColumn(index));
  } else if (index >= top_index_ + ItemsInView()) {
    // The item's row (or column) becomes the last one in view.
    if (columns_ > 0) SetTopIndex(FirstOfColumn(index) - (ItemsInView() - RowsPerColumn()));
    else SetTopIndex(index - RowsPerColumn() + 1);
  }
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index != item_index_) {
    item_index_ = index;
    Invalidate();
  }
  // Runs even when the choice is unchanged, so setting the same index again brings a scrolled-away
  // item back.
  ScrollIntoView(index);
}

void ListBox::SetItemHeight(int h) {
  h = std::max(1, h);
  if (h == item_height_) return;
  item_height_ = h;
  ClampTop();
  Invalidate();
}

void ListBox::SetColumns(int columns) {
  columns = std::max(0, columns);
  if (columns == columns_) return;
  columns_ = columns;
  ClampTop();
  Invalidate();
}

void ListBox::SetRowLimit(int rows) {
  rows = std::max(0, rows);
  if (rows == row_limit_) return;
  row_limit_ = rows;
  ClampTop();
  Invalidate();
}

Rect ListBox::ItemRect(int i) const {
  const Rect a = ItemArea();
  const int rows = RowsPerColumn();
  // Items fill columns from top to bottom: with 4 rows and top index 4, item 9 has rel 5 and lands
  // in column 1, row 1.
  const int rel = i - top_index_;
  if (columns_ > 0) {
    const int col_w = a.width / columns_;
    return {a.left + rel / rows * col_w, a.top + rel % rows * item_height_, col_w, item_height_};
  }
  return {a.left, a.top + rel * item_height_, a.width, item_height_};
}

int ListBox::ItemAt(int x, int y) const {
  const Rect a = ItemArea();
  if (!a.Contains(x, y)) return -1;
  const int row = (y - a.top) / item_height_;
  const int rows = RowsPerColumn();
  // The partial row that Paint adds at the bottom of a single column does not take the mouse.
  if (row >= rows) return -1;
  int index = top_index_ + row;
  if (columns_ > 0) {
    const int col_w = std::max(1, a.width / columns_);
    const int col = (x - a.left) / col_w;
    // The division can leave a strip at the right: 100 pixels in 3 columns give 33 each, and
    // offset 99 would be column 3.
    if (col >= columns_) return -1;
    index = top_index_ + col * rows + row;
  }
  return index < Count() ? index : -1;
}

void ListBox::ChooseByPointer(int index) {
  if (index < 0) return;
  // The index is set first, so the click handler already sees the new choice.
  SetItemIndex(index);
  Click();
}

bool ListBox::SecondPress(int index, int x, int y) {
  const uint32_t now = NowMs();
  const bool second = index >= 0 && index == press_index_ && MsDiff(now, press_time_) <= int32_t(kDoubleClickMs) &&
                      std::abs(x - press_x_) <= kDoubleClickSlop && std::abs(y - press_y_) <= kDoubleClickSlop;
  // A third press starts a new pair.
  press_index_ = second ? -1 : index;
  // The press is remembered whether or not it completed a pair. One that hit no item stores -1, so
  // it cannot be the first half of a double click.
  press_time_ = now;
  press_x_ = x;
  press_y_ = y;
  return second;
}

void ListBox::MouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (button == MouseButton::Left) {
    if (HasScrollBar() && BarRect().Contains(x, y)) {
      const ScrollGeometry g = BarGeometry();
      const Rect b = BarRect();
      const int along = columns_ > 0 ? x - b.left : y - b.top;
      const int step = columns_ > 0 ? RowsPerColumn() : 1;
      const int page = columns_ > 0 ? ItemsInView() : RowsPerColumn();
      using P = ScrollGeometry::Part;
      switch (g.PartAt(along)) {
        case P::LineBack: SetTopIndex(top_index_ - step); break;
        case P::LineForward: SetTopIndex(top_index_ + step); break;
        case P::PageBack: SetTopIndex(top_index_ - page); break;
        case P::PageForward: SetTopIndex(top_index_ + page); break;
        // Remembers where the thumb was gripped: a press at 37 on a thumb starting at 30 stores 7,
        // which MouseMove subtracts so the thumb does not jump.
        case P::Thumb: drag_offset_ = along - g.ThumbStart(); break;
        case P::None: break;
      }
    } else {
      choosing_ = true;
      const int index = ItemAt(x, y);
      // Judged before the click handler runs, so a handler that changes the list does not affect
      // the result.
      const bool second = SecondPress(index, x, y);
      ChooseByPointer(index);
      if (second && OnDblClick) OnDblClick(*this);
    }
  }
  Control::MouseDown(button, shift, x, y);
}

void ListBox::MouseMove(uint32_t shift, int x, int y) {
  if (drag_offset_ >= 0) {
    const Rect b = BarRect();
    const int along = columns_ > 0 ? x - b.left : y - b.top;
    const int pos = BarGeometry().PositionFor(along - drag_offset_);
    SetTopIndex(columns_ > 0 ? pos * RowsPerColumn() : pos);
  } else if (choosing_) {
    const int index = ItemAt(x, y);
    // Only a change of item counts, so moving within one item does not repeat the click; leaving
    // the items keeps the last choice.
    if (index >= 0 && index != item_index_) ChooseByPointer(index);
  }
  Control::MouseMove(shift, x, y);
}

void ListBox::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  if (button == MouseButton::Left) {
    choosing_ = false;
    drag_offset_ = -1;
  }
  // The click came with the press.
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void ListBox::CancelMode() {
  Control::CancelMode();
  choosing_ = false;
  drag_offset_ = -1;
}

void ListBox::Paint(Surface& s) {
  SunkenEdge(s, 0, 0, Width(), Height());
  const Rect a = ItemArea();
  s.Fill(a.left, a.top, a.width, a.height, Color());
  Surface items = s.Sub(a.left, a.top, a.width, a.height);
  // A single column draws one more item, which may show in part below the last whole row.
  const int last = std::min(Count(), top_index_ + ItemsInView() + (columns_ > 0 ? 0 : 1));
  for (int i = top_index_; i < last; ++i) {
    // ItemRect is in control coordinates, while this surface starts at the item area's corner.
    const Rect r = ItemRect(i).Moved(-a.left, -a.top);
    ctl::Font f = Font();
    if (i == item_index_) {
      items.Fill(r.left, r.top, r.width, r.height, kHighlightColor);
      f.Color = kHighlightTextColor;
    }
    // Comes after the highlight so that grey wins for the chosen item of a disabled list.
    if (!EnabledChain()) f.Color = kGrayTextColor;
    Surface cell = items.Sub(r.left, r.top, r.width, r.height);
    cell.Text(2, (r.height - TextHeight(f)) / 2, items_[size_t(i)], f);
    if (i == item_index_ && Focused()) FocusFrame(items, r.left, r.top, r.width, r.height);
  }
  if (HasScrollBar()) {
    const Rect b = BarRect();
    PaintScrollBar(s, b.left, b.top, b.width, b.height, columns_ == 0, BarGeometry(), EnabledChain());
  }
}

}  // namespace plat::ctl
