/*
 * Implements push buttons, glyph buttons, a check box and a radio group, which hold their own
 * state and ask for a repaint when it changes. The buttons follow the pointer for their pressed
 * look and leave the click itself to Control. The check box and radio group replace the base
 * MouseUp and click through SetChecked and SetItemIndex, so mouse and code share one path.
 * BitButton measures glyph and caption, gets their places from LayOutGlyph and then draws both.
 */
#include "platform/controls/buttons.h"

#include <algorithm>

#include "platform/controls/draw3d.h"
#include "platform/controls/form.h"
#include "platform/controls/control_text.h"
#include "platform/controls/surface.h"
#include "platform/encoding.h"

namespace plat::ctl {

// --- Button ---

Button::Button(std::string name) : Control(std::move(name)) {}

// The flag is stored before FocusChanged runs, since that call works out the shown style from it.
// Without a form it gets null and the flag alone decides.
void Button::SetDefault(bool on) {
  if (on == default_) return;
  default_ = on;
  Form* form = OwnerForm();
  FocusChanged(form ? form->ActiveControl() : nullptr);
}

// The form is given the result before OnClick runs; a zero result leaves the form alone.
void Button::Click() {
  if (modal_result_ != 0) {
    if (Form* form = OwnerForm()) form->SetModalResult(modal_result_);
  }
  Control::Click();
}

void Button::MouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (button == MouseButton::Left) {
    tracking_ = true;
    pressed_ = true;
    Invalidate();
  }
  Control::MouseDown(button, shift, x, y);
}

void Button::MouseMove(uint32_t shift, int x, int y) {
  if (tracking_) {
    // The far edges are outside: at width 75, x = 74 is in and x = 75 is out.
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside != pressed_) {
      pressed_ = inside;
      Invalidate();
    }
  }
  Control::MouseMove(shift, x, y);
}

// The look is released before the base call, which may run the click handler. The base decides on
// the click from its own press flag and `inside`, not from pressed_.
void Button::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  if (button == MouseButton::Left) {
    tracking_ = false;
    if (pressed_) {
      pressed_ = false;
      Invalidate();
    }
  }
  Control::MouseUp(button, shift, x, y, inside);
}

void Button::CancelMode() {
  Control::CancelMode();
  tracking_ = false;
  if (pressed_) {
    pressed_ = false;
    Invalidate();
  }
}

void Button::FocusChanged(Control* focused) {
  // While a button has the focus it is the one that shows as default; otherwise the Default one does.
  const bool is_default = dynamic_cast<Button*>(focused) ? focused == this : default_;
  if (is_default != shows_default_) SetButtonStyle(is_default);
}

void Button::SetButtonStyle(bool is_default) {
  shows_default_ = is_default;
  Invalidate();
}

void Button::Paint(Surface& s) {
  int x = 0, y = 0, w = Width(), h = Height();
  s.Fill(x, y, w, h, kButtonFaceColor);
  // The default frame takes one pixel from each side, so the edge and the focus frame move in with
  // it; the caption stays centred on the full size.
  if (shows_default_) {
    s.Frame(x, y, w, h, kWindowTextColor);
    ++x, ++y, w -= 2, h -= 2;
  }
  if (pressed_) {
    s.Frame(x, y, w, h, kButtonShadowColor);
  } else {
    RaisedEdge(s, x, y, w, h);
  }
  const int shift = pressed_ ? 1 : 0;
  const int cw = CaptionWidth(Caption(), Font());
  DrawCaption(s, (Width() - cw) / 2 + shift, (Height() - TextHeight(Font())) / 2 + shift, Caption(), Font(),
              EnabledChain());
  if (Focused()) FocusFrame(s, x + 3, y + 3, w - 6, h - 6);
}

// --- glyph layout ---

GlyphLayout LayOutGlyph(int area_w, int area_h, int glyph_w, int glyph_h, int text_w, int text_h,
                        ButtonLayout layout, int margin, int spacing) {
  GlyphLayout g{};
  const bool across = layout == ButtonLayout::GlyphLeft || layout == ButtonLayout::GlyphRight;
  if (across) {
    // Adding one rounds an odd gap up: area 25 and glyph 16 give (25 - 16 + 1) / 2 = 5.
    g.glyph_y = (area_h - glyph_h + 1) / 2;
    g.text_y = (area_h - text_h + 1) / 2;
  } else {
    g.glyph_x = (area_w - glyph_w + 1) / 2;
    g.text_x = (area_w - text_w + 1) / 2;
  }
  // This also replaces a -1, so a lone glyph or caption is centred below instead of placed a third
  // of the way in.
  if (text_w == 0 || glyph_w == 0) spacing = 0;
  const int room = across ? area_w : area_h;
  const int glyph = across ? glyph_w : glyph_h;
  const int text = across ? text_w : text_h;
  // With room 100, glyph 16 and text 40, spacing -1 makes both gaps 44 / 3 = 14, while spacing 4
  // gives margin (100 - 60 + 1) / 2 = 20.
  if (margin == -1) {
    if (spacing == -1) {
      spacing = (room - glyph - text) / 3;
      margin = spacing;
    } else {
      margin = (room - (glyph + text + spacing) + 1) / 2;
    }
  } else if (spacing == -1) {
    // The text goes midway in what the margin and glyph leave: room 100, margin 4, glyph 16 and
    // text 40 give a gap of 20.
    spacing = (room - (margin + glyph) - text) / 2;
  }
  // The margin counts from the glyph's side. GlyphRight in width 100 with margin 20, glyph 16,
  // spacing 4 and text 40 puts the glyph at 64 and the text at 20.
  switch (layout) {
    case ButtonLayout::GlyphLeft:
      g.glyph_x = margin;
      g.text_x = g.glyph_x + glyph_w + spacing;
      break;
    case ButtonLayout::GlyphRight:
      g.glyph_x = area_w - margin - glyph_w;
      g.text_x = g.glyph_x - spacing - text_w;
      break;
    case ButtonLayout::GlyphTop:
      g.glyph_y = margin;
      g.text_y = g.glyph_y + glyph_h + spacing;
      break;
    case ButtonLayout::GlyphBottom:
      g.glyph_y = area_h - margin - glyph_h;
      g.text_y = g.glyph_y - spacing - text_h;
      break;
  }
  return g;
}

// --- BitButton ---

BitButton::BitButton(std::string name) : Button(std::move(name)) {}

// Only OK touches Default and only Cancel touches Cancel. A later kind clears neither flag, and
// Custom leaves caption and result as they were.
void BitButton::SetKind(BitButtonKind kind) {
  kind_ = kind;
  switch (kind) {
    case BitButtonKind::OK:
      SetCaption("OK");
      SetModalResult(1);
      SetDefault(true);
      break;
    case BitButtonKind::Cancel:
      SetCaption(Utf8ToCp932("キャンセル"));
      SetModalResult(2);
      SetCancel(true);
      break;
    case BitButtonKind::Yes:
      SetCaption(Utf8ToCp932("はい(&Y)"));
      SetModalResult(6);
      break;
    case BitButtonKind::No:
      SetCaption(Utf8ToCp932("いいえ(&N)"));
      SetModalResult(7);
      break;
    case BitButtonKind::Custom:
      break;
  }
}

// The cell count is kept, so a strip with a different number of cells needs SetNumGlyphs too.
void BitButton::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  Invalidate();
}

void BitButton::SetNumGlyphs(int n) {
  // The lower bound of 1 matters because drawing divides the glyph's width by this count.
  n = std::clamp(n, 1, 4);
  if (n == num_glyphs_) return;
  num_glyphs_ = n;
  Invalidate();
}

void BitButton::SetLayout(ButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void BitButton::SetMargin(int margin) {
  if (margin < -1 || margin == margin_) return;
  margin_ = margin;
  Invalidate();
}

void BitButton::SetSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Invalidate();
}

// Needs a glyph that is not empty, as the key is read from its last row; DrawContent checks that
// first. Cells lie side by side, so a 32-pixel strip of two has cell 1 at x = 16.
void BitButton::DrawGlyph(Surface& s, int x, int y, Cell cell) {
  const int gw = glyph_.Width() / num_glyphs_;
  const int gh = glyph_.Height();
  const uint32_t key = glyph_.Row(gh - 1)[0];
  // The enum follows the strip's order, so a cell exists when its value is below the count. A
  // missing down cell falls back to the up one.
  if (cell < num_glyphs_) {
    s.Draw(glyph_, x, y, cell * gw, 0, gw, gh, true, key);
    return;
  }
  if (cell != kDisabled) {
    s.Draw(glyph_, x, y, 0, 0, gw, gh, true, key);
    return;
  }
  // No disabled cell: the up image's dark pixels, etched in highlight under shadow.
  for (int pass = 0; pass < 2; ++pass) {
    // The light pass goes first, one pixel down and right, so that the shadow pass covers it where
    // they overlap and only a light rim stays.
    const int d = pass == 0 ? 1 : 0;
    const uint32_t color = pass == 0 ? kButtonLightColor : kButtonShadowColor;
    for (int j = 0; j < gh; ++j) {
      const uint32_t* row = glyph_.Row(j);
      for (int i = 0; i < gw; ++i) {
        const uint32_t p = row[i];
        // The limit of 576 is a channel average of 192: 0x808080 sums to 384 and is etched,
        // 0xC0C0C0 sums to 576 and is skipped.
        const int luma = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
        if (p != key && luma < 3 * 192) s.Pixel(x + i + d, y + j + d, color);
      }
    }
  }
}

// An absent glyph or caption measures zero both ways, which makes LayOutGlyph drop the gap.
// Disabled wins over pressed when the cell is chosen.
void BitButton::DrawContent(Surface& s, int x, int y, int w, int h, bool pressed) {
  const bool has_glyph = !glyph_.Empty();
  const int gw = has_glyph ? glyph_.Width() / num_glyphs_ : 0;
  const int gh = has_glyph ? glyph_.Height() : 0;
  const int tw = Caption().empty() ? 0 : CaptionWidth(Caption(), Font());
  const int th = Caption().empty() ? 0 : TextHeight(Font());
  const GlyphLayout g = LayOutGlyph(w, h, gw, gh, tw, th, layout_, margin_, spacing_);
  const bool enabled = EnabledChain();
  if (has_glyph) DrawGlyph(s, x + g.glyph_x, y + g.glyph_y, !enabled ? kDisabled : pressed ? kDown : kUp);
  if (tw > 0) DrawCaption(s, x + g.text_x, y + g.text_y, Caption(), Font(), enabled);
}

void BitButton::Paint(Surface& s) {
  int x = 0, y = 0, w = Width(), h = Height();
  s.Fill(x, y, w, h, kButtonFaceColor);
  if (ShowsAsDefault()) {
    s.Frame(x, y, w, h, kWindowTextColor);
    ++x, ++y, w -= 2, h -= 2;
  }
  if (Pressed()) {
    s.Frame(x, y, w, h, kButtonShadowColor);
  } else {
    RaisedEdge(s, x, y, w, h);
  }
  const int shift = Pressed() ? 1 : 0;
  // Two pixels on each side are kept for the edge; a press moves the content without shrinking it.
  DrawContent(s, x + 2 + shift, y + 2 + shift, w - 4, h - 4, Pressed());
  if (Focused()) FocusFrame(s, x + 3, y + 3, w - 6, h - 6);
}

// --- CheckBox ---

CheckBox::CheckBox(std::string name) : Control(std::move(name)) {}

// The new state is stored before Click, so the handler reads it and may set the same value again
// without recursing.
void CheckBox::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  Invalidate();
  Click();
}

// Stands in for Control::MouseUp, whose Click would run without a toggle, so OnMouseUp has to be
// called here.
void CheckBox::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  // The toggle is the click: SetChecked runs the handler once.
  if (TakeLeftPress(button) && inside) SetChecked(!checked_);
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void CheckBox::Paint(Surface& s) {
  s.Fill(0, 0, Width(), Height(), Color());
  const int by = (Height() - 13) / 2;
  SunkenEdge(s, 0, by, 13, 13);
  s.Fill(2, by + 2, 9, 9, EnabledChain() ? kWindowColor : kButtonFaceColor);
  if (checked_) {
    // The tick: three pixels thick, down then up.
    for (int i = 0; i < 7; ++i) {
      // With by = 0 the middle row runs 5, 6, 7, 8, 7, 6, 5 over columns 3 to 9.
      const int yy = i < 3 ? by + 5 + i : by + 9 - (i - 2);
      for (int t = 0; t < 3; ++t) s.Pixel(3 + i, yy + t - 1, kWindowTextColor);
    }
  }
  DrawCaption(s, 17, (Height() - TextHeight(Font())) / 2, Caption(), Font(), EnabledChain());
  if (Focused()) FocusFrame(s, 16, (Height() - TextHeight(Font())) / 2 - 1, CaptionWidth(Caption(), Font()) + 2,
                            TextHeight(Font()) + 2);
}

// --- RadioGroup ---

RadioGroup::RadioGroup(std::string name) : Control(std::move(name)) {}

// A choice beyond the new end is dropped without a click; one still in range stays by index,
// whatever its new text.
void RadioGroup::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (item_index_ >= int(items_.size())) item_index_ = -1;
  Invalidate();
}

void RadioGroup::SetItemIndex(int index) {
  // Bad indexes become -1 before the comparison, so clearing an already empty choice runs no
  // handler.
  if (index < -1 || index >= int(items_.size())) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Invalidate();
  Click();
}

void RadioGroup::SetColumns(int columns) {
  columns = std::clamp(columns, 1, 16);
  if (columns == columns_) return;
  columns_ = columns;
  Invalidate();
}

// Items fill a column downwards before the next starts. Five items in two columns give per_column
// = 6 / 2 = 3, so item 4 is in column 1, row 1.
Rect RadioGroup::ItemRect(int i) const {
  const int n = int(items_.size());
  // With no items this returns before per_column, then 0, is used as a divisor.
  if (i < 0 || i >= n) return {};
  const int per_column = (n + columns_ - 1) / columns_;
  const int button_w = (Width() - 10) / columns_;
  const int room = Height() - TextHeight(Font()) - 5;
  const int button_h = room / per_column;
  // Half the pixels left over by the rows go above them: room 101 for 3 rows gives height 33 and 1
  // extra pixel on top.
  const int top = TextHeight(Font()) + 1 + (room % per_column) / 2;
  return {(i / per_column) * button_w + 8, (i % per_column) * button_h + top, button_w, button_h};
}

// The release point picks the item, not the press point. Releasing on the item already chosen runs
// no click handler.
void RadioGroup::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  if (TakeLeftPress(button) && inside) {
    for (int i = 0; i < int(items_.size()); ++i) {
      if (ItemRect(i).Contains(x, y)) {
        SetItemIndex(i);
        break;
      }
    }
  }
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void RadioGroup::Paint(Surface& s) {
  s.Fill(0, 0, Width(), Height(), Color());
  const int fy = TextHeight(Font()) / 2;
  // The etched group frame with the caption set into its top edge.
  s.Frame(0, fy, Width() - 1, Height() - fy - 1, kButtonShadowColor);
  s.Frame(1, fy + 1, Width() - 1, Height() - fy - 1, kButtonLightColor);
  s.Fill(1, fy + 1, Width() - 3, 1, kButtonLightColor);
  s.Fill(1, fy + 1, 1, Height() - fy - 3, kButtonLightColor);
  if (!Caption().empty()) {
    const int cw = CaptionWidth(Caption(), Font());
    // The background fill breaks the frame's top line behind the caption, one pixel wider on
    // either side.
    s.Fill(7, 0, cw + 2, TextHeight(Font()), Color());
    DrawCaption(s, 8, 0, Caption(), Font(), EnabledChain());
  }
  // A round mark: rows of the 12-pixel circle by their inset from each side.
  static constexpr int kInset[12] = {4, 2, 1, 1, 0, 0, 0, 0, 1, 1, 2, 4};
  for (int i = 0; i < int(items_.size()); ++i) {
    const Rect r = ItemRect(i);
    const int cy = r.top + (r.height - 12) / 2;
    for (int j = 0; j < 12; ++j) {
      const int in = kInset[j];
      // Row 0 has inset 4 and so is 4 pixels of outline. The window-colour fill leaves one outline
      // pixel at each end, and the first and last rows stay all outline.
      s.Fill(r.left + in, cy + j, 12 - 2 * in, 1, j < 6 ? kButtonShadowColor : kButtonLightColor);
      if (j > 0 && j < 11) s.Fill(r.left + in + 1, cy + j, 10 - 2 * in, 1, kWindowColor);
    }
    if (i == item_index_) s.Fill(r.left + 4, cy + 4, 4, 4, kWindowTextColor);
    DrawCaption(s, r.left + 16, r.top + (r.height - TextHeight(Font())) / 2, items_[size_t(i)], Font(), EnabledChain());
  }
}

}  // namespace plat::ctl
