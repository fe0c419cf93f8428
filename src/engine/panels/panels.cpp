/*
 * Puts a panel on screen in two stages and takes it off again, with Panels.CurrentPanel, set
 * beforehand by the caller, as the panel worked on. OpenPanel keeps the screen in PanelUnderlay
 * and paints the panel picture into BackBuffer; the type's row then decides whether the panel is
 * shown there and then or left hidden for a later ShowPanel. Both ways of showing share
 * PaintAndShow, then set the roles and wait for the input to be released. ClosePanel copies the
 * underlay back, so it relies on the copy OpenPanel made.
 */
#include "engine/panels/panels.h"

#include "data/session_state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/button_face.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

using plat::ctl::Control;

constexpr int kParkedTop = -9999;

// The panel backdrop at the panel's size with a shadow on the right and
// bottom edges: grey inside, black outside.
plat::Bitmap PanelPicture(int w, int h) {
  plat::Bitmap picture(w, h);
  picture.canvas = Gfx.PanelBackdrop.canvas;
  plat::Blit(picture, 0, 0, w, h, Gfx.PanelBackdrop, 0, 0, plat::SRCCOPY);
  const uint32_t grey = plat::ColorRef(127, 127, 127);
  FillBox(picture, 0, h - 2, w - 1, h - 2, grey);
  FillBox(picture, 0, h - 1, w - 1, h - 1, plat::kBlackColor);
  FrameBox(picture, w - 2, 0, w, h - 2, grey);
  FrameBox(picture, w - 1, 0, w, h - 1, plat::kBlackColor);
  return picture;
}

// A transparent panel shows the form's picture: showing it repaints the form.
void ShowPanelControl(Control& panel) {
  panel.Show();
  if (plat::ctl::Form* form = GameForm()) form->InvalidateForm();
}

bool RepaintsForm(TPanelType type) {
  const PanelTypeRow* row = PanelTypeRowOf(type);
  return row && row->repaints_form;
}

// Runs once the panel is shown. A role that resolves to no control is skipped, and the focus is
// given last.
void SetRoles(TPanelType type) {
  const PanelRoles roles = RolesOfType(type);
  if (auto* b = FormControl<plat::ctl::Button>(roles.default_button)) b->SetDefault(true);
  if (auto* b = FormControl<plat::ctl::Button>(roles.cancel_button)) b->SetCancel(true);
  if (Control* c = FormControl(roles.focus)) c->SetFocus();
}

void InvalidateForm() {
  if (plat::ctl::Form* form = GameForm()) form->InvalidateForm();
}

// Faces painted while the buttons are hidden, the panel shown, then the
// buttons shown again over their faces. False when the game closed meanwhile.
bool PaintAndShow(Control& panel) {
  // The mode has to be set before each DrawButtonCaptions call, which takes no argument. Messages
  // are pumped between the two passes so that the panel's repaint is handled before the buttons
  // return; the game can quit during that pump, hence the result.
  panel.SetTag(1);
  Panels.CaptionDrawMode = 4;
  DrawButtonCaptions();
  ShowPanelControl(panel);
  PumpMessages();
  Panels.CaptionDrawMode = 5;
  DrawButtonCaptions();
  return !Quitting();
}

void ShowAtOnce(TPanelType type, Control& panel) {
  Panels.PanelOpening = 1;
  // Covers the early return when the game closes. The normal path clears the flag by hand further
  // down, because this guard would only run after WaitInputReleased.
  plat::OnScopeExit let_go([] { Panels.PanelOpening = 0; });
  if (!PaintAndShow(panel)) return;
  Panels.CaptionDrawMode = 0;
  SetRoles(type);
  if (RepaintsForm(type)) InvalidateForm();
  Panels.PanelOpening = 0;
  WaitInputReleased();
}

// The target is given in game-area coordinates and shifted to the form's; the source is not
// shifted. With the origin at (80, 60), a target of (10, 20) lands at (90, 80).
void CopyToForm(int x, int y, int w, int h, const plat::Bitmap& source, int sx, int sy) {
  plat::Blit(Gfx.FormFrame, x + Gfx.ScreenOriginX, y + Gfx.ScreenOriginY, w, h, source, sx, sy, plat::SRCCOPY);
}

// One pair of coordinates serves source and target because the panel sits at the game area's
// origin. BackBuffer is repainted too, or a later copy from it would bring the control back.
void RepaintFromBackdrop(const Control& c) {
  CopyToForm(c.Left(), c.Top(), c.Width(), c.Height(), Gfx.PanelBackdrop, c.Left(), c.Top());
  plat::Blit(Gfx.BackBuffer, c.Left(), c.Top(), c.Width(), c.Height(), Gfx.PanelBackdrop, c.Left(), c.Top(),
             plat::SRCCOPY);
  PresentFormFrame();
}

}  // namespace

bool CurrentPanelVisible() { return Panels.CurrentPanel && Panels.CurrentPanel->Visible(); }

void OpenPanel(TPanelType type) {
  Control* panel = Panels.CurrentPanel;
  if (!panel) return;
  const PanelTypeRow* row = PanelTypeRowOf(type);
  BringGameToFront();
  // Must come before the picture is painted into BackBuffer, or ClosePanel would restore the panel
  // instead of the screen behind it.
  plat::Blit(Gfx.PanelUnderlay, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  Panels.PanelType = type;
  if (!row || !row->keeps_last_panel) Panels.LastPanel = panel;
  // Also brings back a panel that ClosePanel parked at kParkedTop.
  panel->SetBounds(Gfx.ScreenOriginX, Gfx.ScreenOriginY, panel->Width(), panel->Height());
  const plat::Bitmap picture = PanelPicture(panel->Width(), panel->Height());
  plat::Blit(Gfx.BackBuffer, 0, 0, picture.Width(), picture.Height(), picture, 0, 0, plat::SRCCOPY);
  // A type without a row is treated as filled by its caller: it stays hidden until ShowPanel.
  const PanelOpening opening = row ? row->opening : PanelOpening::ByCaller;
  // This way ends here: no captions, roles or wait for the input, and the work bitmap's font is
  // left alone.
  if (opening == PanelOpening::FromBackdrop) {
    PasteMessageWindowBackdrop();
    ShowPanelControl(*panel);
    return;
  }
  Gfx.WorkBitmap.canvas.FontHeight = 13;
  Gfx.WorkBitmap.canvas.FontStyle &= ~plat::kFontBold;
  if (opening == PanelOpening::ByCaller) return;
  ShowAtOnce(type, *panel);
}

void ShowPanel(TPanelType type) {
  Control* panel = Panels.CurrentPanel;
  if (!panel) return;
  Panels.PanelOpening = 1;
  plat::OnScopeExit let_go([] { Panels.PanelOpening = 0; });
  Panels.CaptionDrawMode = 0;
  if (!PaintAndShow(*panel)) return;
  SetRoles(type);
  if (RepaintsForm(type)) InvalidateForm();
  // Cleared before the wait, so the panel no longer counts as opening while the input is being
  // released.
  Panels.PanelOpening = 0;
  WaitInputReleased();
}

void ClosePanel(Control& panel) {
  // Without this test a second close would copy an old underlay over whatever has been drawn
  // since.
  if (!panel.Visible()) return;
  // Has to run while the panel is still visible, as it copies controls that Hide would take away.
  CaptureMaximizedControls(panel);
  panel.Hide();
  panel.SetTop(kParkedTop);
  const int w = panel.Width(), h = panel.Height();
  plat::Blit(Gfx.BackBuffer, 0, 0, w, h, Gfx.PanelUnderlay, 0, 0, plat::SRCCOPY);
  CopyToForm(0, 0, w, h, Gfx.PanelUnderlay, 0, 0);
  PumpMessages();
}

void EraseControl(Control& control) {
  control.Hide();
  RepaintFromBackdrop(control);
}

void EraseControlIfWindow(Control& control) {
  control.Hide();
  if (CurrentPanelVisible()) RepaintFromBackdrop(control);
}

void RepaintButtonBackground(Control& button) {
  if (!button.Visible()) return;
  PresentControlArea(button.Left(), button.Top(), button.Width(), button.Height());
  button.Invalidate();
}
