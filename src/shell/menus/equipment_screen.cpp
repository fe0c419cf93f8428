// The equipment screen, reached by "装備" on the camp menu, and the bag list
// it opens to change an item.
#include "shell/menus/equipment_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/text.h"
#include "data/text_format.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_list.h"

namespace {

constexpr int kMenuAgain = 3;
constexpr int kMembers = 5;
constexpr int kTallFaceKind = 85;  // its face reaches above the tab row
constexpr int kFaceW = 40, kFaceH = 25;

// Left edge of a member's face, relative to the game area: member 2 gives 64 * 2 + 34 = 162.
int FaceLeft(int member) { return 64 * member + 34; }

// Clamped, so the result is always one of the five units and can be used without a check.
TUnitSlot& Member(int member) { return Game.Units[size_t(std::clamp(member, 0, kMembers - 1))]; }

// Returns a reference, so callers can swap or clear the slot in place. Any slot other than 0 means
// the second one.
int& SlotItem(TUnitSlot& u, int slot) { return slot == 0 ? u.SlotEquip1 : u.SlotEquip2; }
int& SlotPlus(TUnitSlot& u, int slot) { return slot == 0 ? u.SlotEquip1Plus : u.SlotEquip2Plus; }

bool Barred() { return Game.ScenarioVars[sv::EquipChangeBarred] == 1; }
void SayBarred() { ShowMessageLine("ここでは装備の変更が出来ません。"_sj); }

void DrawFaces(TForm1& form) {
  const bool visible = form.B8M.Visible();
  const int sel = Panels.SelectedMember;
  // White ground behind the selected face. It has to go down before the faces, which are drawn
  // transparently over it.
  FillBox(Gfx.BackBuffer, FaceLeft(sel), 8, FaceLeft(sel) + 39, 32, plat::kWhiteColor);
  // PartyLast is the index of the last member, not a count, hence the inclusive bound; the cap
  // keeps it within the five tabs.
  for (int c = 0; c <= std::min(int(Game.PartyLast), kMembers - 1); ++c) {
    const int kind = Game.Units[size_t(c)].SlotKind;
    if (!LoadPicture("P" + FormatCode3(kind))) continue;
    DrawTransparent(Gfx.BackBuffer, FaceLeft(c), 8, kFaceW, kFaceH, Gfx.WorkBitmap, 0, 0);
    if (kind == kTallFaceKind) DrawTransparent(Gfx.BackBuffer, FaceLeft(c), 2, kFaceW, 31, Gfx.WorkBitmap, 0, 0);
    // While the panel is still hidden only the back buffer is drawn; ShowEquipment shows the panel
    // afterwards.
    if (visible) PresentControlArea(FaceLeft(c), 8, kFaceW, kFaceH);
  }
}

void DrawTabBevel() {
  plat::Bitmap& b = Gfx.BackBuffer;
  // White and light grey frames first, then black and dark grey lines over their right and bottom
  // edges, which gives the raised look. In the other order the frames would cover the dark lines.
  FrameBox(b, 8, 5, 344, 36, plat::kWhiteColor);
  DrawLine(b, 344, 5, 344, 37, plat::kBlackColor);
  DrawLine(b, 8, 36, 344, 36, plat::kBlackColor);
  FrameBox(b, 9, 6, 343, 35, plat::ColorRef(220, 220, 220));
  DrawLine(b, 343, 6, 343, 36, plat::ColorRef(124, 124, 124));
  DrawLine(b, 9, 35, 343, 35, plat::ColorRef(124, 124, 124));
}

void RenderPlainLabel(plat::ctl::Label& label) {
  label.SetTransparent(true);
  RenderLabel(label);
}

// The old member's face without its white ground, in the back buffer and on the form.
void UnmarkFace(int member) {
  plat::Blit(Gfx.BackBuffer, FaceLeft(member), 8, kFaceW, kFaceH, Gfx.PanelBackdrop, FaceLeft(member), 8,
             plat::SRCCOPY);
  PresentControlArea(FaceLeft(member), 8, kFaceW, kFaceH);
}

}  // namespace

// The cast to unsigned matters: bytes of double-byte characters from 0x80 up could be negative as
// plain char and would be cut off as blanks.
std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && uint8_t(text.back()) <= ' ') text.pop_back();
  return text;
}

void LoadEquippedItem(int item, int plus) {
  LoadItem(item);
  // The bonus works on the item just loaded, so this order is fixed.
  AddEquipBonus(plus);
}

void DrawItemDetails(plat::ctl::Control& plate, const plat::ctl::Control& box) {
  const TItemRecord& item = Game.CurrentItem;
  BeginInfoBox(box);
  // An item without a name, as for an empty slot, leaves the box blank, and the plate is drawn
  // with an empty caption.
  if (!item.Name.empty()) {
    const bool adds = std::ranges::any_of(item.AddedSpell, [](int spell) { return spell != 0; });
    DrawBoxText(5, 5, adds ? "追加魔法/レベル"_sj : "追加魔法 なし"_sj);
    for (int i = 0; i < 3; ++i) {
      const int spell = item.AddedSpell[size_t(i)];
      // All three spell lines are drawn, at y 21, 37 and 53; an unused place shows a dash.
      const std::string line =
          spell != 0 ? SpellTableName(spell) + "/" + std::to_string(item.AddedSpellLevel[size_t(i)]) : "－－"_sj;
      DrawBoxText(10, 21 + 16 * i, line);
    }
    DrawBoxText(5, 69, "攻撃力‥‥+"_sj + std::to_string(item.Attack));
    DrawBoxText(5, 85, "守備力‥‥+"_sj + std::to_string(item.Defence));
    DrawBoxText(5, 101, "魔力‥‥‥+"_sj + std::to_string(item.Magic));
    DrawBoxText(5, 117, "移動‥‥‥+"_sj + std::to_string(item.Move));
    DrawBoxText(5, 133, item.Note);
  }
  RenderCaptionBox(plate, item.Name);
  EndInfoBox(box);
}

bool TakeOffEquipment(int member, int slot) {
  TUnitSlot& u = Member(member);
  // A reference into the unit: clearing it below takes the item off.
  int& item = SlotItem(u, slot);
  if (item == 0) return true;
  // The bag ignores what it has no room for: the item would be gone.
  if (!BagHasRoom()) return false;
  // The item and its plus level are handed to the bag before the slot is cleared; afterwards both
  // would read 0.
  AddBagItem(item, SlotPlus(u, slot));
  item = 0;
  SlotPlus(u, slot) = 0;
  RecalcMemberMagic(member);
  return true;
}

void EquipFromBag(int member, int slot, int bag_entry) {
  if (bag_entry < 0 || bag_entry >= kBagSize) return;
  TUnitSlot& u = Member(member);
  // If the slot was empty, the swap leaves a 0 in the bag entry, and PackBag closes that gap. With
  // an item worn, the old one simply takes over the entry.
  std::swap(SlotItem(u, slot), Game.Bag.BagItem[size_t(bag_entry)]);
  std::swap(SlotPlus(u, slot), Game.Bag.BagItemPlus[size_t(bag_entry)]);
  RecalcMemberMagic(member);
  PackBag();
}

void ShowEquipment() {
  TForm1* form = Form1;
  if (!form) return;
  Panels.CurrentPanel = &form->B8M;
  // Read before the panel is opened: a panel already up, as after a tab change, is redrawn in
  // place without being opened and shown again.
  const bool was_visible = form->B8M.Visible();
  if (!was_visible) OpenPanel(TPanelType::Equipment);
  DrawFaces(*form);
  DrawTabBevel();
  TUnitSlot& u = Member(Panels.SelectedMember);
  plat::ctl::Label* plates[] = {&form->B8R0, &form->B8R1};
  const plat::ctl::Shape* boxes[] = {&form->BAA0, &form->BAA1};
  for (int i = 0; i < 2; ++i) {
    // Each slot is loaded and drawn in turn, because DrawItemDetails reads the shared
    // Game.CurrentItem.
    LoadEquippedItem(SlotItem(u, i), SlotPlus(u, i));
    DrawItemDetails(*plates[i], *boxes[i]);
  }
  DrawMagicTable(form->BBD, 1);
  RenderCaptionBox(form->Label2, WithoutTrailingBlanks(u.SlotName) + "魔法情報"_sj);
  RenderPlainLabel(form->B8QA);
  RenderPlainLabel(form->B8QB);
  ShowMessageLine("装備の変更をおこないます。"_sj);
  if (!was_visible) {
    Panels.CurrentPanel = &form->B8M;
    ShowPanel(TPanelType::Equipment);
  }
}

void TForm1::B8LClick() {
  Panels.ListMode = 1;
  ClosePanel(B3V);
  const std::array<TZtTransBtn*, kMembers> tabs = {&B8N0, &B8N1, &B8N2, &B8N3, &B8N4};
  // All tabs are hidden first, so none remains from a larger party.
  for (TZtTransBtn* tab : tabs) tab->Hide();
  for (int i = 0; i <= std::min(int(Game.PartyLast), kMembers - 1); ++i) tabs[size_t(i)]->Show();
  Panels.EquipFocusButton = &B8N0;
  Panels.SelectedMember = 0;
  ShowEquipment();
  Session.RightClickCancel = 1;
}

void TForm1::B8NClick(plat::ctl::Control& tab) {
  const int member = tab.Tag();
  if (member == Panels.SelectedMember) return;
  // Must run before SelectedMember changes, as it wipes the old member's mark. The face goes with
  // it, and ShowEquipment draws every face again.
  UnmarkFace(Panels.SelectedMember);
  Panels.SelectedMember = member;
  ShowEquipment();
}

void TForm1::B8SClick(plat::ctl::Control& button) {
  // The scenario can forbid changes of equipment; the screen can still be viewed, but both the
  // change and the take-off buttons only show the message.
  if (Barred()) return SayBarred();
  OpenEquipList(button.Tag());
}

void TForm1::B9UClick(plat::ctl::Control& button) {
  if (Barred()) return SayBarred();
  // False comes back only for a full bag, so the message names that reason. Taking off from an
  // empty slot counts as success and merely redraws.
  if (!TakeOffEquipment(Panels.SelectedMember, button.Tag())) {
    ShowMessageLine("持ち物がいっぱいなので外せません。"_sj);
    return;
  }
  ShowEquipment();
}

void TForm1::B8UClick() {
  ShowMessageLine("");
  ClosePanel(B8M);
  Session.RightClickCancel = 0;
  Session.MenuResult = kMenuAgain;
}
