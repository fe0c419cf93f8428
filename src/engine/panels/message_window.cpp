/*
 * Makes the backdrop of the message window once and repaints it from a cache. DrawMessageWindow
 * composes it in LayerSheet with LayerA as scratch, stores it in Panels.MessageWindowBackdrop and
 * sets Session.MessageWindowOpen; while that flag is 1 and the panel is visible, further calls
 * only paste the cache. OpenMessageWindow opens the panel itself and does not build the backdrop.
 */
#include "engine/panels/message_window.h"

#include "data/session_state.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kPureBlue = plat::ColorRef(0, 0, 255);
constexpr plat::ctl::Rect kDesignTextArea{8, 32, 584, 94};

plat::ctl::Control* MessagePanel() { return FormControl(fc::B4G); }
bool MessagePanelVisible() {
  const plat::ctl::Control* panel = MessagePanel();
  return panel && panel->Visible();
}

uint32_t Blue(int level) { return plat::ColorRef(0, 0, level); }

// Blue on the left, black on the right, with a slanted band between.
void DrawDarkeningLayer(plat::Bitmap& layer, int w, int h) {
  FillBox(layer, 0, 0, 300, h, kPureBlue);
  FillBox(layer, 300, 0, w, h, plat::kBlackColor);
  for (int i = 0; i <= 255; ++i) DrawLine(layer, 250 + i, 0, 150 + i, h, Blue(255 - i));
}

// A slanted blue glow fading out from the left edge.
void DrawGlowLayer(plat::Bitmap& layer, int w, int h) {
  FillBox(layer, 0, 0, w, h, plat::kBlackColor);
  for (int i = 0; i <= 255; ++i) DrawLine(layer, i, 0, i - 100, h, Blue(255 - i));
}

void DrawSunkenBevel(plat::Bitmap& b, int w, int h) {
  FrameBox(b, 0, 0, w - 1, h - 1, plat::kWhiteColor);
  FrameBox(b, 1, 1, w - 2, h - 2, plat::ColorRef(224, 224, 224));
  const uint32_t grey = plat::ColorRef(128, 128, 128);
  DrawLine(b, 0, 0, 0, h - 1, grey);
  DrawLine(b, 0, 0, w - 1, 0, grey);
  DrawLine(b, 1, 1, 1, h - 2, plat::kBlackColor);
  DrawLine(b, 1, 1, w - 2, 1, plat::kBlackColor);
}

void BuildBackdrop(const plat::ctl::Rect& area, bool panel_up) {
  const int w = area.width, h = area.height;
  plat::Bitmap& sheet = Gfx.LayerSheet;
  plat::Bitmap& layer = Gfx.LayerA;
  // Only the sheet is sized here; LayerA is drawn on at the size it already has.
  sheet.Resize(w, h);
  DrawDarkeningLayer(layer, w, h);
  const plat::Bitmap& screen = panel_up ? Gfx.PanelUnderlay : Gfx.BackBuffer;
  plat::Blit(sheet, 0, 0, w, h, screen, area.left, area.top, plat::SRCCOPY);
  // Darkening against pure blue drops red and green, so (200, 150, 90) becomes (0, 0, 90), and the
  // black side goes black. LayerA can be redrawn with the glow only after this blend has used it.
  BlendBitmapRect(sheet, 0, 0, w, h, layer, 0, 0, kBlendDarken);
  DrawGlowLayer(layer, w, h);
  BlendBitmapRect(sheet, 0, 0, w, h, layer, 0, 0, kBlendMaximum);
  DrawSunkenBevel(sheet, w, h);
}

}  // namespace

plat::ctl::Rect MessageTextArea() {
  const plat::ctl::Control* js = FormControl(fc::JS);
  return js ? js->Bounds() : kDesignTextArea;
}

void DrawMessageWindow() {
  const bool panel_up = MessagePanelVisible();
  // Both conditions are needed: with the panel down the backdrop is built anew, even if the flag
  // is still 1.
  if (Session.MessageWindowOpen == 1 && panel_up) {
    RedrawMessageWindow();
    return;
  }
  const plat::ctl::Rect area = MessageTextArea();
  BuildBackdrop(area, panel_up);
  const plat::Bitmap& sheet = Gfx.LayerSheet;
  // With the panel down nothing is painted; the cache is still filled, ready for
  // PasteMessageWindowBackdrop.
  if (panel_up) plat::Blit(Gfx.BackBuffer, area.left, area.top, area.width, area.height, sheet, 0, 0, plat::SRCCOPY);
  Panels.MessageWindowBackdrop = sheet;
  Session.MessageWindowOpen = 1;
}

void RedrawMessageWindow() { PasteMessageWindowBackdrop(); }

void PasteMessageWindowBackdrop() {
  const plat::ctl::Rect area = MessageTextArea();
  plat::Blit(Gfx.BackBuffer, area.left, area.top, area.width, area.height, Panels.MessageWindowBackdrop, 0, 0,
             plat::SRCCOPY);
}

void OpenMessageWindow() {
  plat::ctl::Control* panel = MessagePanel();
  if (panel && !panel->Visible()) {
    Panels.CurrentPanel = panel;
    OpenPanel(TPanelType::MessageWindow);
  }
  // This runs even when the panel was already up, so whatever stood in the top 31 rows is
  // replaced.
  plat::Blit(Gfx.BackBuffer, 0, 0, 580, 31, Gfx.PanelBackdrop, 0, 0, plat::SRCCOPY);
}
