#pragma once
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls/control.h"

namespace plat::ctl {

// The push button. A left press shows it pressed while the pointer stays over
// it; the release over it clicks. `Default` and `Cancel` only change the look
// (a focused button shows as the default one while it has the focus): no key
// ever presses them.
class Button : public Control {
 public:
  explicit Button(std::string name);

  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }

  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }

  bool Pressed() const { return pressed_; }
  bool ShowsAsDefault() const { return shows_default_; }

  // Gives the owning dialog its ModalResult (when set), then the click handler.
  void Click() override;
  void MouseDown(MouseButton button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void FocusChanged(Control* focused) override;
  void CancelMode() override;
  void Paint(Surface& s) override;

 protected:
  // Whether the button shows as the default one; repaints when that changes.
  virtual void SetButtonStyle(bool is_default);

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modal_result_ = 0;
  bool tracking_ = false;
  bool pressed_ = false;
  bool shows_default_ = false;
};

enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };
enum class BitButtonKind { Custom, OK, Cancel, Yes, No };

// Where a glyph and a caption go inside a content rectangle.
struct GlyphLayout {
  int glyph_x, glyph_y;
  int text_x, text_y;
};
// Glyph beside the text by layout, margin (-1 centres the pair) and spacing
// (-1 spreads the free room evenly); without glyph or text there is no gap.
GlyphLayout LayOutGlyph(int area_w, int area_h, int glyph_w, int glyph_h, int text_w, int text_h,
                        ButtonLayout layout, int margin, int spacing);

// The button with a glyph: a bitmap of `NumGlyphs` equal cells (up, disabled,
// down, exclusive) whose bottom-left colour is transparent.
class BitButton : public Button {
 public:
  explicit BitButton(std::string name);

  BitButtonKind Kind() const { return kind_; }
  // OK, Cancel, Yes and No give their caption and modal result.
  void SetKind(BitButtonKind kind);
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int n);  // kept within 1..4
  ButtonLayout Layout() const { return layout_; }
  void SetLayout(ButtonLayout layout);
  int Margin() const { return margin_; }
  void SetMargin(int margin);  // -1 centres; values below -1 are ignored
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);

  void Paint(Surface& s) override;

 protected:
  // Glyph and caption laid out in the content rectangle (x, y, w, h).
  void DrawContent(Surface& s, int x, int y, int w, int h, bool pressed);

 private:
  enum Cell { kUp, kDisabled, kDown, kExclusive };
  void DrawGlyph(Surface& s, int x, int y, Cell cell);

  BitButtonKind kind_ = BitButtonKind::Custom;
  Bitmap glyph_;
  int num_glyphs_ = 1;
  ButtonLayout layout_ = ButtonLayout::GlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};

// A box that is ticked or not. Its click handler runs whenever `Checked`
// changes, by the player or by the code.
class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name);
  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void Paint(Surface& s) override;

 private:
  bool checked_ = false;
};

// A framed group of radio items in columns; `ItemIndex` -1 is none. Its click
// handler runs whenever the chosen item changes, by the player or the code.
class RadioGroup : public Control {
 public:
  explicit RadioGroup(std::string name);
  bool IsWindowed() const override { return true; }
  bool TakesFocus() const override { return TabStop(); }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // The rectangle of item i in the control's coordinates.
  Rect ItemRect(int i) const;

  void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) override;
  void Paint(Surface& s) override;

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
  int columns_ = 1;
};

}  // namespace plat::ctl
