// The item panel: its list and its two buttons for every use, the bag's items
// for information and the script's list of worn items; the equip use is the
// equipment screen's (equipment_list.cpp), the member lists item_members.cpp.
#include "shell/menus/item_panel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_list.h"
#include "shell/menus/equipment_screen.h"
#include "shell/menus/item_panel_state.h"

namespace {

constexpr int kMenuChosen = 1;
constexpr int kMenuAgain = 3;
constexpr int kMenuCancelled = 999;
constexpr int kPlainWidth = 593;
constexpr int kInformationWidth = 353;

TForm1& Form() { return *Form1; }

// The bounds are tested before the bag is read, and an item number of 0 marks a free entry.
bool BagRow(int row) { return row >= 0 && row < kBagSize && Game.Bag.BagItem[size_t(row)] != 0; }

// The result lands in Game.CurrentItem, where the callers read the name and the item boxes take
// their details. The row is not checked here.
void LoadBagEntry(int row) { LoadEquippedItem(Game.Bag.BagItem[size_t(row)], Game.Bag.BagItemPlus[size_t(row)]); }

// The panel's plates and boxes are pictures painted over hidden controls; only
// the list and the two buttons stand as controls of their own.
void HideDrawnControls() {
  TForm1& f = Form();
  for (plat::ctl::Control* c : std::initializer_list<plat::ctl::Control*>{
           &f.B8V2, &f.BAA2, &f.BDP0, &f.BDP1, &f.BDP2, &f.Label63, &f.Label64, &f.Label3A, &f.BAC, &f.BFU, &f.BDH}) {
    c->Hide();
  }
}

// These rows come from the script's list in Panels, not from the bag. B8TClick has already turned
// away negative rows.
void ShowViewRow(int row) {
  if (row >= kListRows) return;
  LoadEquippedItem(Panels.ListItemId[size_t(row)], Panels.ListItemPlus[size_t(row)]);
  DrawItemDetails(Form().B8V2, Form().BAA2);
  // The holder is clamped so that a stray value still names an existing unit slot.
  const int holder = std::clamp(Panels.ListItemHolder[size_t(row)], 0, kUnitSlotCount - 1);
  ShowMessageLine(WithoutTrailingBlanks(Game.Units[size_t(holder)].SlotName) + "の装備です。"_sj);
}

void TakeIngredient(int row) {
  // Item and bonus are copied out before the bag entry is zeroed below. The ingredient leaves the
  // bag at once, so the second pick no longer lists it.
  const int item = Game.Bag.BagItem[size_t(row)], plus = Game.Bag.BagItemPlus[size_t(row)];
  if (Panels.SynthStep == 1) {
    Tables.SynthItemA = item;
    Tables.SynthBonusA = plus;
  } else {
    Tables.SynthItemB = item;
    Tables.SynthBonusB = plus;
  }
  Game.Bag.BagItem[size_t(row)] = 0;
  Game.Bag.BagItemPlus[size_t(row)] = 0;
  // Packed after the entry is zeroed, because the bag list stops at the first free entry and a
  // hole would hide everything behind it.
  PackBag();
  ClosePanel(Form().B9N);
  Session.MenuResult = kMenuChosen;
}

}  // namespace

// Entries are added from 0 without skipping, so a list row is also the bag index, and the handlers
// use it as such. Each entry loaded replaces the current item.
void FillItemListFromBag() {
  plat::ctl::ListBox& list = Form().B8T;
  list.Clear();
  for (int i = 0; i < kBagSize && Game.Bag.BagItem[size_t(i)] != 0; ++i) {
    LoadBagEntry(i);
    list.Add(Game.CurrentItem.Name);
  }
}

void DrawEmptyBox(const plat::ctl::Control& box) {
  BeginInfoBox(box);
  EndInfoBox(box);
}

// The narrow panel for looking at items, the list filled by `fill`, its
// first row shown; the confirm button only where a row can be taken.
void OpenItemView(int mode, const std::function<void()>& fill) {
  TForm1& f = Form();
  // Set before the first row is clicked below, since B8TClick chooses its action by this mode.
  Panels.ListMode = mode;
  f.B9N.SetWidth(kInformationWidth);
  HideDrawnControls();
  f.B9P.SetVisible(mode != kListInformation);
  Panels.CurrentPanel = &f.B9N;
  OpenPanel(TPanelType::ItemView);
  fill();
  // Both boxes are blanked before the first row paints over them, so an empty list shows empty
  // boxes instead of the last item looked at.
  DrawEmptyBox(f.BAA2);
  RenderCaptionBox(f.B8V2, " ");
  if (f.B8T.Count() > 0) {
    f.B8T.SetItemIndex(0);
    // The handler is called directly so that the first row's details are drawn before the panel
    // appears. It does so only while no menu result is posted.
    f.B8TClick();
  } else {
    f.B8T.SetItemIndex(-1);
  }
  ShowPanel(TPanelType::ItemView);
}

// Returns without waiting; the panel stays open until B9QClick closes it and posts a result.
void ShowItemInformation() {
  OpenItemView(kListInformation, [] {
    ShowMessageLine("現在持っている道具の情報です。"_sj);
    FillItemListFromBag();
  });
}

int PickWornItemFromList(int rows) {
  if (!Form1) return kMenuCancelled;
  TForm1& f = Form();
  // Cleared first: the list's handlers act only while nothing is posted yet.
  Session.MenuResult = 0;
  OpenItemView(kListItemView, [&] {
    f.B8T.Clear();
    // Limited to the rows the script's tables can hold, however many are asked for.
    for (int row = 0; row < std::min(rows, kListRows); ++row) {
      LoadEquippedItem(Panels.ListItemId[size_t(row)], Panels.ListItemPlus[size_t(row)]);
      f.B8T.Add(Game.CurrentItem.Name);
    }
  });
  {
    // Menu input applies only to the wait; the previous mode comes back at the end of this block,
    // before the message line and width are reset.
    plat::RestoreOnExit<TInputMode> input_mode(Session.InputMode, TInputMode::Menu);
    WaitMenuResult();
  }
  ShowMessageLine("");
  // The plain width again for the panel's other uses.
  f.B9N.SetWidth(kPlainWidth);
  // Quitting takes precedence over a posted result, so a closing game gives 0 and not a chosen
  // row.
  return Session.QuitRequested == 1 ? 0 : Session.MenuResult;
}

void TForm1::BDQClick() {
  // B9QClick sets this back to 0 when the information list is left.
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  Game.ActingSlot = 0;
  ShowItemInformation();
}

void TForm1::B8TClick() {
  // An answer is already posted, so a late click must not redraw the panel or change the choice;
  // it only gives up the focus.
  if (Session.MenuResult != 0) {
    FocusControl(nullptr);
    return;
  }
  const int row = B8T.ItemIndex();
  if (row < 0) return;
  const int mode = Panels.ListMode;
  // Synthesis and the member lists return before the shared row index is written.
  if (mode == kListSynthesis) return SynthesisPreview(row);
  if (mode == kListOrganise || mode == kListAttackOrder) return ShowMemberCard(row);
  ItemPanel.ListIndex = row;
  if (mode == kListItemView) return ShowViewRow(row);
  if (mode == kListEquip) return ShowEquipChoice(row);
  if (mode != kListInformation || !BagRow(row)) return;
  LoadBagEntry(row);
  DrawItemDetails(B8V2, BAA2);
}

void TForm1::B9PClick() {
  const int mode = Panels.ListMode;
  // There is nothing to take when only looking at items, so confirming does the same as going
  // back.
  if (mode == kListInformation) return B9QClick();
  const int row = B8T.ItemIndex();
  if (row < 0 || row >= B8T.Count()) return;
  ItemPanel.ListIndex = row;
  switch (mode) {
    case kListItemView:
      // The row is stored and the panel closed before the result is posted, because the result is
      // what PickWornItemFromList waits for.
      Panels.ChosenListRow = row;
      ClosePanel(B9N);
      Session.MenuResult = kMenuChosen;
      return;
    case kListOrganise: return ConfirmOrganiseMember(row);
    case kListAttackOrder: return ConfirmAttackMember(row);
    case kListEquip: return EquipChosenRow(row);
    case kListSynthesis:
      if (BagRow(row)) TakeIngredient(row);
      return;
    default: return;
  }
}

void TForm1::B9QClick() {
  const int mode = Panels.ListMode;
  // Handled before the panel is closed below; the equipment screen decides what going back means
  // for its own list.
  if (mode == kListEquip) return BackToEquipment();
  if (mode == kListInformation) Session.RightClickCancel = 0;
  ClosePanel(B9N);
  switch (mode) {
    case kListSynthesis:
    case kListItemView: Session.MenuResult = kMenuCancelled; return;
    case kListInformation:
      Session.MenuResult = kMenuAgain;
      // The information view narrowed the panel and hid the confirm button, so mode, width and
      // button are put back for the next use.
      Panels.ListMode = kListEquip;
      ShowMessageLine("");
      B9N.SetWidth(kPlainWidth);
      B9P.Show();
      return;
    case kListOrganise: return AbandonOrganisation();
    case kListAttackOrder: return StepBackAttackOrder();
    default: return;
  }
}

void TForm1::B8TDblClick() {
  // A double click confirms the row, except in the information list, where confirming would close
  // the panel.
  if (Panels.ListMode != kListInformation) B9PClick();
}

void TForm1::B8TMouseDown() {
  const int mode = Panels.ListMode;
  // In the member lists a second press while still armed drops the focus and disarms; any other
  // press arms. ShowMemberCard disarms too, so a press that draws a card leaves the next one free
  // to select.
  if ((mode == kListOrganise || mode == kListAttackOrder) && ItemPanel.SecondClickArmed == 1) {
    FocusControl(nullptr);
    ItemPanel.SecondClickArmed = 0;
    return;
  }
  ItemPanel.SecondClickArmed = 1;
}

void TForm1::WireItemPanelEvents() {
  using plat::ctl::Control;
  // The handlers capture the form itself, so it must outlive any event these controls raise.
  BDQ.OnClick = [this](Control&) { BDQClick(); };
  A4K.OnClick = [this](Control&) { A4KClick(); };
  B8T.OnMouseDown = [this](Control&, plat::MouseButton, uint32_t, int, int) { B8TMouseDown(); };
}
