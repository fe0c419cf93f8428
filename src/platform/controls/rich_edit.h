#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/rtf_reader.h"
#include "platform/controls/scroll_bar.h"

namespace plat::ctl {

// A read-only rich edit: an RTF page (rtf_reader.h) laid out in lines wrapped
// to the control's width, on its background colour, with a vertical scroll
// bar. The player selects text by dragging; the selection is offsets into the
// page's plain text (paragraphs joined by "\r\n"). The control's font gives
// the face; the page gives sizes, bold and colours.
class RichEdit : public Control {
 public:
  static constexpr int kBarWidth = 16;
  static constexpr int kMargin = 3;  // the text stands inside the edge by this much

  explicit RichEdit(std::string name);
  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }

  // The page from RTF text (anything else is shown as plain text); the
  // selection goes and the first line is at the top. OnChange runs.
  void LoadRtf(std::string_view rtf);
  void Clear() { LoadRtf({}); }
  const RtfDocument& Document() const { return document_; }
  const std::string& PlainText() const { return plain_; }
  NotifyEvent OnChange;

  // --- lines and scrolling ---
  int LineCount() const { return int(lines_.size()); }
  // The text of a laid-out line (CP932), without its line break.
  std::string LineText(int line) const;
  int FirstVisibleLine() const { return top_line_; }
  // Lines that fit whole in the text area from the first visible one.
  int LinesInView() const;
  // Scrolls by `lines` (negative: up), never past the first line or past the
  // point where the last line is at the bottom.
  void ScrollLines(int lines);
  void SetFirstVisibleLine(int line);

  // --- selection ---
  bool HasSelection() const { return sel_anchor_ != sel_caret_; }
  size_t SelStart() const { return std::min(sel_anchor_, sel_caret_); }
  size_t SelEnd() const { return std::max(sel_anchor_, sel_caret_); }
  std::string SelectedText() const { return plain_.substr(SelStart(), SelEnd() - SelStart()); }
  void Select(size_t start, size_t end);
  void SelectAll() { Select(0, plain_.size()); }
  // The offset of the character boundary nearest a point of the control.
  size_t OffsetAt(int x, int y) const;

  void MouseDown(MouseButton button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void CancelMode() override;
  void Paint(Surface& s) override;

 private:
  // A stretch of one run's look on one line: plain-text bytes [start, end).
  struct Piece {
    size_t start = 0;
    size_t end = 0;
    int x = 0;
    ctl::Font font;
    int ascent = 0;
  };
  struct Line {
    int top = 0;
    int height = 0;
    int ascent = 0;
    size_t start = 0;
    size_t end = 0;
    std::vector<Piece> pieces;
  };

  void BoundsChanged() override;
  void Layout();
  void LayoutParagraph(const RtfParagraph& paragraph, size_t& offset, int& top);
  Rect TextArea() const;
  Rect BarRect() const;
  ScrollGeometry BarGeometry() const;
  int LastTopLine() const;
  int PieceX(const Piece& piece, size_t offset) const;
  void PaintPiece(Surface& s, const Piece& piece, int baseline_y);

  RtfDocument document_;
  std::string plain_;
  std::vector<Line> lines_;
  int top_line_ = 0;
  size_t sel_anchor_ = 0;
  size_t sel_caret_ = 0;
  bool selecting_ = false;
  int drag_offset_ = -1;
};

}  // namespace plat::ctl
