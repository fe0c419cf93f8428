#include "engine/panels/panel_install.h"

#include "data/saves/save_hooks.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_handlers.h"
#include "engine/panels/panels.h"
#include "engine/panels/slot_panel.h"
#include "engine/text/text_state.h"

void InstallPanelEngineHooks() {
  CurrentPanelVisibleHook = CurrentPanelVisible;
  RedrawMessageWindowHook = RedrawMessageWindow;
  MessageTextAreaHook = [] {
    const plat::ctl::Rect area = MessageTextArea();
    return TextAreaOrigin{area.left, area.top};
  };
  SaveHooks.WaitConfirm = WaitConfirm;
  SaveHooks.RunSlotPanel = RunSlotPanel;
  if (plat::ctl::Form* form = GameForm()) WirePanelHandlers(*form);
}
