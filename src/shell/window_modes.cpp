// The window's own machinery: the system commands, the borderless maximised
// mode, the repaint instead of the system's erase, the full-screen frame and
// the capture of windowed controls.
#include "shell/window_modes.h"

#include <algorithm>

#include "data/session_state.h"
#include "engine/display/display_component.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "platform/system_facts.h"
#include "shell/main_form.h"
#include "shell/main_form_display_host.h"
#include "platform/controls/font.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

namespace {

void CaptureControl(const plat::ctl::Control& c, int margin) {
  const plat::Bitmap& screen = Form1->Composite();
  const int left = c.Left() - margin;
  const int top = c.Top() - margin;
  plat::Blit(Gfx.BackBuffer, left, top, c.Width() + 2 * margin, c.Height() + 2 * margin, screen,
             left + Gfx.ScreenOriginX, top + Gfx.ScreenOriginY, plat::SRCCOPY);
}

// What the window shows in the maximised mode: the game picture and the
// message bar on a button-face ground with the window buttons beside them.
void PaintMaximizedScreen() {
  plat::Blit(Gfx.FormFrame, 0, 0, Gfx.MaximizedScreen.Width(), Gfx.MaximizedScreen.Height(), Gfx.MaximizedScreen,
             0, 0, plat::SRCCOPY);
  PresentFormFrame();
}

void EnterMaximizedMode(TForm1& form) {
  plat::RestoreOnExit<int> busy(Shell.MaximizeBusy, 1);
  plat::ctl::Control* focused = form.ActiveControl();
  CaptureWindowedControls();
  form.HideForm();
  const plat::ScreenSize screen = plat::Facts().Screen();
  Gfx.MaximizedScreen.Resize(screen.width, screen.height);
  plat::FillPixels(Gfx.MaximizedScreen, 0, 0, screen.width, screen.height, plat::PixelFromColor(plat::ctl::kButtonFaceColor));
  if (LoadPicture("WINBTN")) {
    plat::Blit(Gfx.MaximizedScreen, 600, 0, 16, 42, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  }
  Shell.MaximizedWindow = 1;
  Shell.Borderless = true;
  Gfx.FormFrame.Resize(screen.width, screen.height);
  form.SetBounds(0, 0, screen.width, screen.height);
  form.ShowForm();
  BringGameToFront();
  PaintMaximizedScreen();
  if (focused) form.FocusControl(focused);
  PaintMaximizedScreen();
}

}  // namespace

void CaptureWindowedControls() {
  if (!Form1 || Session.QuitRequested == 1 || Panels.PanelType == TPanelType::None || Texts.QuitDialogState == 1 ||
      Shell.ScreenSwitching == 1) {
    return;
  }
  if (!Panels.LastPanel || !Panels.LastPanel->Visible()) return;
  TForm1& f = *Form1;
  switch (Panels.PanelType) {
    case TPanelType::SlotList: CaptureControl(f.A8W, 0); break;
    case TPanelType::System: CaptureControl(f.A1B, 1); break;
    case TPanelType::MagicList: CaptureControl(f.P2, 0); break;
    case TPanelType::ItemPick:
    case TPanelType::ItemView: CaptureControl(f.B8T, 0); break;
    case TPanelType::PageViewer:
      if (auto* page = f.Find<plat::ctl::Control>("BFP"); page && page->Visible()) CaptureControl(*page, 0);
      break;
    default: break;
  }
}

void LeaveMaximizedMode(TForm1& form) {
  plat::ctl::Control* focused = form.ActiveControl();
  CaptureWindowedControls();
  form.HideForm();
  Shell.MaximizedWindow = 0;
  Shell.Borderless = false;
  EnterWindowMode();
  form.ShowForm();
  BringGameToFront();
  if (focused) form.FocusControl(focused);
}

void MinimizeApplication() { Shell.Minimized = true; }

int TForm1::WMSysCommand(int command) {
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
      CaptureWindowedControls();
      MinimizeApplication();
      return 0;
    case SC_MAXIMIZE:
      if (Texts.QuitDialogState == 1 || Shell.MaximizeBusy == 1) return 0;
      EnterMaximizedMode(*this);
      return 0;
    case SC_DEFAULT:
      return 0;
    default:
      return -1;  // the window's default handling
  }
}

int TForm1::WMEraseBkgnd() {
  if (Gfx.FullScreen == 1 || Shell.EraseBusy == 1) return 1;
  plat::RestoreOnExit<int> busy(Shell.EraseBusy, 1);
  if (Panels.PanelOpening == 1) return 1;
  const int ox = Gfx.ScreenOriginX;
  const int oy = Gfx.ScreenOriginY;
  if (Shell.MaximizedWindow == 1) {
    CaptureWindowedControls();
    // The back buffer has 600 columns; the copy takes no more than there are.
    plat::Blit(Gfx.MaximizedScreen, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
    plat::Blit(Gfx.MaximizedScreen, ox, oy + kScreenHeight, Gfx.MessageLineImage.Width(),
               Gfx.MessageLineImage.Height(), Gfx.MessageLineImage, 0, 0, plat::SRCCOPY);
    PaintMaximizedScreen();
    return 1;
  }
  PumpMessages();
  CaptureWindowedControls();
  PresentBackBuffer();
  plat::Blit(Gfx.FormFrame, ox, oy + kScreenHeight, Gfx.MessageLineImage.Width(), Gfx.MessageLineImage.Height(),
             Gfx.MessageLineImage, 0, 0, plat::SRCCOPY);
  PresentFormFrame();
  return 1;
}

void TForm1::DDDD1Restore() {
  if (Gfx.FullScreen != 1) return;
  const int ox = Gfx.ScreenOriginX;
  const int oy = Gfx.ScreenOriginY;
  plat::Bitmap& f = Gfx.FormFrame;
  // Rectangles with their right and bottom edges outside, as the system fills them.
  plat::FillPixels(f, 0, 0, 640, oy, 0);
  plat::FillPixels(f, 0, oy + 440, 640, 480 - (oy + 440), 0);
  plat::FillPixels(f, 0, 0, ox, oy + 440, 0);
  plat::FillPixels(f, ox + 600, 0, 640 - (ox + 600), oy + 440, 0);
  if (LoadPicture("WINBTND")) plat::Blit(f, 600 + ox, A9.Top(), 16, 27, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  // The bar is a control of its own and paints itself over the frame.
  RepaintMessageBar();
}

void TForm1::ApplicationDeactivate() {
  if (!Shell.Minimized) CaptureWindowedControls();
}

void TForm1::OnWindowMessage(const plat::Event& e) {
  switch (e.type) {
    case plat::EventType::Maximize: {
      // Through the display component's window procedure first: in full
      // screen it keeps the form as it is.
      TDDDDMessage m;
      m.kind = TDDDDMessage::Kind::Maximize;
      if (display_host_ && display_host_->WindowProc) display_host_->WindowProc(m);
      if (m.maximize) WMSysCommand(SC_MAXIMIZE);
      break;
    }
    case plat::EventType::Minimize:
      WMSysCommand(SC_MINIMIZE);
      break;
    case plat::EventType::Restore:
      Shell.Minimized = false;
      break;
    case plat::EventType::WindowMoved:
      // Where the player leaves the window is where the next start opens it.
      Shell.FormLeft = e.x;
      Shell.FormTop = e.y;
      break;
    case plat::EventType::FocusLost:
      ApplicationDeactivate();
      break;
    default:
      break;
  }
}
