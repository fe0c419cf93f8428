// The camp menu's buttons and the save/load list's: each closes the menu and
// runs its screen, or posts the result the waiting loop reads.
#include <initializer_list>

#include "data/saves/load_menu.h"
#include "data/saves/save_state.h"
#include "data/session_state.h"
#include "engine/panels/panels.h"
#include "engine/text/message_bar.h"
#include "shell/main_form.h"
#include "shell/menus/magic_ports.h"

namespace {

constexpr int kMenuAgain = 1;
constexpr int kMenuBack = 2;
constexpr int kListBack = 999;

}  // namespace

void TForm1::Command1Click() {
  Session.MenuResult = kMenuBack;
  ShowMessageLine("");
}

// "ロード": the load list over the field; back from it brings the menu again,
// a loaded save ends the menu (the story it resumed has run).
void TForm1::A4PClick() {
  ClosePanel(B3V);
  Saves.LoadFromMenu = 0;
  Session.RightClickCancel = 1;
  const int loaded = RunLoadGameMenu();
  Saves.LoadFromMenu = 0;
  if (loaded == kListBack) {
    Session.MenuResult = kMenuAgain;
    ShowMessageLine("");
  } else {
    Session.MenuResult = kMenuBack;
  }
}

void TForm1::A9NClick() {
  const int row = A8W.ItemIndex();
  if (row < 0) return;
  Session.MenuResult = row + 1;
  Saves.LastSaveListSlot = row;
}

void TForm1::A8W_DblClick() { A9NClick(); }

void TForm1::V1Click() {
  Session.MenuResult = kListBack;
  Session.RightClickCancel = 0;
}

void TForm1::WireMenuEvents() {
  using plat::ctl::Control;
  Command1.OnClick = [this](Control&) { Command1Click(); };
  A4P.OnClick = [this](Control&) { A4PClick(); };
  A9N.OnClick = [this](Control&) { A9NClick(); };
  A8W.OnDblClick = [this](Control&) { A8W_DblClick(); };
  V1.OnClick = [this](Control&) { V1Click(); };
  JC.OnClick = [this](Control&) { JCClick(); };
  Command5.OnClick = [this](Control&) { Command5Click(); };
  BFV.OnClick = [this](Control&) { BFVClick(); };
  Command9.OnClick = [this](Control&) { Command9Click(); };
  B8L.OnClick = [this](Control&) { B8LClick(); };
  for (Control* tab : std::initializer_list<Control*>{&B8N0, &B8N1, &B8N2, &B8N3, &B8N4}) {
    tab->OnClick = [this](Control& c) { B8NClick(c); };
  }
  B8S0.OnClick = B8S1.OnClick = [this](Control& c) { B8SClick(c); };
  B9U0.OnClick = B9U1.OnClick = [this](Control& c) { B9UClick(c); };
  B8U.OnClick = [this](Control&) { B8UClick(); };
  B8T.OnClick = [this](Control&) { B8TClick(); };
  B8T.OnDblClick = [this](Control&) { B8TDblClick(); };
  B9P.OnClick = [this](Control&) { B9PClick(); };
  B9Q.OnClick = [this](Control&) { B9QClick(); };
  WireSystemPanelEvents();
  WireMagicPanelEvents(*this);
}
