/*
 * Lays out formatted text as lines of pieces, paints it, and handles scrolling and mouse
 * selection. LoadRtf keeps the parsed document and its plain text; a piece is a stretch of one
 * font, given by byte offsets into plain_. Layout, hit testing, selection and painting all use
 * those offsets, so plain_ must match document_, and Layout must run again when the text or the
 * width changes. Line tops are measured from the start of the whole text, and top_line_ names the
 * line at the top of the view, so scrolling goes by whole lines.
 */
#include "platform/controls/rich_edit.h"

#include <algorithm>

#include "platform/controls/control_text.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/surface.h"
#include "platform/font.h"

namespace plat::ctl {

namespace {

constexpr int kEdge = 2;  // the sunken edge

bool IsLead(char c) {
  const auto b = uint8_t(c);
  // These are the lead bytes of two-byte characters in CP932. The bytes from 0xA0 to 0xDF between
  // the ranges stand alone.
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The index must be at the start of a character, since a trail byte can look like a lead byte. A
// lead byte at the very end counts as one byte, so no caller steps past the text.
size_t CharBytes(std::string_view s, size_t i) { return IsLead(s[i]) && i + 1 < s.size() ? 2 : 1; }

// Half points at 96 dots per inch, as a character height (negative).
int HeightOfHalfPoints(int half_points) { return -((half_points * 2 + 1) / 3); }

}  // namespace

RichEdit::RichEdit(std::string name) : Control(std::move(name)) { SetColor(kWindowColor); }

void RichEdit::LoadRtf(std::string_view rtf) {
  document_ = ReadRtf(rtf);
  plain_ = document_.PlainText();
  // Selection and scroll position refer to the old text and are reset before anything uses them
  // with the new one. Layout needs plain_ already replaced, because it looks there for blanks to
  // break at.
  sel_anchor_ = sel_caret_ = 0;
  top_line_ = 0;
  Layout();
  Invalidate();
  if (OnChange) OnChange(*this);
}

Rect RichEdit::TextArea() const {
  return {kEdge + kMargin, kEdge + 1, std::max(0, Width() - 2 * kEdge - kBarWidth - 2 * kMargin),
          std::max(0, Height() - 2 * kEdge - 2)};
}

Rect RichEdit::BarRect() const { return {Width() - kEdge - kBarWidth, kEdge, kBarWidth, std::max(0, Height() - 2 * kEdge)}; }

void RichEdit::BoundsChanged() {
  Layout();
  // A wider control can need fewer lines, which may leave the old top line beyond the last useful
  // one.
  top_line_ = std::min(top_line_, LastTopLine());
}

void RichEdit::Layout() {
  lines_.clear();
  size_t offset = 0;
  int top = 0;
  for (size_t i = 0; i < document_.paragraphs.size(); ++i) {
    LayoutParagraph(document_.paragraphs[i], offset, top);
    // Keeps the offsets in step with plain_; without it, later paragraphs would point at the wrong
    // bytes.
    offset += 2;  // the paragraph's "\r\n"
  }
}

// Lines break where the next character would pass the right edge; a line
// keeps at least one character. A break inside a word of single-byte letters
// moves back to the last blank of the line when there is one.
void RichEdit::LayoutParagraph(const RtfParagraph& paragraph, size_t& offset, int& top) {
  const int width = TextArea().width;
  Line line;
  line.start = offset;
  auto font_of = [this](const RtfRun& run) {
    ctl::Font f = Font();
    // Twelve points are 24 half points: (48 + 1) / 3 is 16, so the height becomes -16.
    f.Height = HeightOfHalfPoints(run.half_points);
    f.Bold = run.bold;
    f.Color = run.color;
    return f;
  };
  // Closes the current line and opens the next at the same offset, so the lines of a paragraph
  // leave no gap between them. The height is settled here, before the next line's top is known.
  auto finish = [&](size_t end) {
    line.end = end;
    line.top = top;
    if (line.height == 0) {
      // An empty paragraph is as high as its look would make a line.
      const ctl::Font f = paragraph.runs.empty() ? Font() : font_of(paragraph.runs.back());
      const FontMetrics m = MeasureFont(FontRequestOf(f));
      line.height = m.ascent + m.descent;
      line.ascent = m.ascent;
    }
    top += line.height;
    lines_.push_back(std::move(line));
    // The moved-from line must be reset, or the next one would inherit its height and ascent.
    line = Line{};
    line.start = end;
  };
  int x = 0;
  for (const RtfRun& run : paragraph.runs) {
    const ctl::Font f = font_of(run);
    const FontRequest request = FontRequestOf(f);
    const FontMetrics m = MeasureFont(request);
    for (size_t i = 0; i < run.text.size();) {
      const size_t n = CharBytes(run.text, i);
      const std::string_view ch(run.text.data() + i, n);
      const int advance = CharAdvance(request, ch);
      const size_t at = offset + i;
      // The second condition lets a line take its first character however narrow the control is;
      // without it, a width of 0 would produce empty lines.
      if (x + advance > width && at > line.start) {
        // By default the character that does not fit starts the next line, and so does a blank.
        size_t cut = at;
        // Keep a word of letters whole when the line has a blank to break at.
        if (ch[0] != ' ' && uint8_t(ch[0]) < 0x80) {
          for (size_t k = at; k > line.start; --k) {
            const char prev = plain_[k - 1];
            // Cutting after the blank leaves it on the upper line. If the "d" of "ab cd" does not
            // fit, at is 4 and the search finds the blank at 2, so cut is 3 and "c" moves down
            // too.
            if (prev == ' ') {
              cut = k;
              break;
            }
            // A byte from 0x80 up ends the search, and the line is cut where the text stopped
            // fitting.
            if (uint8_t(prev) >= 0x80) break;
          }
        }
        // The pieces after the cut move to the next line.
        std::vector<Piece> carried;
        while (!line.pieces.empty() && line.pieces.back().start >= cut) {
          carried.insert(carried.begin(), line.pieces.back());
          line.pieces.pop_back();
        }
        // One piece can span the cut: in the example above, 0 to 4 becomes 0 to 3 here and 3 to 4
        // on the next line, both in the same font.
        if (!line.pieces.empty() && line.pieces.back().end > cut) {
          Piece tail = line.pieces.back();
          tail.start = cut;
          line.pieces.back().end = cut;
          carried.insert(carried.begin(), tail);
        }
        finish(cut);
        x = 0;
        // The carried pieces start again from the left edge. Their heights are counted anew
        // because finish cleared the line.
        for (Piece& p : carried) {
          p.x = x;
          x += TextWidth(std::string_view(plain_).substr(p.start, p.end - p.start), p.font);
          line.pieces.push_back(p);
          const FontMetrics pm = MeasureFont(FontRequestOf(p.font));
          line.height = std::max(line.height, pm.ascent + pm.descent);
          line.ascent = std::max(line.ascent, pm.ascent);
        }
      }
      // Neighbouring runs with the same look share a piece; a change of font starts a new one.
      if (line.pieces.empty() || line.pieces.back().font != f || line.pieces.back().end != at) {
        line.pieces.push_back(Piece{at, at, x, f, m.ascent});
      }
      line.pieces.back().end = at + n;
      line.height = std::max(line.height, m.ascent + m.descent);
      line.ascent = std::max(line.ascent, m.ascent);
      x += advance;
      i += n;
    }
    offset += run.text.size();
  }
  // Closes the last line. A paragraph without text also gets its one line here, so it still takes
  // up height.
  finish(offset);
}

std::string RichEdit::LineText(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  const Line& l = lines_[size_t(line)];
  return plain_.substr(l.start, l.end - l.start);
}

// Counts whole lines only, so it is 0 when the top line is higher than the view; the paging code
// raises that to 1.
int RichEdit::LinesInView() const {
  const int height = TextArea().height;
  int count = 0;
  for (size_t i = size_t(top_line_); i < lines_.size(); ++i) {
    if (lines_[i].top + lines_[i].height - lines_[size_t(top_line_)].top > height) break;
    ++count;
  }
  return count;
}

int RichEdit::LastTopLine() const {
  if (lines_.empty()) return 0;
  const int height = TextArea().height;
  const int bottom = lines_.back().top + lines_.back().height;
  int top = LineCount() - 1;
  while (top > 0 && bottom - lines_[size_t(top - 1)].top <= height) --top;
  return top;
}

void RichEdit::SetFirstVisibleLine(int line) {
  const int clamped = std::clamp(line, 0, LastTopLine());
  if (clamped == top_line_) return;
  top_line_ = clamped;
  Invalidate();
}

void RichEdit::ScrollLines(int lines) { SetFirstVisibleLine(top_line_ + lines); }

void RichEdit::Select(size_t start, size_t end) {
  // Both ends are limited to the text but not sorted, so a backward drag keeps its anchor after
  // the caret.
  sel_anchor_ = std::min(start, plain_.size());
  sel_caret_ = std::min(end, plain_.size());
  Invalidate();
}

int RichEdit::PieceX(const Piece& piece, size_t offset) const {
  // An offset outside the piece gives the nearer edge of the piece.
  const size_t end = std::clamp(offset, piece.start, piece.end);
  return piece.x + TextWidth(std::string_view(plain_).substr(piece.start, end - piece.start), piece.font);
}

size_t RichEdit::OffsetAt(int x, int y) const {
  if (lines_.empty()) return 0;
  const Rect area = TextArea();
  // Turns the point in the view into a height in the whole text, the measure the line tops use.
  const int page_y = y - area.top + lines_[size_t(top_line_)].top;
  size_t index = 0;
  while (index + 1 < lines_.size() && lines_[index].top + lines_[index].height <= page_y) ++index;
  // Above the start of the text, the line just before the view is taken instead of the first line,
  // so a drag does not leap to the beginning.
  if (page_y < 0) index = size_t(top_line_ > 0 ? top_line_ - 1 : 0);
  const Line& line = lines_[index];
  const int px = x - area.left;
  for (const Piece& piece : line.pieces) {
    for (size_t i = piece.start; i < piece.end;) {
      const size_t n = CharBytes(plain_, i);
      const int left = PieceX(piece, i);
      const int right = PieceX(piece, i + n);
      // The nearer side of a character wins: for one from 10 to 22, x 15 gives the offset before
      // it and x 16 moves on to the next.
      if (px < (left + right) / 2) return i;
      i += n;
    }
  }
  return line.end;
}

ScrollGeometry RichEdit::BarGeometry() const {
  ScrollGeometry g;
  const Rect b = BarRect();
  g.length = b.height;
  g.thickness = b.width;
  g.max = std::max(0, LineCount() - 1);
  g.page = std::max(1, LinesInView());
  g.position = top_line_;
  return g;
}

void RichEdit::MouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (button == MouseButton::Left) {
    if (BarRect().Contains(x, y)) {
      const ScrollGeometry g = BarGeometry();
      const int along = y - BarRect().top;
      using P = ScrollGeometry::Part;
      switch (g.PartAt(along)) {
        case P::LineBack: ScrollLines(-1); break;
        case P::LineForward: ScrollLines(1); break;
        case P::PageBack: ScrollLines(-std::max(1, LinesInView())); break;
        case P::PageForward: ScrollLines(std::max(1, LinesInView())); break;
        case P::Thumb: drag_offset_ = along - g.ThumbStart(); break;
        case P::None: break;
      }
    } else {
      selecting_ = true;
      const size_t at = OffsetAt(x, y);
      Select(at, at);
    }
  }
  Control::MouseDown(button, shift, x, y);
}

void RichEdit::MouseMove(uint32_t shift, int x, int y) {
  if (drag_offset_ >= 0) {
    // Subtracting the grip offset taken at the press keeps the same point of the thumb under the
    // pointer.
    SetFirstVisibleLine(BarGeometry().PositionFor(y - BarRect().top - drag_offset_));
  } else if (selecting_) {
    const Rect area = TextArea();
    // Dragging past the top or the bottom scrolls the page along.
    if (y < area.top) ScrollLines(-1);
    if (y >= area.bottom()) ScrollLines(1);
    // Comes after the scrolling, so the offset is looked up against the new top line while the
    // anchor stays put.
    Select(sel_anchor_, OffsetAt(x, y));
  }
  Control::MouseMove(shift, x, y);
}

void RichEdit::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  if (button == MouseButton::Left) {
    selecting_ = false;
    drag_offset_ = -1;
  }
  Control::MouseUp(button, shift, x, y, inside);
}

void RichEdit::CancelMode() {
  Control::CancelMode();
  selecting_ = false;
  drag_offset_ = -1;
}

void RichEdit::PaintPiece(Surface& s, const Piece& piece, int baseline_y) {
  // Pieces of different sizes on one line share a baseline, so each starts higher by its own
  // ascent.
  const int y = baseline_y - piece.ascent;
  const std::string_view text(plain_);
  // Clamping to the piece makes the parts outside it empty, and draw skips those. For a piece from
  // 10 to 20 and a selection from 15 to 30, 10 to 15 is plain, 15 to 20 is highlighted and the
  // last part is empty.
  const size_t sel_start = std::clamp(SelStart(), piece.start, piece.end);
  const size_t sel_end = std::clamp(SelEnd(), piece.start, piece.end);
  auto draw = [&](size_t from, size_t to, bool selected) {
    if (from >= to) return;
    const int left = PieceX(piece, from);
    ctl::Font f = piece.font;
    if (selected) {
      const int height = TextHeight(f);
      s.Fill(left, y, PieceX(piece, to) - left, height, kHighlightColor);
      f.Color = kHighlightTextColor;
    }
    s.Text(left, y, text.substr(from, to - from), f);
  };
  draw(piece.start, sel_start, false);
  draw(sel_start, sel_end, true);
  draw(sel_end, piece.end, false);
}

void RichEdit::Paint(Surface& s) {
  SunkenEdge(s, 0, 0, Width(), Height());
  s.Fill(kEdge, kEdge, Width() - 2 * kEdge - kBarWidth, Height() - 2 * kEdge, Color());
  const Rect area = TextArea();
  if (!lines_.empty()) {
    Surface text = s.Sub(area.left, area.top, area.width + kMargin, area.height);
    const int scroll = lines_[size_t(top_line_)].top;
    for (size_t i = size_t(top_line_); i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      const int top = line.top - scroll;
      // A line that starts inside the view is still drawn when its lower part does not fit, though
      // LinesInView leaves it out.
      if (top >= area.height) break;
      for (const Piece& piece : line.pieces) PaintPiece(text, piece, top + line.ascent);
    }
  }
  // The bar is painted even when all lines fit, matching TextArea, which reserves its width in
  // every case.
  const Rect b = BarRect();
  PaintScrollBar(s, b.left, b.top, b.width, b.height, true, BarGeometry(), EnabledChain());
}

}  // namespace plat::ctl
