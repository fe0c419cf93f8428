// The magic list, the magic shop's screen and the casting levels.
#include "shell/menus/magic_list.h"

#include <algorithm>
#include <string>

#include "battle/state.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/info_box.h"
#include "engine/panels/money_roll.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"
#include "shell/menus/cast_levels.h"
#include "shell/menus/magic_panel.h"
#include "shell/menus/status_screen.h"
#include "shell/menus/summon_list.h"

namespace {

constexpr int kMenuChosen = 1;
constexpr int kMenuBack = 3;
constexpr int kListWidth = 361, kListHeight = 241;
constexpr int kShopWidth = 545, kShopHeight = 273;
constexpr int kLevelColumn = 7;
constexpr int kStepWaitMs = 200;

// List rows count from 0 and spell ids from 1, so row 0 is spell 1. With no row selected (-1) this
// gives 0, which is no spell.
int SelectedSpell(const TForm1& form) { return form.P2.ItemIndex() + 1; }

bool InShop() { return Panels.ListMode == kMagicShopMode; }

// The spell record for id at the level (0 for its names alone).
void LoadSpellAt(int id, int level) {
  // Game.CurrentSpell is one shared record: each call replaces the spell loaded before it, so
  // callers read the names and the cost before loading another.
  Game.CurrentSpell.SpellId = id;
  Game.CurrentSpell.SpellLevel = level;
  LoadSpell();
}

// The id is tested before it indexes the unit's table. A result of 0 means the spell cannot be
// cast, and callers rely on that to leave the row without information.
int EffectiveLevel(int id) { return IsSpellId(id) ? ListedUnit().SlotSpellsEffective[size_t(id)] : 0; }

std::string LevelLine(const char* label_utf8, int value) { return ToGameText(label_utf8) + std::to_string(value); }

void DrawShopInfo(TForm1& form, int id, int level) {
  // Set before the early return, so ListRow follows the selection even on a row the shop has no
  // level for.
  Panels.ListRow = id;
  if (!IsSpellId(id) || Panels.MagicShopLevel[size_t(id)] == 0) return;
  BeginInfoBox(form.BAD);
  LoadSpellAt(id, level);
  DrawBoxText(5, 4, Game.CurrentSpell.SpellName + " " + std::to_string(level));
  DrawBoxText(15, 20, LevelLine("定価　　　　‥", level * Panels.MagicShopPriceUnit) + "G");
  DrawBoxText(15, 36, LevelLine("習得済み割引‥", Panels.MagicShopDiscount[size_t(id)]) + "G");
  DrawLine(Gfx.WorkBitmap, 7, 52, 230, 52, plat::kWhiteColor);
  DrawBoxText(15, 54, LevelLine("購入価格　　‥", MagicShopPrice(id, level)) + "G");
  EndInfoBox(form.BAD);
  // While the panel is still hidden the box is only drawn; the function that opens the panel
  // brings it to the screen with ShowPanel at its end.
  if (form.B3X.Visible()) PresentInfoBox(form.BAD);
}

void DrawCastInfo(TForm1& form, int id, int level) {
  const int top = EffectiveLevel(id);
  if (top == 0) return;
  BeginInfoBox(form.BAD);
  LoadSpellAt(id, level);
  DrawBoxText(5, 5, Game.CurrentSpell.SpellName + " " + std::to_string(level));
  DrawBoxText(15, 21, LevelLine("消費ＭＰ‥‥", level));
  DrawBoxText(15, 37, LevelLine("最大レベル‥", top));
  EndInfoBox(form.BAD);
  if (form.B3X.Visible()) PresentInfoBox(form.BAD);
  ShowMessageLine(Game.CurrentSpell.SpellText);
}

// The remembered row of a party member; other slots have none.
int RememberedRow() {
  const int member = Panels.SelectedMember;
  if (Game.ScenarioVars[sv::OptRememberMagic] != 1 || member < 0 || member >= kPartySlots) return 0;
  const int row = Game.ScenarioVars[size_t(sv::LastMagicRow + member)];
  // A stored value outside the list's rows falls back to the first row.
  return row >= 0 && row < kSpellIdMax ? row : 0;
}

void RememberRow(int row) {
  const int member = Panels.SelectedMember;
  // Stored whatever OptRememberMagic says; the option is looked at only when the row is read back.
  // Members outside the party slots are left out, as they have no variable of their own.
  if (member >= 0 && member < kPartySlots) Game.ScenarioVars[size_t(sv::LastMagicRow + member)] = row;
}

// level_of maps a spell id to the level to print. Every id gets a line, "No DATA" included,
// because the handlers turn a row into an id by adding 1; leaving out a line would shift all the
// spells after it.
void FillSpellLines(TForm1& form, auto level_of) {
  form.P2.Clear();
  for (int id = 1; id <= kSpellIdMax; ++id) {
    const int level = level_of(id);
    if (level != 0) LoadSpellAt(id, 0);
    form.P2.Add(MagicListLine(level != 0 ? Game.CurrentSpell.SpellMenuName : "", level));
  }
}

void ChooseSpell(TForm1& form, int id) {
  const TUnitSlot& unit = ListedUnit();
  LoadSpellAt(id, Panels.MagicShopPickLevel);
  // The cost has to be read from the record loaded at the picked level, before the level in that
  // record is set back to 0.
  const int cost = Game.CurrentSpell.SpellLevelShown;
  Game.CurrentSpell.SpellLevel = 0;
  // Enhancing casts nothing, so only the other modes ask for MP.
  if (Panels.ListMode != kEnhanceMode && unit.SlotMP < cost) {
    ShowMessageLine("MPが足りません。"_sj);
    return;
  }
  const int actor = Game.ActingSlot;
  // The battle takes the spell id per battle slot. The picked level is kept only for party slots,
  // hence the narrower range on the next line.
  if (actor >= 0 && actor < kBattleSlotCount) Battle.BattleParam[size_t(actor)] = id;
  if (actor >= 0 && actor < kPartySlots) Panels.MemberSpellLevel[size_t(actor)] = Panels.MagicShopPickLevel;
  ClosePanel(form.B3X);
  Session.MenuResult = kMenuChosen;
  ShowMessageLine("");
}

void BuySpell(TForm1& form, int id) {
  if (!IsSpellId(id) || Panels.MagicShopLevel[size_t(id)] == 0) return;
  const int level = Panels.MagicShopPickLevel;
  // Levels compare as numbers: a buyer who knows the spell at 8 is refused at 4 and at 8, but may
  // buy 16.
  if (ListedUnit().SlotSpells[size_t(id)] >= level) {
    ShowMessageLine("その魔法は習得済みです。"_sj);
  } else if (Game.Gold < level * Panels.MagicShopPriceUnit - Panels.MagicShopDiscount[size_t(id)]) {
    ShowMessageLine("お金が足りません。"_sj);
  } else {
    // No gold is taken and no spell is taught here. The caller of RunMagicShopPanel gets the
    // result 1, with the id in Panels.ListRow and the level in Panels.MagicShopPickLevel.
    Session.MenuResult = kMenuChosen;
    ClosePanel(form.B3X);
  }
}

// The shop's own parts of the panel: the buyer's learned spells at the right.
void DrawShopSide(TForm1& form) {
  {
    // Holds back the labels' own presenting until the end of this block, where the former value
    // returns.
    plat::RestoreOnExit no_present(Texts.LabelNoPresent, uint8_t(1));
    DrawEmptyInfoBox(form.BAD);
    RenderListHeadings(form);
  }
  DrawMagicTable(form.BFT, 2);
  std::string name = ListedUnit().SlotName;
  // Cuts the padding spaces so that the title follows the name directly. For a name of spaces
  // only, npos + 1 wraps to 0 and the whole string is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  RenderCaptionBox(form.Label3, name + "魔法情報"_sj);
}

// The panel at the size with the action button and the spell headings.
void PlaceSpellList(TForm1& form, int width, int height) {
  // The summon list uses the same panel and handlers, which branch on this flag; left at 1 it
  // would send this list's clicks to the summon code.
  Panels.MagicListSummons = 0;
  form.P4.Show();
  form.B3X.SetBounds(form.B3X.Left(), form.B3X.Top(), width, height);
  PlaceInfoBox(form, kInfoBoxCastHeight);
  SetListHeadings(form, "魔法名　　　　　レベル"_sj);
}

}  // namespace

std::string MagicListLine(const std::string& menu_name, int level) {
  if (level == 0) return "No DATA";
  const std::string digits = std::to_string(level);
  // Level 16 has two digits and gets five spaces, 128 gets four. From seven digits on there is no
  // padding, and the maximum keeps the count from going negative.
  return menu_name + std::string(size_t(std::max(0, kLevelColumn - int(digits.size()))), ' ') + digits;
}

// From a top of 8 the steps run 8, 4, 2, 1 and then 8 again.
int StepDownLevel(int level, int top) { return level < 2 ? top : HalvedCastLevel(level); }

int MagicShopPrice(int spell_id, int level) {
  if (!IsSpellId(spell_id)) return 0;
  // With a price unit of 60, level 8 costs 480; a discount of 120 leaves 360, and one of 500
  // leaves 0 instead of -20.
  return std::max(0, level * Panels.MagicShopPriceUnit - Panels.MagicShopDiscount[size_t(spell_id)]);
}

void DrawMagicInfo() {
  TForm1* form = Form1;
  if (!form) return;
  const int id = SelectedSpell(*form);
  if (InShop()) {
    DrawShopInfo(*form, id, Panels.MagicShopPickLevel);
  } else {
    DrawCastInfo(*form, id, Panels.MagicShopPickLevel);
  }
}

void ShowMagicList() {
  TForm1* form = Form1;
  if (!form) return;
  PlaceSpellList(*form, kListWidth, kListHeight);
  Panels.CurrentPanel = &form->B3X;
  if (!form->B3X.Visible()) OpenPanel(TPanelType::MagicList);
  FillSpellLines(*form, EffectiveLevel);
  {
    plat::RestoreOnExit no_present(Texts.LabelNoPresent, uint8_t(1));
    DrawEmptyInfoBox(form->BAD);
    RenderListHeadings(*form);
    form->P2.SetItemIndex(RememberedRow());
    // Called directly so that the picked level and the information box match the row just set,
    // before the panel is shown.
    MagicListSelectionChanged();
  }
  // Comes after the selection handler, which writes the message line itself and would replace this
  // prompt.
  if (Panels.ListMode == kEnhanceMode) ShowMessageLine("強化する魔法を選択します。"_sj);
  ShowPanel(TPanelType::MagicList);
}

void ShowMagicListForBattle() {
  Panels.ListMode = kBattleListMode;
  ShowMagicList();
}

void MagicListSelectionChanged() {
  TForm1* form = Form1;
  if (!form) return;
  if (Panels.MagicListSummons == 1) return SummonListSelectionChanged();
  const int id = SelectedSpell(*form);
  if (InShop()) {
    ShowMessageLine(MoneyBarText(Game.Gold));
    if (IsSpellId(id) && Panels.MagicShopLevel[size_t(id)] != 0) {
      // A new selection starts at the highest level on offer, so a level stepped down on another
      // row does not carry over.
      Panels.MagicShopPickLevel = Panels.MagicShopLevel[size_t(id)];
      DrawMagicInfo();
    } else {
      DrawEmptyInfoBox(form->BAD);
      PresentInfoBox(form->BAD);
    }
  } else if (EffectiveLevel(id) != 0) {
    Panels.MagicShopPickLevel = EffectiveLevel(id);
    DrawMagicInfo();
  } else {
    DrawEmptyInfoBox(form->BAD);
    PresentInfoBox(form->BAD);
    ShowMessageLine("");
  }
}

void MagicListAction() {
  TForm1* form = Form1;
  if (!form) return;
  // With no acting slot the button chooses nothing: it swaps the list for the status screen.
  // ActingSlot becomes 0 first because ShowStatus takes its character from it.
  if (Game.ActingSlot == -1) {
    ClosePanel(form->B3X);
    Game.ActingSlot = 0;
    ShowStatus();
    return;
  }
  const int row = form->P2.ItemIndex();
  if (row < 0) return;
  if (Panels.MagicListSummons == 1) return ChooseSummon();
  const int id = row + 1;
  // Despite its name ListRow holds the spell id, not the row; PickSpellToRaiseFromList returns it
  // after the wait.
  Panels.ListRow = id;
  if (InShop()) return BuySpell(*form, id);
  if (EffectiveLevel(id) == 0) return;
  // Remembered before the MP check, so a spell refused for lack of MP is still the row the list
  // opens on next time.
  RememberRow(row);
  ChooseSpell(*form, id);
}

void MagicListBack() {
  TForm1* form = Form1;
  if (!form) return;
  ShowMessageLine("");
  Session.RightClickCancel = 0;
  ClosePanel(form->B3X);
  Session.MenuResult = kMenuBack;
}

void StepDownMagicLevel() {
  TForm1* form = Form1;
  if (!form || Panels.MagicListSummons == 1) return;
  const int id = SelectedSpell(*form);
  if (!IsSpellId(id)) return;
  // The level to wrap round to: what the shop sells at most, or what the character can cast at
  // most.
  const int top = InShop() ? Panels.MagicShopLevel[size_t(id)] : EffectiveLevel(id);
  Panels.MagicShopPickLevel = StepDownLevel(Panels.MagicShopPickLevel, top);
  DrawMagicInfo();
  // Paces a held key or button to at most five steps a second.
  WaitMs(kStepWaitMs);
}

int RunMagicShopPanel() {
  TForm1* form = Form1;
  if (!form) return 0;
  // Must be set before anything is drawn or clicked, since InShop chooses between the price and
  // the casting information by it.
  Panels.ListMode = kMagicShopMode;
  PlaceSpellList(*form, kShopWidth, kShopHeight);
  if (!form->B3X.Visible()) {
    Panels.CurrentPanel = &form->B3X;
    OpenPanel(TPanelType::MagicList);
  }
  FillSpellLines(*form, [](int id) { return Panels.MagicShopLevel[size_t(id)]; });
  DrawShopSide(*form);
  form->P2.SetItemIndex(0);
  // Row 0 is spell 1. This does by hand what the selection handler does for a row: the picked
  // level first, then the box that reads it.
  Panels.MagicShopPickLevel = Panels.MagicShopLevel[1];
  DrawMagicInfo();
  ShowMessageLine(MoneyBarText(Game.Gold));
  ShowPanel(TPanelType::MagicList);
  return WaitListResult();
}

int PickSpellToRaiseFromList(int slot) {
  TForm1* form = Form1;
  // Any unit slot is accepted, the reserve included; only party slots have a remembered row.
  if (!form || slot < 0 || slot >= kUnitSlotCount) return -1;
  // Hidden for the length of the wait only and shown again before returning, because the other
  // lists on this panel need the button.
  form->P5.Hide();
  Panels.SelectedMember = slot;
  Panels.ListMode = kEnhanceMode;
  ShowMagicList();
  const int result = WaitListResult();
  form->P5.Show();
  return result == kMenuChosen ? Panels.ListRow : -1;
}
