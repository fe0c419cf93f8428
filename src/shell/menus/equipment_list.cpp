// The bag list of the equipment screen ("変更"): what the item list's buttons
// do in its equip use.
#include "shell/menus/equipment_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_screen.h"

namespace {

constexpr int kEquipMode = 1;
constexpr int kPlainWidth = 593;

// The slot being changed while the list is open.
int EquipSlot = 0;

// The member index is clamped to 0 to 4, so a stray selection still yields a valid unit.
TUnitSlot& Selected() { return Game.Units[size_t(std::clamp(Panels.SelectedMember, 0, 4))]; }

struct Abilities {
  int attack = 0, defence = 0, magic = 0, move = 0;
  // Loads the item into the shared Game.CurrentItem to read its values, so whatever was loaded
  // there before is lost.
  void Add(int item, int plus) {
    LoadEquippedItem(item, plus);
    attack += Game.CurrentItem.Attack;
    defence += Game.CurrentItem.Defence;
    magic += Game.CurrentItem.Magic;
    move += Game.CurrentItem.Move;
  }
};

Abilities BaseOf(const TUnitSlot& u) { return {u.SlotAttack, u.SlotDefence, u.SlotMagic, u.SlotMove}; }

std::string Change(const char* label_utf8, int now, int then) {
  return ToGameText(label_utf8) + std::to_string(now) + "⇒"_sj + std::to_string(then);
}

// The member as equipped now, and with the bag entry in place of the slot's item.
void DrawAbilityChange(TForm1& form, int bag_entry) {
  const TUnitSlot& u = Selected();
  Abilities now = BaseOf(u), then = BaseOf(u);
  now.Add(u.SlotEquip1, u.SlotEquip1Plus);
  now.Add(u.SlotEquip2, u.SlotEquip2Plus);
  // The candidate takes the place of the slot being changed, and only the other slot's item is
  // added to it. With base attack 10, worn items of 5 and 2 and a bag item of 8 for slot 0, the
  // box shows 17⇒20.
  then.Add(Game.Bag.BagItem[size_t(bag_entry)], Game.Bag.BagItemPlus[size_t(bag_entry)]);
  if (EquipSlot == 0) {
    then.Add(u.SlotEquip2, u.SlotEquip2Plus);
  } else {
    then.Add(u.SlotEquip1, u.SlotEquip1Plus);
  }
  BeginInfoBox(form.BAC);
  DrawBoxText(5, 5, "能力値の変化"_sj);
  DrawBoxText(5, 21, Change("攻撃力‥", now.attack, then.attack));
  DrawBoxText(5, 37, Change("守備力‥", now.defence, then.defence));
  DrawBoxText(5, 53, Change("魔力‥‥", now.magic, then.magic));
  DrawBoxText(5, 69, Change("移動‥‥", now.move, then.move));
  EndInfoBox(form.BAC);
}

void DrawEmptyBox(const plat::ctl::Control& box) {
  BeginInfoBox(box);
  EndInfoBox(box);
}

// A row counts only if it lies in the bag and its entry is not empty, which also turns away the -1
// of a list without selection.
bool IsBagRow(int row) { return row >= 0 && row < kBagSize && Game.Bag.BagItem[size_t(row)] != 0; }

}  // namespace

void OpenEquipList(int slot) {
  TForm1* form = Form1;
  if (!form) return;
  ClosePanel(form->B8M);
  form->B9N.SetWidth(kPlainWidth);
  form->B9P.Show();
  form->BAC.SetLeft(177);
  form->BAC.SetTop(121);
  Panels.CurrentPanel = &form->B9N;
  OpenPanel(TPanelType::ItemPick);
  // Set before the first ShowEquipChoice below, which needs it for the comparison; EquipChosenRow
  // uses it later as well.
  EquipSlot = std::clamp(slot, 0, 1);
  Panels.EquipFocusButton = EquipSlot == 0 ? &form->B8S0 : &form->B8S1;
  form->B8T.Clear();
  // Stops at the first empty entry, so list rows equal bag indices. That holds only while the bag
  // has no gaps, which is why EquipFromBag packs it.
  for (int i = 0; i < kBagSize && Game.Bag.BagItem[size_t(i)] != 0; ++i) {
    LoadEquippedItem(Game.Bag.BagItem[size_t(i)], Game.Bag.BagItemPlus[size_t(i)]);
    form->B8T.Add(Game.CurrentItem.Name);
  }
  // Both boxes are blanked first, so an empty bag does not leave an earlier item's details
  // standing.
  DrawEmptyBox(form->BAA2);
  DrawEmptyBox(form->BAC);
  RenderCaptionBox(form->B8V2, "");
  if (form->B8T.Count() > 0) {
    form->B8T.SetItemIndex(0);
    ShowEquipChoice(0);
  } else {
    form->B8T.SetItemIndex(-1);
  }
  DrawMagicTable(form->BDH, 1);
  RenderCaptionBox(form->Label3A, WithoutTrailingBlanks(Selected().SlotName) + "魔法情報"_sj);
  ShowPanel(TPanelType::ItemPick);
}

void ShowEquipChoice(int row) {
  TForm1* form = Form1;
  if (!form || !IsBagRow(row)) return;
  LoadEquippedItem(Game.Bag.BagItem[size_t(row)], Game.Bag.BagItemPlus[size_t(row)]);
  // The details must be drawn before the ability change, because the comparison loads other items
  // into Game.CurrentItem.
  DrawItemDetails(form->B8V2, form->BAA2);
  DrawAbilityChange(*form, row);
}

void EquipChosenRow(int row) {
  if (!IsBagRow(row)) return;
  // Packing may shift the bag entries, so the row is not used again: the list closes right after.
  EquipFromBag(Panels.SelectedMember, EquipSlot, row);
  BackToEquipment();
}

void BackToEquipment() {
  if (Form1) ClosePanel(Form1->B9N);
  ShowEquipment();
}
