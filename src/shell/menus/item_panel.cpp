// The item panel: its list, its two buttons and the item boxes, for the bag's
// items (equip, information) and the script's list of worn items.
#include "shell/menus/item_panel.h"

#include <algorithm>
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
#include "shell/main_form.h"
#include "shell/menus/item_panel_state.h"

std::function<void()> ReturnToEquipment;

namespace {

constexpr int kMenuChosen = 1;
constexpr int kMenuAgain = 3;
constexpr int kMenuCancelled = 999;
constexpr int kPlainWidth = 593;
constexpr int kInformationWidth = 353;

TForm1& Form() { return *Form1; }

std::string Number(int n) { return std::to_string(n); }

// Names are stored padded in places; the messages use them without the blanks.
std::string WithoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool BagRow(int row) { return row >= 0 && row < kBagSize && Game.Bag.BagItem[size_t(row)] != 0; }

void LoadBagEntry(int row) { LoadItemWithPlus(Game.Bag.BagItem[size_t(row)], Game.Bag.BagItemPlus[size_t(row)]); }

// The panel's plates and boxes are pictures painted over hidden controls; only
// the list and the two buttons stand as controls of their own.
void HideDrawnControls() {
  TForm1& f = Form();
  for (plat::ctl::Control* c : std::initializer_list<plat::ctl::Control*>{
           &f.B8V2, &f.BAA2, &f.BDP0, &f.BDP1, &f.BDP2, &f.Label63, &f.Label64, &f.Label3A, &f.BAC, &f.BFU, &f.BDH}) {
    c->Hide();
  }
}

TUnitSlot& Member() { return Game.Units[size_t(std::clamp(Panels.SelectedMember, 0, kUnitSlotCount - 1))]; }

struct Abilities {
  int attack = 0, defence = 0, magic = 0, move = 0;
};

Abilities WithItems(const TUnitSlot& u, std::pair<int, int> first, std::pair<int, int> second) {
  Abilities a{u.SlotAttack, u.SlotDefence, u.SlotMagic, u.SlotMove};
  for (auto [item, plus] : {first, second}) {
    LoadItemWithPlus(item, plus);
    a.attack += Game.CurrentItem.Attack;
    a.defence += Game.CurrentItem.Defence;
    a.magic += Game.CurrentItem.Magic;
    a.move += Game.CurrentItem.Move;
  }
  return a;
}

// The equipment list's preview: the member's abilities now and with the bag
// item in place of the one in the slot being changed.
void DrawAbilityChange(int row) {
  const TUnitSlot& u = Member();
  const std::pair<int, int> slot1{u.SlotEquip1, u.SlotEquip1Plus}, slot2{u.SlotEquip2, u.SlotEquip2Plus};
  const std::pair<int, int> bag{Game.Bag.BagItem[size_t(row)], Game.Bag.BagItemPlus[size_t(row)]};
  const Abilities now = WithItems(u, slot1, slot2);
  const Abilities then = ItemPanel.EquipSlot == 0 ? WithItems(u, bag, slot2) : WithItems(u, slot1, bag);
  BeginInfoBox(Form().BAC);
  DrawBoxText(5, 5, "能力値の変化"_sj);
  const std::pair<const char*, std::pair<int, int>> lines[] = {{"攻撃力‥", {now.attack, then.attack}},
                                                               {"守備力‥", {now.defence, then.defence}},
                                                               {"魔力‥‥", {now.magic, then.magic}},
                                                               {"移動‥‥", {now.move, then.move}}};
  int y = 21;
  for (const auto& [label, values] : lines) {
    DrawBoxText(5, y, ToGameText(label) + Number(values.first) + "⇒"_sj + Number(values.second));
    y += 16;
  }
  EndInfoBox(Form().BAC);
  LoadBagEntry(row);
}

void ShowViewRow(int row) {
  if (row >= kListRows) return;
  LoadItemWithPlus(Panels.ListItemId[size_t(row)], Panels.ListItemPlus[size_t(row)]);
  DrawItemDetails(Form().B8V2, Form().BAA2);
  const int holder = std::clamp(Panels.ListItemHolder[size_t(row)], 0, kUnitSlotCount - 1);
  ShowMessageLine(WithoutTrailingBlanks(Game.Units[size_t(holder)].SlotName) + "の装備です。"_sj);
}

// The slot being changed and the bag entry trade places, plus levels with them.
void SwapIntoSlot(int row) {
  TUnitSlot& u = Member();
  int& item = ItemPanel.EquipSlot == 0 ? u.SlotEquip1 : u.SlotEquip2;
  int& plus = ItemPanel.EquipSlot == 0 ? u.SlotEquip1Plus : u.SlotEquip2Plus;
  std::swap(item, Game.Bag.BagItem[size_t(row)]);
  std::swap(plus, Game.Bag.BagItemPlus[size_t(row)]);
  RecalcMemberMagic(Panels.SelectedMember);
  PackBag();
}

void TakeIngredient(int row) {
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
  PackBag();
  ClosePanel(Form().B9N);
  Session.MenuResult = kMenuChosen;
}

}  // namespace

void LoadItemWithPlus(int item, int plus) {
  LoadItem(item);
  AddEquipBonus(plus);
}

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

void DrawItemDetails(plat::ctl::Control& plate, const plat::ctl::Control& box) {
  const TItemRecord item = Game.CurrentItem;
  BeginInfoBox(box);
  if (!item.Name.empty()) {
    const bool any_spell = std::ranges::any_of(item.AddedSpell, [](int s) { return s != 0; });
    DrawBoxText(5, 5, any_spell ? "追加魔法/レベル"_sj : "追加魔法 なし"_sj);
    for (int i = 0; i < 3; ++i) {
      const int spell = item.AddedSpell[size_t(i)];
      const std::string line =
          spell != 0 ? SpellTableName(spell) + "/" + Number(item.AddedSpellLevel[size_t(i)]) : "－－"_sj;
      DrawBoxText(10, 21 + 16 * i, line);
    }
    DrawBoxText(5, 69, "攻撃力‥‥+"_sj + Number(item.Attack));
    DrawBoxText(5, 85, "守備力‥‥+"_sj + Number(item.Defence));
    DrawBoxText(5, 101, "魔力‥‥‥+"_sj + Number(item.Magic));
    DrawBoxText(5, 117, "移動‥‥‥+"_sj + Number(item.Move));
    DrawBoxText(5, 133, item.Note);
  }
  RenderCaptionBox(plate, item.Name);
  EndInfoBox(box);
}

void ShowItemInformation() {
  TForm1& f = Form();
  Panels.ListMode = kListInformation;
  f.B9N.SetWidth(kInformationWidth);
  HideDrawnControls();
  f.B9P.Hide();
  Panels.CurrentPanel = &f.B9N;
  OpenPanel(TPanelType::ItemView);
  ShowMessageLine("現在持っている道具の情報です。"_sj);
  FillItemListFromBag();
  DrawEmptyBox(f.BAA2);
  RenderCaptionBox(f.B8V2, " ");
  if (f.B8T.Count() > 0) {
    f.B8T.SetItemIndex(0);
    f.B8TClick();
  }
  ShowPanel(TPanelType::ItemView);
}

void ShowEquipItemList(int slot) {
  TForm1& f = Form();
  Panels.ListMode = kListEquip;
  ItemPanel.EquipSlot = std::clamp(slot, 0, 1);
  f.B9N.SetWidth(kPlainWidth);
  HideDrawnControls();
  f.B9P.Show();
  f.BAC.SetBounds(177, 121, f.BAC.Width(), f.BAC.Height());
  Panels.CurrentPanel = &f.B9N;
  OpenPanel(TPanelType::ItemPick);
  FillItemListFromBag();
  DrawEmptyBox(f.BAA2);
  DrawEmptyBox(f.BAC);
  RenderCaptionBox(f.B8V2, " ");
  if (f.B8T.Count() > 0) {
    f.B8T.SetItemIndex(0);
    f.B8TClick();
  } else {
    f.B8T.SetItemIndex(-1);
  }
  DrawMagicTable(f.BDH, 1);
  RenderCaptionBox(f.Label3A, WithoutTrailingBlanks(Member().SlotName) + "魔法情報"_sj);
  ShowPanel(TPanelType::ItemPick);
}

void TForm1::BDQClick() {
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  Game.ActingSlot = 0;
  ShowItemInformation();
}

void TForm1::B8TClick() {
  if (Session.MenuResult != 0) {
    FocusControl(nullptr);
    return;
  }
  const int row = B8T.ItemIndex();
  if (row < 0) return;
  const int mode = Panels.ListMode;
  if (mode == kListSynthesis) return SynthesisPreview(row);
  if (mode == kListOrganise || mode == kListAttackOrder) return ShowMemberCard(row);
  ItemPanel.ListIndex = row;
  if (mode == kListItemView) return ShowViewRow(row);
  if (mode != kListEquip && mode != kListInformation) return;
  if (!BagRow(row)) return;
  LoadBagEntry(row);
  DrawItemDetails(B8V2, BAA2);
  if (mode == kListEquip) DrawAbilityChange(row);
}

void TForm1::B9PClick() {
  const int mode = Panels.ListMode;
  if (mode == kListInformation) return B9QClick();
  const int row = B8T.ItemIndex();
  if (row < 0 || row >= B8T.Count()) return;
  ItemPanel.ListIndex = row;
  switch (mode) {
    case kListItemView:
      Panels.ChosenListRow = row;
      ClosePanel(B9N);
      Session.MenuResult = kMenuChosen;
      return;
    case kListOrganise: return ConfirmOrganiseMember(row);
    case kListAttackOrder: return ConfirmAttackMember(row);
    case kListEquip:
      if (!BagRow(row)) return;
      SwapIntoSlot(row);
      return B9QClick();
    case kListSynthesis:
      if (BagRow(row)) TakeIngredient(row);
      return;
    default: return;
  }
}

void TForm1::B9QClick() {
  const int mode = Panels.ListMode;
  if (mode == kListInformation) Session.RightClickCancel = 0;
  ClosePanel(B9N);
  switch (mode) {
    case kListSynthesis:
    case kListItemView: Session.MenuResult = kMenuCancelled; return;
    case kListInformation:
      Session.MenuResult = kMenuAgain;
      Panels.ListMode = kListEquip;
      ShowMessageLine("");
      B9N.SetWidth(kPlainWidth);
      B9P.Show();
      return;
    case kListOrganise: return AbandonOrganisation();
    case kListAttackOrder: return StepBackAttackOrder();
    case kListEquip:
      if (ReturnToEquipment) {
        ReturnToEquipment();
      } else {
        Session.MenuResult = kMenuAgain;
      }
      return;
    default: return;
  }
}

void TForm1::B8TDblClick() {
  if (Panels.ListMode != kListInformation) B9PClick();
}

void TForm1::B8TMouseDown() {
  const int mode = Panels.ListMode;
  if ((mode == kListOrganise || mode == kListAttackOrder) && ItemPanel.SecondClickArmed == 1) {
    FocusControl(nullptr);
    ItemPanel.SecondClickArmed = 0;
    return;
  }
  ItemPanel.SecondClickArmed = 1;
}

void TForm1::WireItemPanelEvents() {
  using plat::ctl::Control;
  BDQ.OnClick = [this](Control&) { BDQClick(); };
  A4K.OnClick = [this](Control&) { A4KClick(); };
  B8T.OnClick = [this](Control&) { B8TClick(); };
  B8T.OnDblClick = [this](Control&) { B8TDblClick(); };
  B8T.OnMouseDown = [this](Control&, plat::MouseButton, uint32_t, int, int) { B8TMouseDown(); };
  B9P.OnClick = [this](Control&) { B9PClick(); };
  B9Q.OnClick = [this](Control&) { B9QClick(); };
}
