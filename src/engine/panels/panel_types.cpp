#include "engine/panels/panel_types.h"

#include "data/state.h"
#include "data/text.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"

namespace {

using Captions = ButtonCaptions;

bool SavePointRunning() { return SavePointRunningHook && SavePointRunningHook(); }

int KindOfSlot(int slot) {
  if (slot < 0 || slot >= kUnitSlotCount) return 0;
  return Game.Units[size_t(slot)].SlotKind;
}

Captions TitleCaptions() {
  return {{"Command2", "最初から始める"_sj},
          {"Command3", "途中から始める"_sj},
          {"A8L", "原画／ヘルプ"_sj},
          {"BtnScreenChange", "画面/音楽の設定"_sj},
          {"B5Z", "バージョン情報"_sj}};
}

Captions SlotListCaptions() {
  return {{"A9N", SavePointRunning() ? "セーブ"_sj : "ロード"_sj}, {"V1", "戻る"_sj}};
}

Captions CampMenuCaptions() {
  return {{"JA", "魔法"_sj},     {"JC", "強さ"_sj},       {"JD", "隊列"_sj},  {"A4P", "ロード"_sj},
          {"B8L", "装備"_sj},    {"BDQ", "道具情報"_sj},  {"JE", "システム"_sj}, {"A4K", "編成"_sj},
          {"BER", "おやすみ"_sj}, {"Command1", "閉じる"_sj}};
}

Captions SystemCaptions() {
  return {{"BFD", "画面設定"_sj}, {"BEL", "音楽設定"_sj}, {"A9M", "原画／ヘルプ"_sj}, {"Command6", "戻る"_sj}};
}

// The list's action button: cast, enhance or learn; the summon list from the
// status screen (mode 10) has none.
Captions MagicListCaptions() {
  const int mode = Panels.ListMode;
  Captions out;
  if (mode != 10) {
    const std::string& action = mode == 3 ? "強化"_sj : mode == 11 ? "覚える"_sj : "使う"_sj;
    out.push_back({"P4", action});
  }
  out.push_back({"P5", mode == 11 ? "キャンセル"_sj : "戻る"_sj});
  return out;
}

Captions StatusCaptions() {
  Captions out{{"BFV", "≪前へ"_sj}, {"Command5", "次へ≫"_sj}};
  if (KindOfSlot(0) == 2) out.push_back({"BFE", "召喚"_sj});
  out.push_back({"Command9", "戻る"_sj});
  return out;
}

Captions PartyCaptions() {
  Captions out{{"WC", "変更する"_sj}};
  for (std::string_view b : {"WA0", "WA1", "WA2", "WA3", "WA4"}) out.push_back({b, "　"_sj, true});
  out.push_back({"B4C", Panels.OrderDone == 1 ? "完了"_sj : "戻る"_sj});
  return out;
}

Captions FightRetreatCaptions() { return {{"QD1", "戦う"_sj}, {"QD2", "撤退"_sj}}; }

// Summoners eat and summon; the dragon riders call their dragon.
Captions BattleCommandCaptions() {
  Captions out{{"QH", "戦う"_sj}, {"QJ", "魔法"_sj}};
  const int kind = KindOfSlot(Game.ActingSlot);
  if (kind == 2 || kind == 23 || kind == 60 || kind == 79) {
    out.push_back({"VA", "召喚"_sj});
    out.push_back({"BFC", "食べる"_sj});
  } else if (kind == 3 || kind == 9 || (kind == 11 && Game.ScenarioVars[sv::DragonMode] == 1)) {
    out.push_back({"VA", "魔竜"_sj});
  }
  out.push_back({"QM", "防御"_sj});
  out.push_back({"QP", "戻る"_sj});
  return out;
}

Captions EquipmentCaptions() {
  Captions out{{"B8S0", "変更"_sj}, {"B8S1", "変更"_sj}, {"B9U0", "外す"_sj}, {"B9U1", "外す"_sj}, {"B8U", "戻る"_sj}};
  for (std::string_view b : {"B8N0", "B8N1", "B8N2", "B8N3", "B8N4"}) out.push_back({b, "　"_sj, true});
  return out;
}

Captions ItemListCaptions() {
  switch (Panels.ListMode) {
    case 4:
      return {{"B9P", Panels.SynthStep == 1 ? "合成１つめ"_sj : "合成２つめ"_sj}, {"B9Q", "止める"_sj}};
    case 9: return {{"B9P", "頼む"_sj}, {"B9Q", "戻る"_sj}};
    case 12: return {{"B9P", "加える"_sj}, {"B9Q", "キャンセル"_sj}};
    case 13: return {{"B9P", "加える"_sj}, {"B9Q", "戻る"_sj}};
    default: return {{"B9P", "装備する"_sj}, {"B9Q", "戻る"_sj}};
  }
}

Captions ChoiceCaptions() {
  static constexpr std::string_view kButtons[kChoiceOptionSlots] = {"BEP0", "BEP1", "BEP2", "BEP3", "BEP4", "BEP5"};
  Captions out;
  for (int i = 0; i < kChoiceOptionSlots; ++i) out.push_back({kButtons[i], Panels.ChoiceOptions[size_t(i)]});
  return out;
}

Captions PageViewerCaptions() { return {{"BFK", "進む"_sj}, {"BFL", "戻る"_sj}, {"BFM", "終わる"_sj}}; }

// The party panel's default: the healer in healing mode, else the change
// button while it stands, else the first member.
std::string_view PartyDefault() {
  static constexpr std::string_view kMembers[5] = {"WA0", "WA1", "WA2", "WA3", "WA4"};
  if (Panels.ListMode == 6 && Panels.SelectedMember >= 0 && Panels.SelectedMember < 5)
    return kMembers[Panels.SelectedMember];
  const plat::ctl::Control* change = FormControl("WC");
  if (change && change->Visible()) return "WC";
  return "WA0";
}

PanelRoles MagicListRoles() {
  if (Panels.ListMode == 10) return {"P5", "P5", "P2", ""};
  return {"P4", "P5", "P2", ""};
}

PanelRoles PartyRoles() {
  const std::string_view member = PartyDefault();
  return {member, "B4C", member, member};
}

PanelRoles EquipmentRoles() {
  const std::string_view focus =
      Panels.EquipFocusButton ? std::string_view(Panels.EquipFocusButton->Name()) : std::string_view();
  return {"", "B8U", focus, focus};
}

Captions VersionCaptions() { return {{"B6D", "戻る"_sj}}; }
Captions NoCaptions() { return {}; }

using enum TPanelType;
using enum PanelOpening;

// Types 10, 13, 17 and 19 are not used; the item list serves 16 and 18.
// type, panel, opening, keeps last panel, repaints form, captions,
// roles {default, cancel, focus, opening highlight}, live roles
constexpr PanelTypeRow kPanelTypes[] = {
    {Title, "B3P", AtOnce, false, true, TitleCaptions, {"Command2", "", "Command2", "Command2"}, nullptr},
    {SlotList, "B3U", ByCaller, false, false, SlotListCaptions, {"A9N", "V1", "A8W", ""}, nullptr},
    {CampMenu, "B3V", AtOnce, true, true, CampMenuCaptions, {"JA", "Command1", "JA", "JA"}, nullptr},
    {System, "B3W", AtOnce, false, false, SystemCaptions, {"", "Command6", "BFD", "BFD"}, nullptr},
    {MagicList, "B3X", ByCaller, false, false, MagicListCaptions, {}, MagicListRoles},
    {Status, "B3Z", ByCaller, false, true, StatusCaptions, {"Command5", "Command9", "Command5", "Command5"}, nullptr},
    {Party, "B4A", ByCaller, false, true, PartyCaptions, {}, PartyRoles},
    {FightRetreat, "B4D", AtOnce, false, true, FightRetreatCaptions, {"QD1", "QD2", "QD1", "QD1"}, nullptr},
    {BattleCommands, "B4E", ByCaller, false, true, BattleCommandCaptions, {"QH", "QP", "QH", "QH"}, nullptr},
    {MessageWindow, "B4G", FromBackdrop, false, false, NoCaptions, {}, nullptr},
    {Version, "B6A", ByCaller, false, false, VersionCaptions, {"B6D", "B6D", "B6D", "B6D"}, nullptr},
    {Equipment, "B8M", ByCaller, false, true, EquipmentCaptions, {}, EquipmentRoles},
    {ItemPick, "B9N", ByCaller, false, false, ItemListCaptions, {"B9P", "B9Q", "B8T", ""}, nullptr},
    {ItemView, "B9N", ByCaller, false, false, ItemListCaptions, {"B9Q", "B9Q", "B8T", ""}, nullptr},
    {Choice, "BEM", ByCaller, false, true, ChoiceCaptions, {"BEP0", "", "BEP0", "BEP0"}, nullptr},
    {PageViewer, "BFJ", ByCaller, false, false, PageViewerCaptions, {"BFK", "BFL", "BFK", "BFK"}, nullptr},
};

}  // namespace

const PanelTypeRow* PanelTypeRowOf(TPanelType type) {
  for (const PanelTypeRow& row : kPanelTypes) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

std::span<const PanelTypeRow> PanelTypeRows() { return kPanelTypes; }

std::string_view PanelOfType(TPanelType type) {
  const PanelTypeRow* row = PanelTypeRowOf(type);
  return row ? row->panel : std::string_view();
}

ButtonCaptions PanelCaptions(std::string_view panel) {
  for (const PanelTypeRow& row : kPanelTypes) {
    if (row.panel == panel) return row.captions();
  }
  return {};
}

PanelRoles RolesOfType(TPanelType type) {
  const PanelTypeRow* row = PanelTypeRowOf(type);
  if (!row) return {};
  return row->live_roles ? row->live_roles() : row->roles;
}

std::string_view OpeningHighlightOf(TPanelType type) { return RolesOfType(type).opening_highlight; }
