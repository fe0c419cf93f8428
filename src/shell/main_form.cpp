// The main form, TForm1.
#include "shell/main_form.h"

#include "data/text.h"
#include "engine/display/display_component.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_poll.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/input_state.h"
#include "shell/main_form_display_host.h"
#include "shell/menus/help_viewer.h"
#include "shell/shell_state.h"

TForm1* Form1 = nullptr;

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
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
  row = 0;
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font)
#define K3_TIMER(name, interval, enabled) \
  name.SetInterval(interval);             \
  name.SetEnabled(enabled);               \
  Register(name);
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
  SetDesignStates();
  WireEvents();
}

TForm1::~TForm1() {
  if (idle_installed_) plat::App().on_idle = nullptr;
  ReleaseDisplayComponent();
  if (Form1 == this) Form1 = nullptr;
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
  for (Shape* marker : {&JS, &BAA0, &BAA1, &BAA2, &BDY, &BDZ, &BEA, &BFB, &BEB, &BBD, &BAC, &BFU, &BDH}) marker->Hide();
  BDL.SetPen({Rgb(0, 255, 255), 1, PenStyle::Solid});
  BDL.SetBrush({0, BrushStyle::Clear});
  B4GtoMouse.SetPen({0, 1, PenStyle::Clear});
  B4GtoMouse.SetBrush({0, BrushStyle::Clear});
  // The lists: 13-pixel rows, the save list in one column, the others in two;
  // the magic list's fourteen spells stand seven a column, as its keys step.
  for (ListBox* list : {&A8W, &P2, &B8T}) list->SetItemHeight(13);
  P2.SetColumns(2);
  P2.SetRowLimit(7);
  B8T.SetColumns(2);
  // The walk-wait bar: 0..160 ms in steps of 10, off until manual walk waits are chosen.
  A1B.SetKind(ScrollBarKind::Horizontal);
  A1B.SetParams(0, 0, 160);
  A1B.SetLargeChange(10);
  A1B.SetEnabled(false);
}

// The form's and its controls' events to the handlers of this shell.
void TForm1::WireEvents() {
  using plat::ctl::Control;
  OnClose = [this](plat::ctl::Form&, plat::ctl::CloseAction& action) { FormClose(action); };
  OnMouseDown = [this](Control& c, plat::MouseButton b, uint32_t s, int x, int y) {
    if (&c == this) FormMouseDown(b, s, x, y);
  };
  OnMouseUp = [this](Control& c, plat::MouseButton b, uint32_t s, int x, int y) {
    if (&c == this) FormMouseUp(b, s, x, y);
  };
  OnMouseMove = [this](Control& c, uint32_t s, int x, int y) {
    if (&c == this) FormMouseMove(s, x, y);
  };
  OnKeyDown = [this](int vk, uint32_t s) {
    CMChildKey(vk);
    FormKeyDown(vk, s);
  };
  OnKeyUp = [this](int vk, uint32_t s) { FormKeyUp(vk, s); };
  OnWindowEvent = [this](const plat::Event& e) { OnWindowMessage(e); };
  OnPaint = [this] {
    // The system's erase comes first; the display component's paint hook then paints.
    WMEraseBkgnd();
    if (display_host_) {
      display_host_->OnPaint();
    } else {
      FormPaint();
    }
  };
  A2M.OnTimer = [this](plat::ctl::Timer&) { A2MTimer(); };
  B4GtoMouse.OnMouseDown = [this](Control&, plat::MouseButton, uint32_t, int, int) { B4GtoMouseMouseDown(); };
  B5H.OnMouseDown = [this](Control&, plat::MouseButton, uint32_t, int, int) { B5HMouseDown(); };
  Command2.OnClick = [this](Control&) { Command2Click(); };
  Command3.OnClick = [this](Control&) { Command3Click(); };
  B5Z.OnClick = [this](Control&) { B5ZClick(); };
  B6D.OnClick = [this](Control&) { B6DClick(); };
  BtnScreenChange.OnClick = [this](Control&) { BtnScreenChangeClick(); };
  Button1.OnClick = [this](Control&) { Button1Click(); };
  Button2.OnClick = [this](Control&) { Button2Click(); };
  BER.OnClick = [this](Control&) { BERClick(); };
  BAH.OnClick = [this](Control&) { BAHClick(); };
  WireNavigationEvents();
  WireMenuEvents();
  WireHelpViewer(*this);
  WireItemPanelEvents();
  WirePartyScreenEvents();
}

void TForm1::CreateDisplayComponent() {
  if (display_) return;
  display_host_ = std::make_unique<Form1DisplayHost>(*this);
  display_ = std::make_unique<TDDDD>(*display_host_);
  DDDD1 = display_.get();
  // The game's design settings of the component.
  DDDD1->SetDisplayMode(TDDDDDispMode::dmWinVariable);
  DDDD1->BackColor = 0;
  DDDD1->AutoDisplayModeInitialize = false;
  DDDD1->DisableScreenSaver = true;
  DDDD1->VsyncAtWindowed = true;
  DDDD1->OnRestore = [this] { DDDD1Restore(); };
  DDDD1->Loaded();
}

void TForm1::ReleaseDisplayComponent() {
  DDDD1 = nullptr;
  display_.reset();
  display_host_.reset();
}

void TForm1::Create() {
  if (display_host_) {
    display_host_->OnCreate();
  } else {
    FormCreate();
  }
}

// The window has no way to vanish from the desktop here; being hidden only
// tells the handlers that read it (the window settings) that it is away.
void TForm1::ShowForm() {
  Shell.FormShown = true;
  InvalidateForm();
}

void TForm1::HideForm() { Shell.FormShown = false; }

void TForm1::MoveForm(int left, int top) {
  Shell.FormLeft = left;
  Shell.FormTop = top;
  if (plat::HasBackend()) plat::CurrentBackend().SetWindowPosition(left, top);
}
