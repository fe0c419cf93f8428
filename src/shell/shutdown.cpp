// Every way out: the quit question, the termination routine and the form's destruction.
#include "shell/shutdown.h"

#include <cstdio>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "engine/input/input_poll.h"
#include "engine/sound/music.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "platform/runtime_error.h"
#include "scenario/record_store.h"
#include "shell/main_form.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/screen_mode.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

constexpr int kQuitAsked = 1;
constexpr int kQuitYes = 9;
constexpr int kPanelShift = 1000;

// What the question hid, put back after a "no".
struct CoveredScreen {
  plat::Bitmap picture;
  plat::ctl::Control* focused = nullptr;
  plat::ctl::Control* panel = nullptr;
  bool decide_button_hidden = false;
};

// A step of the termination that fails must not keep the game from ending.
template <typename F>
void TerminationStep(const char* what, F&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "closing: %s failed: %s\n", what, error.what());
  }
}

void CoverScreen(TForm1& form, CoveredScreen& covered) {
  covered.focused = form.ActiveControl();
  form.B5H.SetTop(form.B5H.Top() - kPanelShift);
  form.FocusControl(nullptr);
  PumpMessages();
  // The game area as the player sees it, windowed controls included.
  covered.picture.Resize(kScreenWidth, kScreenHeight);
  const plat::Bitmap& screen = form.Composite();
  plat::Blit(covered.picture, 0, 0, kScreenWidth, kScreenHeight, screen, Gfx.ScreenOriginX, Gfx.ScreenOriginY,
             plat::SRCCOPY);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, covered.picture, 0, 0, plat::SRCCOPY);
  covered.panel = Panels.CurrentPanel;
  if (covered.panel) covered.panel->SetLeft(covered.panel->Left() - kPanelShift);
  if (form.BAH.Visible()) {
    form.BAH.Hide();
    covered.decide_button_hidden = true;
  }
}

void ShowQuitPanel(TForm1& form) {
  const int w = form.Panel1.Width();
  const int h = form.Panel1.Height();
  // Centred on the client area (in the window that is where centring on the
  // outer size, less the frame's share, puts it).
  const plat::ctl::Rect client = form.ClientRect();
  form.Panel1.SetBounds(client.width / 2 - w / 2, client.height / 2 - h / 2, w, h);
  form.Panel1.Show();
  PumpMessages();
  WaitConfirmReleased();
  Texts.QuitDialogState = kQuitAsked;
  form.Button1.SetFocus();
}

void UncoverScreen(TForm1& form, const CoveredScreen& covered) {
  form.Panel1.Hide();
  form.Panel1.SetTop(-9999);
  if (covered.decide_button_hidden) form.BAH.Show();
  PresentBackBuffer();
  if (covered.panel) {
    covered.panel->SetLeft(covered.panel->Left() + kPanelShift);
    Panels.CurrentPanel = covered.panel;
  }
  form.B5H.SetTop(form.B5H.Top() + kPanelShift);
  if (covered.focused) form.FocusControl(covered.focused);
}

}  // namespace

void DimCheckerboard(plat::Bitmap& picture) {
  // A 10x10 tile, white where x + y is even: ANDing it tile by tile turns
  // every pixel with odd x + y black and keeps the others.
  plat::Bitmap pattern;
  pattern.Resize(10, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) pattern.Row(y)[x] = (x + y) % 2 == 0 ? 0xFFFFFF : 0;
  }
  for (int ty = 0; ty < 45; ++ty) {
    for (int tx = 0; tx < 61; ++tx) plat::Blit(picture, tx * 10, ty * 10, 10, 10, pattern, 0, 0, plat::SRCAND);
  }
}

void TForm1::FormClose(plat::ctl::CloseAction& action) {
  if (Texts.QuitDialogState == kQuitAsked || Panel1.Visible()) {
    action = plat::ctl::CloseAction::None;
    return;
  }
  CoveredScreen covered;
  CoverScreen(*this, covered);
  DimCheckerboard(Gfx.BackBuffer);
  PresentBackBuffer();
  ShowQuitPanel(*this);
  while (Texts.QuitDialogState == kQuitAsked) {
    if (Session.QuitRequested == 1) return;
    WaitOneMessage();
  }
  if (Session.QuitRequested == 1) return;
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, covered.picture, 0, 0, plat::SRCCOPY);
  if (Texts.QuitDialogState == kQuitYes) {
    TerminateGame();
    return;
  }
  UncoverScreen(*this, covered);
  action = plat::ctl::CloseAction::None;
}

void TForm1::Button1Click() { Texts.QuitDialogState = kQuitYes; }
void TForm1::Button2Click() { Texts.QuitDialogState = 0; }

void TForm1::BERClick() {
  ClosePanel(B3V);
  Close();
  Session.MenuResult = 3;
  Session.RightClickCancel = 1;
}

void TerminateGameNow() {
  TerminationStep("stopping the music", [] { PlayMusic(0); });
  Shell.Minimized = false;
  TerminationStep("saving the window settings", [] { SaveWindowSettings(); });
  Session.QuitRequested = 1;
  if (Gfx.FullScreen == 0) {
    if (Form1) Form1->MoveForm(-9999, -9999);
  } else {
    TerminationStep("leaving full screen", [] { SetScreenMode(false); });
  }
  plat::App().Terminate();
}

void TForm1::FormDestroy() {
  ResetGraphicsState();
  CloseDataFile();
}
