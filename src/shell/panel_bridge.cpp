/*
 * Opens, shows and closes panels over the game picture, and runs the choice dialog as one of them.
 * The caller sets CurrentPanel; OpenPanel then saves the screen to PanelUnderlay, places the panel
 * and paints its picture, ShowOpened makes it visible, and ClosePanel copies the saved screen
 * back. There is one underlay, so it holds the screen from before the latest OpenPanel.
 */
#include "shell/panel_bridge.h"

#include <algorithm>
#include <array>

#include "data/control_state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "shell/form1.h"

PanelBridgeState PanelCalls;

void ResetPanelBridgeState() { PanelCalls = PanelBridgeState{}; }

namespace {

// A closed panel waits at this top position until the SetBounds in OpenPanel brings it back to the
// origin.
constexpr int kParkedTop = -9999;

// The panel's picture: the panel backdrop with a grey and a black shadow line
// along the right and bottom edges, into BackBuffer at the origin.
void PaintPanelPicture(const plat::ctl::Control& panel) {
  const int w = panel.Width();
  const int h = panel.Height();
  plat::Blit(Gfx.BackBuffer, 0, 0, w, h, Gfx.PanelBackdrop, 0, 0, plat::SRCCOPY);
  const uint32_t grey = plat::ColorRef(127, 127, 127);
  FillBox(Gfx.BackBuffer, 0, h - 2, w - 1, h - 2, grey);
  FillBox(Gfx.BackBuffer, 0, h - 1, w - 1, h - 1, plat::kBlackColor);
  // For a panel 200 by 100, grey lies on row 98 and column 198, black on row 99 and column 199.
  // This column stops at h - 2 so that it does not cut into the black bottom row.
  FillBox(Gfx.BackBuffer, w - 2, 0, w - 2, h - 2, grey);
  FillBox(Gfx.BackBuffer, w - 1, 0, w - 1, h - 1, plat::kBlackColor);
}

// Null means the type has no preset control, and ShowOpened then leaves the focus alone.
plat::ctl::Control* DefaultFocus(int type) {
  TForm1& f = *Form1;
  switch (type) {
    case 1: return &f.Command2;
    case 3: return &f.JA;
    case 4: return &f.BFD;
    case 8: return &f.QD1;
    case 14: return &f.B6D;
    case 20: return &f.BEP0;
    case 21: return &f.BFK;
    default: return nullptr;
  }
}

void ShowOpened(int type) {
  plat::ctl::Control* panel = PanelCalls.CurrentPanel;
  // Handlers that run inside PumpMessages see PanelOpening as 1; the guard restores the old value
  // on the early return too.
  plat::RestoreOnExit<int> opening(PanelCalls.PanelOpening, 1);
  panel->Show();
  PresentBackBuffer();
  PumpMessages();
  if (Timing.QuitRequested == 1) return;
  if (plat::ctl::Control* focus = DefaultFocus(type)) focus->SetFocus();
}

}  // namespace

void OpenPanel(int type) {
  plat::ctl::Control* panel = PanelCalls.CurrentPanel;
  if (!panel || !Form1) return;
  BringGameToFront();
  // The save must come before PaintPanelPicture, which draws over the same corner of BackBuffer.
  plat::Blit(Gfx.PanelUnderlay, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  PanelCalls.PanelType = type;
  if (type != 3) PanelCalls.LastPanel = panel;
  panel->SetBounds(Gfx.ScreenOriginX, Gfx.ScreenOriginY, panel->Width(), panel->Height());
  PaintPanelPicture(*panel);
  if (type == 1 || type == 3 || type == 4 || type == 8 || type == 11) {
    ShowOpened(type);
    if (type != 11) WaitInputReleased();
  }
}

void ShowPanel(int type) {
  if (!PanelCalls.CurrentPanel) return;
  ShowOpened(type);
  WaitInputReleased();
}

void ClosePanel(plat::ctl::Control& panel) {
  // A second close must stop here, or an outdated underlay would be copied over the current
  // picture.
  if (!panel.Visible()) return;
  panel.Hide();
  panel.SetTop(kParkedTop);
  const int w = std::min(panel.Width(), kScreenWidth);
  const int h = std::min(panel.Height(), kScreenHeight);
  plat::Blit(Gfx.BackBuffer, 0, 0, w, h, Gfx.PanelUnderlay, 0, 0, plat::SRCCOPY);
  PresentControlArea(0, 0, w, h);
  PumpMessages();
}

int AskChoice(const std::string& title, const std::string& o0, const std::string& o1, const std::string& o2,
              const std::string& o3, const std::string& o4, const std::string& o5) {
  if (Timing.QuitRequested == 1 || !Form1) return 99;
  TForm1& f = *Form1;
  const std::array<const std::string*, 6> options{&o0, &o1, &o2, &o3, &o4, &o5};
  f.BEN.SetCaption(title);
  size_t longest = 0;
  int count = 0;
  for (size_t i = 0; i < options.size(); ++i) {
    TZtTransBtn& button = *f.ChoiceButtons[i];
    button.SetCaption(*options[i]);
    button.SetVisible(!options[i]->empty());
    if (options[i]->empty()) continue;
    ++count;
    longest = std::max(longest, options[i]->size());
  }
  // Eight pixels per byte of text: a 30-byte title over options of up to 16 bytes gives max(30,
  // 20) * 8 + 4 = 244.
  const int width = int(std::max(title.size(), longest + 4)) * 8 + 4;
  const int lift = title.empty() ? 20 : 0;
  f.BEM.SetBounds(f.BEM.Left(), f.BEM.Top(), width, count * 32 + 30 - lift);
  f.BEN.SetWidth(width - 18);
  f.BEN.SetVisible(!title.empty());
  for (size_t i = 0; i < 6; ++i) {
    TZtTransBtn& button = *f.ChoiceButtons[i];
    // Places go by index, not by shown count, so options should be filled from the front. The
    // second button sits at 60, or at 40 without a title.
    button.SetBounds(7, 28 + int(i) * 32 - lift, width - 18, 25);
  }
  PanelCalls.CurrentPanel = &f.BEM;
  // -1 marks "no answer yet"; the click handler replaces it with the button's tag, which ends the
  // loop below.
  f.BEN.SetTag(-1);
  OpenPanel(20);
  ShowPanel(20);
  plat::RestoreOnExit<int> mode(::Control.InputMode, 3);
  while (f.BEN.Tag() == -1) {
    WaitOneMessage();
    if (Timing.QuitRequested == 1) return 99;
  }
  return f.BEN.Tag();
}

void InstallChoiceHandlers() {
  if (!Form1) return;
  for (TZtTransBtn* button : Form1->ChoiceButtons) {
    button->OnClick = [](plat::ctl::Control& sender) {
      Form1->BEN.SetTag(sender.Tag());
      ClosePanel(Form1->BEM);
    };
  }
}
