#include "engine/panels/slot_panel.h"

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"

namespace {

constexpr int kBack = 999;
constexpr int kClosing = 0;

void FillList(plat::ctl::ListBox& list, const SaveSlotList& slots) {
  list.Clear();
  for (const std::string& line : slots.Lines) list.Add(line);
  PumpMessages();
  list.SetItemIndex(slots.Selected);
}

// The save point waits only when nothing was chosen while the panel opened;
// the load always waits for a fresh choice.
void WaitForChoice(SlotPanelUse use) {
  if (use == SlotPanelUse::Load) {
    WaitMenuResult();
  } else if (Session.MenuResult == 0) {
    WaitMenuResult();
  }
}

// What the window shows of the game area, panel and list included.
void TakeGameAreaFromWindow(plat::ctl::Form& form) {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, form.Composite(), Gfx.ScreenOriginX,
             Gfx.ScreenOriginY, plat::SRCCOPY);
}

}  // namespace

int RunSlotPanel(SlotPanelUse use, const SaveSlotList& slots) {
  plat::ctl::Form* form = GameForm();
  plat::ctl::Control* panel = FormControl(fc::B3U);
  plat::ctl::ListBox* list = FormControl(fc::A8W);
  if (!form || !panel || !list) return kBack;
  Panels.CurrentPanel = panel;
  OpenPanel(TPanelType::SlotList);
  FillList(*list, slots);
  if (use == SlotPanelUse::Save) Session.MenuResult = 0;
  ShowPanel(TPanelType::SlotList);
  if (Quitting()) return kClosing;
  WaitForChoice(use);
  if (Quitting()) return kClosing;
  if (use == SlotPanelUse::Load) TakeGameAreaFromWindow(*form);
  ClosePanel(*panel);
  return Session.MenuResult;
}
