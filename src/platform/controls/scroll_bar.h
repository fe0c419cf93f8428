#pragma once
#include "platform/controls/control.h"

namespace plat::ctl {

enum class ScrollBarKind { Horizontal, Vertical };

// The parts of a scroll bar along its length: two arrow buttons, the track
// between them and the thumb in it. Shared by the scroll bar control and the
// bars of list boxes.
struct ScrollGeometry {
  enum class Part { None, LineBack, PageBack, Thumb, PageForward, LineForward };

  int length = 0;     // along the bar
  int thickness = 0;  // across it
  int min = 0;
  int max = 100;
  int page = 0;  // 0: a square thumb
  int position = 0;

  int ArrowSize() const;
  int TrackLength() const { return length - 2 * ArrowSize(); }
  int ThumbLength() const;
  int ThumbStart() const;  // from the start of the bar
  int Highest() const;     // the largest position
  Part PartAt(int along) const;
  // The position that puts the thumb's start at `thumb_start`.
  int PositionFor(int thumb_start) const;
};

// A scroll bar. OnChange runs whenever Position changes, by the player or
// the code.
class ScrollBar : public Control {
 public:
  explicit ScrollBar(std::string name);
  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }

  ScrollBarKind Kind() const { return kind_; }
  void SetKind(ScrollBarKind kind);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int SmallChange() const { return small_change_; }
  int LargeChange() const { return large_change_; }
  int PageSize() const { return page_size_; }
  void SetPosition(int position);
  void SetParams(int position, int min, int max);
  void SetSmallChange(int v) { small_change_ = v; }
  void SetLargeChange(int v) { large_change_ = v; }
  void SetPageSize(int v);

  NotifyEvent OnChange;

  void MouseDown(MouseButton button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void CancelMode() override {
    Control::CancelMode();
    drag_offset_ = -1;
  }
  void Paint(Surface& s) override;

 private:
  ScrollGeometry Geometry() const;

  ScrollBarKind kind_ = ScrollBarKind::Horizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int small_change_ = 1;
  int large_change_ = 1;
  int page_size_ = 0;
  int drag_offset_ = -1;  // where the thumb was taken, while it is dragged
};

// Draws a bar's arrows, track and thumb into the box (x, y, w, h).
void PaintScrollBar(Surface& s, int x, int y, int w, int h, bool vertical, const ScrollGeometry& g, bool enabled);

}  // namespace plat::ctl
