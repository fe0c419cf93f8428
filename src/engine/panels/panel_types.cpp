/*
 * Describes each panel type in one table: its panel, how it opens, its button captions and which
 * controls take the default, cancel, focus and highlight roles. Captions come from functions run
 * at each request, so they follow the current list mode, acting unit and other state in Panels and
 * Game. Roles are fixed in the row unless it names a live function, which then decides. The
 * lookups at the end search the table by type or by panel and return null or empty values when
 * nothing matches.
 */
#include "engine/panels/panel_types.h"

#include "data/state.h"
#include "data/text.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/ports.h"

namespace {

using Captions = ButtonCaptions;

// A slot out of range gives kind 0, which matches none of the kinds tested below, so callers need
// no check of their own.
int KindOfSlot(int slot) {
  if (slot < 0 || slot >= kUnitSlotCount) return 0;
  return Game.Units[size_t(slot)].SlotKind;
}

Captions TitleCaptions() {
  return {{fc::Command2, "最初から始める"_sj},
          {fc::Command3, "途中から始める"_sj},
          {fc::A8L, "原画／ヘルプ"_sj},
          {fc::BtnScreenChange, "画面/音楽の設定"_sj},
          {fc::B5Z, "バージョン情報"_sj}};
}

Captions SlotListCaptions() {
  // The same panel serves saving and loading; only the action button's caption tells them apart.
  return {{fc::A9N, SavePointRunning() ? "セーブ"_sj : "ロード"_sj}, {fc::V1, "戻る"_sj}};
}

Captions CampMenuCaptions() {
  return {{fc::JA, "魔法"_sj},     {fc::JC, "強さ"_sj},       {fc::JD, "隊列"_sj},  {fc::A4P, "ロード"_sj},
          {fc::B8L, "装備"_sj},    {fc::BDQ, "道具情報"_sj},  {fc::JE, "システム"_sj}, {fc::A4K, "編成"_sj},
          {fc::BER, "おやすみ"_sj}, {fc::Command1, "閉じる"_sj}};
}

Captions SystemCaptions() {
  return {{fc::BFD, "画面設定"_sj}, {fc::BEL, "音楽設定"_sj}, {fc::A9M, "原画／ヘルプ"_sj}, {fc::Command6, "戻る"_sj}};
}

// The list's action button: cast, enhance or learn; the summon list from the
// status screen (mode 10) has none.
Captions MagicListCaptions() {
  const int mode = Panels.ListMode;
  Captions out;
  if (mode != 10) {
    const std::string& action = mode == 3 ? "強化"_sj : mode == 11 ? "覚える"_sj : "使う"_sj;
    out.push_back({fc::P4, action});
  }
  // This button is present in all modes. In mode 10 it is the only one, and MagicListRoles must
  // agree with that.
  out.push_back({fc::P5, mode == 11 ? "キャンセル"_sj : "戻る"_sj});
  return out;
}

Captions StatusCaptions() {
  Captions out{{fc::BFV, "≪前へ"_sj}, {fc::Command5, "次へ≫"_sj}};
  // The summon button depends on the unit in slot 0, not on the member being shown.
  if (KindOfSlot(0) == 2) out.push_back({fc::BFE, "召喚"_sj});
  out.push_back({fc::Command9, "戻る"_sj});
  return out;
}

Captions PartyCaptions() {
  Captions out{{fc::WC, "変更する"_sj}};
  // The member buttons get a full-width blank as their caption, not an empty string.
  for (FormRef b : fc::kMemberButtons) out.push_back({b, "　"_sj, true});
  out.push_back({fc::B4C, Panels.OrderDone == 1 ? "完了"_sj : "戻る"_sj});
  return out;
}

Captions FightRetreatCaptions() { return {{fc::QD1, "戦う"_sj}, {fc::QD2, "撤退"_sj}}; }

// Summoners eat and summon; the dragon riders call their dragon.
Captions BattleCommandCaptions() {
  Captions out{{fc::QH, "戦う"_sj}, {fc::QJ, "魔法"_sj}};
  // Both branches use the button VA, so a unit gets one or the other. Kind 11 gets the dragon only
  // while DragonMode is 1; otherwise it has just fight, magic, defend and back.
  const int kind = KindOfSlot(Game.ActingSlot);
  if (kind == 2 || kind == 23 || kind == 60 || kind == 79) {
    out.push_back({fc::VA, "召喚"_sj});
    out.push_back({fc::BFC, "食べる"_sj});
  } else if (kind == 3 || kind == 9 || (kind == 11 && Game.ScenarioVars[sv::DragonMode] == 1)) {
    out.push_back({fc::VA, "魔竜"_sj});
  }
  out.push_back({fc::QM, "防御"_sj});
  out.push_back({fc::QP, "戻る"_sj});
  return out;
}

Captions EquipmentCaptions() {
  Captions out{{fc::B8S0, "変更"_sj}, {fc::B8S1, "変更"_sj}, {fc::B9U0, "外す"_sj}, {fc::B9U1, "外す"_sj}, {fc::B8U, "戻る"_sj}};
  for (FormRef b : fc::kEquipTabs) out.push_back({b, "　"_sj, true});
  return out;
}

// One panel serves several tasks, and ListMode picks the wording. In mode 4 any SynthStep other
// than 1 reads as the second ingredient; modes not listed get the equip captions.
Captions ItemListCaptions() {
  switch (Panels.ListMode) {
    case 4:
      return {{fc::B9P, Panels.SynthStep == 1 ? "合成１つめ"_sj : "合成２つめ"_sj}, {fc::B9Q, "止める"_sj}};
    case 9: return {{fc::B9P, "頼む"_sj}, {fc::B9Q, "戻る"_sj}};
    case 12: return {{fc::B9P, "加える"_sj}, {fc::B9Q, "キャンセル"_sj}};
    case 13: return {{fc::B9P, "加える"_sj}, {fc::B9Q, "戻る"_sj}};
    default: return {{fc::B9P, "装備する"_sj}, {fc::B9Q, "戻る"_sj}};
  }
}

Captions ChoiceCaptions() {
  // The loop below indexes both arrays with one counter, so their lengths must match; a change to
  // only one stops the build.
  static_assert(std::size(fc::kChoiceButtons) == kChoiceOptionSlots);
  Captions out;
  // Empty options are passed on too, so there are six entries in button order whatever the number
  // of answers.
  for (int i = 0; i < kChoiceOptionSlots; ++i) out.push_back({fc::kChoiceButtons[i], Panels.ChoiceOptions[size_t(i)]});
  return out;
}

Captions PageViewerCaptions() { return {{fc::BFK, "進む"_sj}, {fc::BFL, "戻る"_sj}, {fc::BFM, "終わる"_sj}}; }

// The party panel's default: the healer in healing mode, else the change
// button while it stands, else the first member.
FormRef PartyDefault() {
  // The member is checked against 0 to 4 before it is used as an index. In mode 6 with member 2
  // the third button is chosen; with member 7 the choice falls through to the tests below.
  if (Panels.ListMode == 6 && Panels.SelectedMember >= 0 && Panels.SelectedMember < 5)
    return fc::kMemberButtons[Panels.SelectedMember];
  const plat::ctl::Control* change = FormControl(fc::WC);
  // A hidden change button must not become the default, so visibility is tested as well as
  // existence.
  if (change && change->Visible()) return fc::WC;
  return fc::WA0;
}

PanelRoles MagicListRoles() {
  // Mode 10 has no action button, so the back button is both default and cancel.
  if (Panels.ListMode == 10) return {fc::P5, fc::P5, fc::P2, {}};
  return {fc::P4, fc::P5, fc::P2, {}};
}

PanelRoles PartyRoles() {
  // Worked out once, so that default, focus and highlight name the same button.
  const FormRef member = PartyDefault();
  return {member, fc::B4C, member, member};
}

PanelRoles EquipmentRoles() {
  // The button is known only at run time, so its reference is made from its name. With none set,
  // focus and highlight are empty.
  const FormRef focus =
      Panels.EquipFocusButton ? FormRef{Panels.EquipFocusButton->Name(), ControlKind::TransBtn} : FormRef{};
  return {{}, fc::B8U, focus, focus};
}

Captions VersionCaptions() { return {{fc::B6D, "戻る"_sj}}; }
// Stands in the message window's row so that captions can be called on any row without a null
// test.
Captions NoCaptions() { return {}; }

using enum TPanelType;
using enum PanelOpening;

// Types 10, 13, 17 and 19 are not used; the item list serves 16 and 18.
// type, panel, opening, keeps last panel, repaints form, captions,
// roles {default, cancel, focus, opening highlight}, live roles
constexpr PanelTypeRow kPanelTypes[] = {
    {Title, fc::B3P, AtOnce, false, true, TitleCaptions, {fc::Command2, {}, fc::Command2, fc::Command2}, nullptr},
    {SlotList, fc::B3U, ByCaller, false, false, SlotListCaptions, {fc::A9N, fc::V1, fc::A8W, {}}, nullptr},
    {CampMenu, fc::B3V, AtOnce, true, true, CampMenuCaptions, {fc::JA, fc::Command1, fc::JA, fc::JA}, nullptr},
    {System, fc::B3W, AtOnce, false, false, SystemCaptions, {{}, fc::Command6, fc::BFD, fc::BFD}, nullptr},
    {MagicList, fc::B3X, ByCaller, false, false, MagicListCaptions, {}, MagicListRoles},
    {Status, fc::B3Z, ByCaller, false, true, StatusCaptions, {fc::Command5, fc::Command9, fc::Command5, fc::Command5}, nullptr},
    {Party, fc::B4A, ByCaller, false, true, PartyCaptions, {}, PartyRoles},
    {FightRetreat, fc::B4D, AtOnce, false, true, FightRetreatCaptions, {fc::QD1, fc::QD2, fc::QD1, fc::QD1}, nullptr},
    {BattleCommands, fc::B4E, ByCaller, false, true, BattleCommandCaptions, {fc::QH, fc::QP, fc::QH, fc::QH}, nullptr},
    {MessageWindow, fc::B4G, FromBackdrop, false, false, NoCaptions, {}, nullptr},
    {Version, fc::B6A, ByCaller, false, false, VersionCaptions, {fc::B6D, fc::B6D, fc::B6D, fc::B6D}, nullptr},
    {Equipment, fc::B8M, ByCaller, false, true, EquipmentCaptions, {}, EquipmentRoles},
    {ItemPick, fc::B9N, ByCaller, false, false, ItemListCaptions, {fc::B9P, fc::B9Q, fc::B8T, {}}, nullptr},
    {ItemView, fc::B9N, ByCaller, false, false, ItemListCaptions, {fc::B9Q, fc::B9Q, fc::B8T, {}}, nullptr},
    {Choice, fc::BEM, ByCaller, false, true, ChoiceCaptions, {fc::BEP0, {}, fc::BEP0, fc::BEP0}, nullptr},
    {PageViewer, fc::BFJ, ByCaller, false, false, PageViewerCaptions, {fc::BFK, fc::BFL, fc::BFK, fc::BFK}, nullptr},
};

}  // namespace

// Returns null for a type that has no row, None among them, so the result must be tested before
// use.
const PanelTypeRow* PanelTypeRowOf(TPanelType type) {
  for (const PanelTypeRow& row : kPanelTypes) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

// The view refers to the constant table itself and stays valid for the whole run.
std::span<const PanelTypeRow> PanelTypeRows() { return kPanelTypes; }

FormRef PanelOfType(TPanelType type) {
  const PanelTypeRow* row = PanelTypeRowOf(type);
  return row ? row->panel : FormRef{};
}

// The first row with this panel wins. Panel B9N appears in two rows, ItemPick and ItemView, but
// both use ItemListCaptions, so the order does not matter.
ButtonCaptions PanelCaptions(FormRef panel) {
  for (const PanelTypeRow& row : kPanelTypes) {
    if (row.panel == panel) return row.captions();
  }
  return {};
}

PanelRoles RolesOfType(TPanelType type) {
  const PanelTypeRow* row = PanelTypeRowOf(type);
  if (!row) return {};
  // A live function takes the place of the row's fixed roles entirely. The rows for MagicList,
  // Party and Equipment leave their fixed roles empty for that reason.
  return row->live_roles ? row->live_roles() : row->roles;
}

// Can be empty, as for SlotList, MagicList and both item lists, so callers must allow for no
// highlight.
FormRef OpeningHighlightOf(TPanelType type) { return RolesOfType(type).opening_highlight; }
