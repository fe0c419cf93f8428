/*
 * Works out where a scroll bar's arrows, track and thumb lie, draws them, and turns presses and
 * drags into positions. The control builds a fresh ScrollGeometry from its fields for each paint
 * and mouse event, so what is drawn and what is hit come from the same sums. Mouse input ends in
 * SetPosition, which clamps the value and runs OnChange only if it really changed. Dragging keeps
 * one piece of state, the distance from the thumb's start to the point where it was taken.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/controls/draw3d.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

// On a bar too short for two square buttons each takes half: length 20 and thickness 16 give
// arrows of 10 and no track.
int ScrollGeometry::ArrowSize() const { return std::min(thickness, length / 2); }

// The position is the first unit in view, so the last page starts page - 1 before max: 0 to 99
// with a page of 10 gives 90. The result is never below min, which the clamps on position rely on.
int ScrollGeometry::Highest() const { return std::max(min, max - std::max(page - 1, 0)); }

int ScrollGeometry::ThumbLength() const {
  const int track = TrackLength();
  if (track <= 0) return 0;
  if (page <= 0) return std::min(thickness, track);
  const int span = max - min + 1;
  // The thumb takes the page's share of the track: track 100, page 10 and span 100 give 10 pixels.
  // A page of 2 would give 2 and is raised to 8, or to the whole track if that is shorter.
  return std::clamp(span > 0 ? track * page / span : track, std::min(8, track), track);
}

int ScrollGeometry::ThumbStart() const {
  const int room = TrackLength() - ThumbLength();
  const int range = Highest() - min;
  // The thumb's free room stands for the range of positions: room 90, range 90 and position 45
  // above min put it 45 pixels past the arrow. With no range it rests at the track's start.
  const int offset = range > 0 ? room * (position - min) / range : 0;
  return ArrowSize() + std::max(0, offset);
}

ScrollGeometry::Part ScrollGeometry::PartAt(int along) const {
  // The tests run with half-open bounds, and both arrows are settled before the thumb is looked
  // at. With length 132 and arrows of 16, 0 to 15 is back and 116 to 131 forward.
  if (along < 0 || along >= length) return Part::None;
  if (along < ArrowSize()) return Part::LineBack;
  if (along >= length - ArrowSize()) return Part::LineForward;
  if (along < ThumbStart()) return Part::PageBack;
  if (along < ThumbStart() + ThumbLength()) return Part::Thumb;
  return Part::PageForward;
}

int ScrollGeometry::PositionFor(int thumb_start) const {
  const int room = TrackLength() - ThumbLength();
  const int range = Highest() - min;
  if (room <= 0 || range <= 0) return min;
  const int offset = std::clamp(thumb_start - ArrowSize(), 0, room);
  // The inverse of ThumbStart, rounded to the nearest position by adding half the room: with room
  // 90 and range 9, an offset of 44 gives 4 and 45 gives 5. The check above keeps room from being
  // a zero divisor.
  return min + (offset * range + room / 2) / room;
}

namespace {
void Arrow(Surface& s, int x, int y, int size, bool vertical, bool forward, bool enabled) {
  s.Fill(x, y, size, size, kButtonFaceColor);
  RaisedEdge(s, x, y, size, size);
  const uint32_t c = enabled ? kWindowTextColor : kGrayTextColor;
  const int cx = x + size / 2;
  const int cy = y + size / 2;
  for (int i = 0; i < 4; ++i) {
    // Four strips make the triangle: 7, 5, 3 and 1 pixels wide when pointing forward, the reverse
    // when pointing back.
    const int half = forward ? 3 - i : i;
    if (vertical) {
      s.Fill(cx - half, cy - 2 + i, 2 * half + 1, 1, c);
    } else {
      s.Fill(cx - 2 + i, cy - half, 1, 2 * half + 1, c);
    }
  }
}
}  // namespace

void PaintScrollBar(Surface& s, int x, int y, int w, int h, bool vertical, const ScrollGeometry& g, bool enabled) {
  // The track in a dither of face and highlight, as the old bars drew it.
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) s.Pixel(x + i, y + j, ((i + j) & 1) ? kButtonLightColor : kButtonFaceColor);
  }
  const int a = g.ArrowSize();
  if (vertical) {
    Arrow(s, x, y, a, true, false, enabled);
    Arrow(s, x, y + h - a, a, true, true, enabled);
    // A disabled bar shows grey arrows and no thumb. The thumb is painted after the track because
    // it covers part of it.
    if (enabled && g.ThumbLength() > 0) {
      s.Fill(x, y + g.ThumbStart(), w, g.ThumbLength(), kButtonFaceColor);
      RaisedEdge(s, x, y + g.ThumbStart(), w, g.ThumbLength());
    }
  } else {
    Arrow(s, x, y, a, false, false, enabled);
    Arrow(s, x + w - a, y, a, false, true, enabled);
    if (enabled && g.ThumbLength() > 0) {
      s.Fill(x + g.ThumbStart(), y, g.ThumbLength(), h, kButtonFaceColor);
      RaisedEdge(s, x + g.ThumbStart(), y, g.ThumbLength(), h);
    }
  }
}

ScrollBar::ScrollBar(std::string name) : Control(std::move(name)) {}

void ScrollBar::SetKind(ScrollBarKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  Invalidate();
}

ScrollGeometry ScrollBar::Geometry() const {
  ScrollGeometry g;
  const bool v = kind_ == ScrollBarKind::Vertical;
  g.length = v ? Height() : Width();
  g.thickness = v ? Width() : Height();
  g.min = min_;
  g.max = max_;
  g.page = page_size_;
  g.position = position_;
  return g;
}

void ScrollBar::SetPosition(int position) {
  ScrollGeometry g = Geometry();
  position = std::clamp(position, min_, g.Highest());
  if (position == position_) return;
  // Stored before OnChange runs, so a handler reads the new position, and one that sets the same
  // value again returns early above.
  position_ = position;
  Invalidate();
  if (OnChange) OnChange(*this);
}

void ScrollBar::SetParams(int position, int min, int max) {
  if (max < min) max = min;
  min_ = min;
  max_ = max;
  // A range that shrinks under the position moves it, which is a change too.
  const int old = position_;
  // The new limits must already be stored, as Highest works from them through Geometry(). Going
  // from position 80 to a range of 0 to 50 with no page gives 50 and runs OnChange.
  position_ = std::clamp(position, min_, Geometry().Highest());
  Invalidate();
  if (position_ != old && OnChange) OnChange(*this);
}

void ScrollBar::SetPageSize(int v) {
  page_size_ = std::max(0, v);
  // A larger page lowers the highest position, so the current one is clamped again: in 0 to 100 a
  // page of 11 moves position 95 to 90.
  SetParams(position_, min_, max_);
}

void ScrollBar::MouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (button == MouseButton::Left) {
    const ScrollGeometry g = Geometry();
    const int along = kind_ == ScrollBarKind::Vertical ? y : x;
    using P = ScrollGeometry::Part;
    switch (g.PartAt(along)) {
      case P::LineBack: SetPosition(position_ - small_change_); break;
      case P::LineForward: SetPosition(position_ + small_change_); break;
      case P::PageBack: SetPosition(position_ - large_change_); break;
      case P::PageForward: SetPosition(position_ + large_change_); break;
      // Zero or more inside the thumb, which leaves -1 free to mean that no drag is on.
      case P::Thumb: drag_offset_ = along - g.ThumbStart(); break;
      case P::None: break;
    }
  }
  Control::MouseDown(button, shift, x, y);
}

void ScrollBar::MouseMove(uint32_t shift, int x, int y) {
  if (drag_offset_ >= 0) {
    const int along = kind_ == ScrollBarKind::Vertical ? y : x;
    // Subtracting the grip keeps the same spot of the thumb under the pointer. A pointer beyond
    // the track is clamped to the first or last position.
    SetPosition(Geometry().PositionFor(along - drag_offset_));
  }
  Control::MouseMove(shift, x, y);
}

void ScrollBar::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  if (button == MouseButton::Left) drag_offset_ = -1;
  // A scroll bar has no click of its own.
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void ScrollBar::Paint(Surface& s) {
  PaintScrollBar(s, 0, 0, Width(), Height(), kind_ == ScrollBarKind::Vertical, Geometry(), EnabledChain());
}

}  // namespace plat::ctl
