#pragma once
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/scroll_bar.h"

namespace plat::ctl {

// A list of CP932 lines, in one column with a vertical bar or in `Columns`
// columns side by side with a horizontal bar. `ItemIndex` -1 is none.
//
// A left press on an item chooses it and runs the click handler (every press,
// the same item again included; dragging over other items chooses each one).
// Setting ItemIndex in code runs no handler; it scrolls the item into view.
// A second press on the same item, within the double-click time and a few
// pixels of the first, also runs OnDblClick (after the click).
class ListBox : public Control {
 public:
  static constexpr uint32_t kDoubleClickMs = 500;
  static constexpr int kDoubleClickSlop = 2;  // pixels either way

  explicit ListBox(std::string name);
  NotifyEvent OnDblClick;
  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }

  // --- items ---
  int Count() const { return int(items_.size()); }
  const std::string& Item(int i) const { return items_.at(size_t(i)); }
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void SetItem(int i, const std::string& text);
  void Add(const std::string& text);
  void Insert(int i, const std::string& text);
  void Delete(int i);
  void Clear();

  // --- choice and scrolling ---
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);  // out of range: none
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int index);
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int h);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // At most this many rows a column, however tall the list (0 = as many as fit).
  void SetRowLimit(int rows);

  // Item rows that fit in one column; items in view at once.
  int RowsPerColumn() const;
  int ItemsInView() const;
  // The item under a point of the control (-1 for none) and an item's box.
  int ItemAt(int x, int y) const;
  Rect ItemRect(int i) const;
  bool HasScrollBar() const;

  void MouseDown(MouseButton button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void CancelMode() override;
  void Paint(Surface& s) override;

 private:
  Rect ItemArea() const;  // the client area less the bar
  int LimitRows(int rows) const;
  Rect BarRect() const;
  ScrollGeometry BarGeometry() const;
  int FirstOfColumn(int index) const;
  void ChooseByPointer(int index);
  // Whether this press completes a double click on the item.
  bool SecondPress(int index, int x, int y);
  void ScrollIntoView(int index);
  void ClampTop();

  std::vector<std::string> items_;
  int item_index_ = -1;
  int top_index_ = 0;
  int item_height_ = 13;
  int columns_ = 0;
  int row_limit_ = 0;
  bool choosing_ = false;  // the left button went down on the items
  int drag_offset_ = -1;   // the bar's thumb is being dragged
  // The last press on an item, for double clicks (-1 none).
  int press_index_ = -1;
  uint32_t press_time_ = 0;
  int press_x_ = 0;
  int press_y_ = 0;
};

}  // namespace plat::ctl
