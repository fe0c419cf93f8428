#include "shell/form1.h"

#include "data/text.h"
#include "engine/graphics/graphics_state.h"

plat::ctl::Font FontOf(FormFont font) {
  plat::ctl::Font f;
  switch (font) {
    case FormFont::Default:
      break;
    case FormFont::Gothic12:
      f.Name = "ＭＳ ゴシック"_sj;
      f.Height = -12;
      break;
    case FormFont::Gothic13Bold:
      f.Name = "ＭＳ ゴシック"_sj;
      f.Height = -13;
      f.Bold = true;
      break;
  }
  return f;
}

TForm1::TForm1() : Form("Form1") {
  SetBounds(0, 0, plat::kClientWidth, plat::kClientHeight);
  SetCaption("翠の旅団記３"_sj);
  // What the game draws onto the form is the graphics layer's form frame.
  UseCanvas(&Gfx.FormFrame);
  size_t row = 0;
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) Place(name, parent, kFormControlRows[row++]);
#define K3_TIMER(name, interval, enabled)
#include "shell/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
  row = 0;
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font)
#define K3_TIMER(name, interval, enabled) \
  name.SetInterval(interval);             \
  name.SetEnabled(enabled);               \
  Register(name);
#include "shell/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
  SetDesignStates();
}

void TForm1::Place(plat::ctl::Control& control, plat::ctl::Control& parent, const FormControlRow& row) {
  control.SetParent(&parent);
  control.SetBounds(row.left, row.top, row.width, row.height);
  control.SetCaption(ToGameText(row.caption));
  control.SetTag(row.tag);
  if (row.font != FormFont::Default) control.SetFont(FontOf(row.font));
  Register(control);
}

// What the form's description sets beyond the table's columns.
void TForm1::SetDesignStates() {
  using namespace plat::ctl;
  // The quit question and the continue cursor wait hidden; the marker shapes
  // only hold rectangles for the boxes drawn over them.
  Panel1.Hide();
  Panel1.SetBevelInner(Bevel::Lowered);
  B5H.Hide();
  B5H.SetTransparent(true);
  for (Shape* marker : {&JS, &BAA0, &BAA1, &BAA2}) marker->Hide();
  BDL.SetPen({Rgb(0, 255, 255), 1, PenStyle::Solid});
  BDL.SetBrush({0, BrushStyle::Clear});
  B4GtoMouse.SetPen({0, 1, PenStyle::Clear});
  B4GtoMouse.SetBrush({0, BrushStyle::Clear});
  // The lists: 13-pixel rows, the save list in one column, the others in two.
  for (ListBox* list : {&A8W, &P2, &B8T}) list->SetItemHeight(13);
  P2.SetColumns(2);
  B8T.SetColumns(2);
  // The walk-wait bar: 0..160 ms in steps of 10, off until manual walk waits are chosen.
  A1B.SetKind(ScrollBarKind::Horizontal);
  A1B.SetParams(0, 0, 160);
  A1B.SetLargeChange(10);
  A1B.SetEnabled(false);
}
