// The item panel in synthesis: the two ingredients picked from the bag, with
// the item they would make shown before the second is confirmed.
#include <array>

#include "battle/ports.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/synthesis.h"
#include "data/tables/tables_state.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/timing/frame_clock.h"
#include "scenario/ports.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_screen.h"
#include "shell/menus/item_panel.h"

namespace {

constexpr int kBackedOut = 999;
constexpr int kPlainWidth = 593, kPlainHeight = 313;
constexpr int kSynthesisWidth = 361, kSynthesisHeight = 345;
constexpr int kBackLeft = 184, kBackTop = 280, kBackWidth = 160;
constexpr int kPlateLeft = 184;

TForm1& Form() { return *Form1; }

// The plates of the first ingredient, the second and the result.
std::array<plat::ctl::Label*, 3> Plates() { return {&Form().BDP0, &Form().BDP1, &Form().BDP2}; }

// Prepares the panel for ingredient 1 or 2. The mode and step set here later tell the list
// handlers which plate to fill and which ingredient to store.
void OpenForPick(int pick) {
  TForm1& f = Form();
  Panels.ListMode = kListSynthesis;
  Panels.SynthStep = pick;
  FillItemListFromBag();
  // The panel is taller here than in its plain layout, 345 against 313, which leaves room for the
  // back button at 312. CloseItemSynthesisPanel restores both.
  f.B9N.SetBounds(f.B9N.Left(), f.B9N.Top(), kSynthesisWidth, kSynthesisHeight);
  f.B9Q.SetBounds(8, 312, 168, f.B9Q.Height());
  for (plat::ctl::Control* c : std::initializer_list<plat::ctl::Control*>{&f.BFU, &f.BDH, &f.Label3A}) c->Hide();
  Panels.CurrentPanel = &f.B9N;
  OpenPanel(TPanelType::ItemPick);
  LayoutSynthesisPanel();
  // The second pick keeps the first ingredient on its plate.
  if (pick == 2) {
    // Must follow the layout, which blanks all three plates. The first ingredient has already left
    // the bag, so it is read from the synthesis tables.
    LoadEquippedItem(Tables.SynthItemA, Tables.SynthBonusA);
    RenderCaptionBox(f.BDP0, Game.CurrentItem.Name);
  }
}

}  // namespace

void LayoutSynthesisPanel() {
  TForm1& f = Form();
  for (plat::ctl::Label* plate : Plates()) {
    plate->SetLeft(kPlateLeft);
    plate->Show();
    RenderCaptionBox(*plate, " ");
  }
  for (plat::ctl::Label* label : {&f.Label63, &f.Label64}) {
    label->Show();
    label->SetTransparent(true);
    RenderLabel(*label);
  }
  f.Label3A.Hide();
  f.B9P.Show();
  RenderCaptionBox(f.B8V2, " ");
  // No row is selected at first, so the boxes stay empty until an entry is clicked.
  f.B8T.SetItemIndex(-1);
  f.B8T.SetWidth(345);
  f.BAC.SetBounds(184, 185, f.BAC.Width(), f.BAC.Height());
  DrawEmptyBox(f.BAA2);
  DrawEmptyBox(f.BAC);
}

// Undoes the positions and sizes set by OpenForPick and LayoutSynthesisPanel, because other uses
// of the panel share these controls.
void CloseItemSynthesisPanel() {
  if (!Form1) return;
  TForm1& f = Form();
  for (plat::ctl::Label* plate : Plates()) plate->Hide();
  f.Label63.Hide();
  f.Label64.Hide();
  f.B9N.SetBounds(f.B9N.Left(), f.B9N.Top(), kPlainWidth, kPlainHeight);
  f.Label3A.Show();
  f.B9Q.SetBounds(kBackLeft, kBackTop, kBackWidth, f.B9Q.Height());
  f.BAC.SetBounds(176, 120, f.BAC.Width(), f.BAC.Height());
  f.B8T.SetWidth(337);
  ClosePanel(f.B9N);
}

void SynthesisPreview(int row) {
  // Free bag entries and rows outside the bag leave the boxes and the stored ingredients as they
  // are.
  if (row < 0 || row >= kBagSize || Game.Bag.BagItem[size_t(row)] == 0) return;
  TForm1& f = Form();
  const int item = Game.Bag.BagItem[size_t(row)], plus = Game.Bag.BagItemPlus[size_t(row)];
  LoadEquippedItem(item, plus);
  DrawItemDetails(f.B8V2, f.BAA2);
  // Any step other than 2 counts as the first, so the plate index can only be 0 or 1.
  const int step = Panels.SynthStep == 2 ? 2 : 1;
  RenderCaptionBox(*Plates()[size_t(step - 1)], Game.CurrentItem.Name);
  if (step == 1) {
    // Read while this ingredient is still the current item; the next load replaces it.
    Tables.SynthRankA = Game.CurrentItem.Rank;
    return;
  }
  // The second ingredient's values are stored before the result is worked out, already on preview.
  // Clicking another row overwrites them.
  Tables.SynthRankB = Game.CurrentItem.Rank;
  Tables.SynthItemB = item;
  Tables.SynthBonusB = plus;
  const int result = SynthesizeItems(Tables.SynthItemA, item);
  // The bonus is read after SynthesizeItems has run, and the loaded result is what the third plate
  // and lower box show.
  LoadEquippedItem(result, Tables.SynthResultPlus);
  DrawItemDetails(f.BDP2, f.BAC);
}

// Waits for one ingredient and returns 1 when it was taken or 999 when backed out. Without a form
// there is nothing to show, so it counts as backed out.
int PickSynthesisIngredientFromBag(int pick) {
  if (!Form1) return kBackedOut;
  // Cleared first: the list's handlers act only while nothing is posted yet.
  Session.MenuResult = 0;
  OpenForPick(pick);
  ShowPanel(TPanelType::ItemPick);
  WaitMenuResult();
  return Session.MenuResult;
}

// Fills the ports through which the scenario and the battle reach these screens; it has to run
// before either calls them.
void InstallItemPanelPorts() {
  MenuScreenPort.PickSynthesisIngredient = PickSynthesisIngredientFromBag;
  MenuScreenPort.CloseSynthesisPanel = CloseItemSynthesisPanel;
  BattlePort.ShowMemberSelectList = ShowMemberSelectList;
  MenuScreenPort.PickWornItem = PickWornItemFromList;
}
