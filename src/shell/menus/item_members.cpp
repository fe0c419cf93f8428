// The item panel's member lists: the party organised from the reserve on the
// field ("編成"), and the attack groups a boss battle calls one after another.
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/move_character.h"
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
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_screen.h"
#include "shell/menus/item_panel.h"
#include "shell/menus/item_panel_state.h"
#include "shell/menus/party_members.h"

namespace {

// ConfirmOrganiseMember and ConfirmAttackMember post this value when a selection is complete, and
// AbandonOrganisation posts kMenuAgain.
constexpr int kMenuChosen = 1;
constexpr int kMenuAgain = 3;
constexpr int kFirstReserve = 20;
constexpr int kAvailable = 2;
constexpr int kLastPartySlot = 4;
constexpr int kLastRetry = 4;
constexpr int kPlainWidth = 593;

TForm1& Form() { return *Form1; }

// An out-of-range slot is clamped to the nearest end of the table instead of being read outside
// it, so a slot of -1 gives slot 0.
TUnitSlot& Unit(int slot) { return Game.Units[size_t(std::clamp(slot, 0, kUnitSlotCount - 1))]; }

// Both conditions must hold: a character in roster state 2 with no HP left is not offered. The
// index is not clamped here, so callers must keep it within the unit table.
bool Available(int slot) {
  const TUnitSlot& u = Game.Units[size_t(slot)];
  return u.SlotRosterState == kAvailable && u.SlotHP > 0;
}

bool AnyAvailable() {
  for (int s = kFirstReserve; s < kUnitSlotCount; ++s) {
    if (Available(s)) return true;
  }
  return false;
}

// The row count comes from the first zero in the work table, which can serve as the end mark
// because reserve slots start at 20. With slots 21 and 24 listed, the table holds 21, 24, 0 and
// the result is 2.
int ListedMembers() {
  int rows = 0;
  while (rows < kWorkTableSize && Timing.WorkTable[size_t(rows)] != 0) ++rows;
  return rows;
}

void ToBlack() {
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, plat::kBlackColor);
  PresentBackBuffer();
}

// The field under the party as it now is, kept as the picture the menus close onto.
void RedrawFieldAndBar() {
  const int no_present = Session.NoPresent;
  // Presenting is held off while the field is drawn, and the previous value is put back rather
  // than 0, so a caller that had already set it keeps its setting.
  Session.NoPresent = 1;
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  Session.NoPresent = no_present;
  // The copy is taken before the status bar is drawn, so the kept field picture holds no bar. The
  // finished back buffer is left for the caller to present.
  plat::Blit(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  DrawPartyStatusBar();
}

// The party's kinds, leader first, remembered so that backing out can bring
// the same members back; the places after the last member are cleared, so a
// party remembered earlier leaves no one behind in them.
void RememberParty(int last) {
  for (int i = 0; i <= kLastPartySlot; ++i) {
    // With last = 2, the kinds of slots 0 to 2 are stored and places 3 and 4 become 0.
    // AbandonOrganisation stops at the first 0.
    Game.ScenarioVars[size_t(sv::RememberedParty + i)] = i <= last ? Unit(i).SlotKind : 0;
  }
}

// One member of the battle screen drawn again in its slot, or erased from it.
void RedrawBattleSlot(int slot, bool draw) {
  // EraseActor takes no slot of its own, so the acting slot has to be set before it is called.
  Game.ActingSlot = slot;
  EraseActor();
  if (draw) {
    // The strip flag is held at 0 while the combatant is drawn and then restored, since the
    // member's own status cell is drawn separately below.
    const int strip = Battle.StatusStripRedraw;
    Battle.StatusStripRedraw = 0;
    DrawCombatant(slot);
    Battle.StatusStripRedraw = strip;
  }
  Battle.StatusMember = slot;
  DrawMemberStatusCell();
  PresentBackBuffer();
}

std::string MemberListPrompt() {
  // Only the second to fourth attacks of a battle have their own prompt. A first attack, or any
  // pick outside battle, gets the general one.
  if (Battle.InBattle == 1) {
    switch (Battle.RetryCount) {
      case 2: return "第２次攻撃メンバーを選んで下さい。"_sj;
      case 3: return "第３次攻撃メンバーを選んで下さい。"_sj;
      case 4: return "最終攻撃メンバーを選んで下さい。"_sj;
      default: break;
    }
  }
  return "加えるメンバーを選んで下さい。"_sj;
}

// The member's face for the card: the picture's second frame turned to face
// right, kept in LayerB; false when the program does not carry it.
bool LoadCardFace(int kind) {
  if (!LoadPicture("P" + FormatCode3(kind))) return false;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  // The mirrored area reaches x = 80 and y = 40, so a smaller picture is refused and the card is
  // drawn without a face.
  if (picture.Width() < 80 || picture.Height() < 40) return false;
  MirrorRegion(picture, 40, 0, 40, 40);
  plat::Bitmap& b = Gfx.LayerB;
  // The layer only grows here, so a larger size set by another user of it is kept.
  b.Resize(std::max(b.Width(), 160), std::max(b.Height(), 80));
  plat::Blit(b, 0, 0, 160, 80, picture, 0, 0, plat::SRCCOPY);
  return true;
}

std::string Gauge(const char* label, int value, int max) {
  char text[48];
  // Both numbers are padded to five places so that the HP and MP lines align: 42 of 120 gives "HP
  // 42/  120".
  std::snprintf(text, sizeof text, "%s%5d/%5d", label, value, max);
  return text;
}

void DrawCard(const TUnitSlot& u) {
  // The face must be fetched before the box is begun: loading puts the picture in WorkBitmap,
  // which is also where the card is composed. That is why the face is kept in LayerB.
  const bool face = LoadCardFace(u.SlotKind);
  const plat::ctl::Control& card = Form().BFU;
  BeginInfoBox(card);
  if (face) DrawTransparent(Gfx.WorkBitmap, 2, 8, 40, 40, Gfx.LayerB, 40, 0);
  DrawBoxText(42, 5, u.SlotName);
  DrawBoxText(172, 5, "Lv " + std::to_string(u.SlotLevel));
  DrawBoxText(109, 21, Gauge("HP", u.SlotHP, u.SlotMaxHP));
  DrawBoxText(109, 37, Gauge("MP", u.SlotMP, u.SlotMaxMP));
  EndInfoBox(card);
}

// The chosen row's character, from the reserve slot the row was listed with.
bool TakeChosen(int row) {
  // A false result leaves the panel open and nothing moved, and both confirm methods then return
  // without advancing the slot.
  if (row < 0 || row >= ListedMembers()) return false;
  ItemPanel.ChosenReserveSlot = Timing.WorkTable[size_t(row)];
  ClosePanel(Form().B9N);
  MoveCharacter(Panels.OrganiseSlot, ItemPanel.ChosenReserveSlot, 0);
  return true;
}

// Replaces the provisional party end of 4 with the slot really filled last, remembers that party,
// and posts the result last, once both are in place.
void FinishOrganisation(int last) {
  Game.PartyLast = int16_t(last);
  RememberParty(last);
  Session.MenuResult = kMenuChosen;
}

}  // namespace

// Runs afresh for each place to fill. Other uses of the panel move and hide the same controls, so
// the whole layout is set again here before the list is rebuilt from the characters still
// available.
void ShowMemberSelectList() {
  TForm1& f = Form();
  f.B9N.SetWidth(kPlainWidth);
  for (plat::ctl::Control* c : std::initializer_list<plat::ctl::Control*>{
           &f.B8V2, &f.BAA2, &f.BDP1, &f.BDP2, &f.Label63, &f.Label64, &f.Label3A, &f.BAC, &f.BFU, &f.BDH}) {
    c->Hide();
  }
  f.B9P.Show();
  f.BAC.SetBounds(177, 121, f.BAC.Width(), f.BAC.Height());
  f.BDP0.SetLeft(177);
  f.BDP0.Show();
  f.BFU.SetBounds(352, 8, 233, 56);
  Panels.CurrentPanel = &f.B9N;
  OpenPanel(TPanelType::ItemPick);
  f.B8T.Clear();
  // Cleared before filling, because the first zero after the last row is what ListedMembers counts
  // to. A shorter list would otherwise keep rows of the longer one before it.
  Timing.WorkTable.fill(0);
  for (int s = kFirstReserve; s < kUnitSlotCount; ++s) {
    if (!Available(s)) continue;
    // The list's count before the add is the index of the row about to be added, so the table and
    // the list stay in step. Adding the name first would shift every slot by one row.
    Timing.WorkTable[size_t(f.B8T.Count())] = s;
    f.B8T.Add(Game.Units[size_t(s)].SlotName);
  }
  DrawEmptyBox(f.BAA2);
  DrawEmptyBox(f.BAC);
  DrawEmptyBox(f.BFU);
  RenderCaptionBox(f.B8V2, " ");
  RenderCaptionBox(f.BDP0, " ");
  f.B8T.SetItemIndex(-1);
  DrawEmptyBox(f.BDH);
  ShowPanel(TPanelType::ItemPick);
  ShowMessageLine(MemberListPrompt());
  ItemPanel.SecondClickArmed = 0;
}

void ShowMemberCard(int row) {
  if (row < 0 || row >= ListedMembers()) return;
  TForm1& f = Form();
  Panels.SelectedMember = Timing.WorkTable[size_t(row)];
  // The magic is recalculated before the table below is drawn from it.
  RecalcMemberMagic(Panels.SelectedMember);
  const TUnitSlot& u = Unit(Panels.SelectedMember);
  // Each load replaces the current item, so the first item must be drawn before the second is
  // loaded.
  LoadEquippedItem(u.SlotEquip1, u.SlotEquip1Plus);
  DrawItemDetails(f.B8V2, f.BAA2);
  LoadEquippedItem(u.SlotEquip2, u.SlotEquip2Plus);
  DrawItemDetails(f.BDP0, f.BAC);
  DrawMagicTable(f.BDH, 1);
  DrawCard(u);
  // Drawing a card disarms the list again, so only two presses with no card drawn between them let
  // the list go.
  ItemPanel.SecondClickArmed = 0;
}

void TForm1::A4KClick() {
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  Panels.ListMode = kListOrganise;
  // Must come before the members leave their slots, since AbandonOrganisation rebuilds the party
  // from these kinds.
  RememberParty(Game.PartyLast);
  for (int s = 1; s <= std::min<int>(Game.PartyLast, kLastPartySlot); ++s) ReturnToReserve(s, 0);
  ToBlack();
  WaitMs(500);
  if (Game.PartyLast == 0) {
    RedrawFieldAndBar();
    PresentBackBuffer();
  }
  // The party end stands at 4 while places are being filled; finishing or abandoning writes the
  // real value. Picking starts at slot 1, so the leader in slot 0 stays.
  Game.PartyLast = kLastPartySlot;
  Panels.OrganiseSlot = 1;
  ShowMemberSelectList();
}

void ConfirmOrganiseMember(int row) {
  if (!TakeChosen(row)) return;
  WaitMs(300);
  // Lowered to the slot just filled for this one redraw, so the picture shows the party as far as
  // it is chosen, then raised to 4 again for the next pick.
  Game.PartyLast = int16_t(Panels.OrganiseSlot);
  RedrawFieldAndBar();
  PresentBackBuffer();
  Game.PartyLast = kLastPartySlot;
  // Keeps the slot just filled while the counter moves on. After filling slot 2 with nobody left
  // in the reserve, the party ends at 2, not 3.
  const int filled = Panels.OrganiseSlot++;
  // With nobody left to add, the party is complete as it stands.
  if (Panels.OrganiseSlot > kLastPartySlot || !AnyAvailable()) return FinishOrganisation(filled);
  ShowMemberSelectList();
}

void AbandonOrganisation() {
  // Everyone goes back to the reserve first, because the remembered members are looked up there by
  // kind.
  for (int s = 1; s <= kLastPartySlot; ++s) ReturnToReserve(s, 0);
  Game.PartyLast = 0;
  for (int i = 1; i <= kLastPartySlot; ++i) {
    const int kind = Game.ScenarioVars[size_t(sv::RememberedParty + i)];
    if (kind == 0) break;
    const int from = ReserveSlotHolding(kind);
    // A kind not found in the reserve is skipped without leaving a gap, as the target is always
    // one past the current end. If the second of three is missing, the third goes to slot 2.
    if (from == 0) continue;
    MoveCharacter(Game.PartyLast + 1, from, 1);
    ++Game.PartyLast;
  }
  ToBlack();
  WaitMs(400);
  RedrawFieldAndBar();
  PresentBackBuffer();
  Session.MenuResult = kMenuAgain;
  Panels.ListMode = kListEquip;
  ShowMessageLine("");
  Form().BDP0.SetLeft(184);
  Form().BDP0.Hide();
}

void ConfirmAttackMember(int row) {
  if (!TakeChosen(row)) return;
  // Asked after the chosen character has been moved, so that it tells whether another place can
  // still be filled.
  const bool none_left = !AnyAvailable();
  WaitMs(400);
  RedrawBattleSlot(Panels.OrganiseSlot, true);
  if (!none_left) WaitMs(400);
  ++Panels.OrganiseSlot;
  if (Panels.OrganiseSlot > kLastPartySlot) {
    Session.MenuResult = kMenuChosen;
  } else if (none_left) {
    // The group ends early here, so the places it leaves unfilled are erased from the screen. If
    // slot 2 took the last character, slots 3 and 4 are cleared.
    for (int s = Panels.OrganiseSlot; s <= kLastPartySlot; ++s) RedrawBattleSlot(s, false);
    Session.MenuResult = kMenuChosen;
  } else {
    ShowMemberSelectList();
  }
}

void StepBackAttackOrder() {
  ClosePanel(Form().B9N);
  // On the last attack slot 0 cannot be stepped back into, so its member stays. At the floor no
  // one is returned and no result is posted: the list simply opens again.
  const int floor = Battle.RetryCount == kLastRetry ? 1 : 0;
  const int before = Panels.OrganiseSlot;
  Panels.OrganiseSlot = std::max(Panels.OrganiseSlot - 1, floor);
  if (Panels.OrganiseSlot == before) {
    WaitMs(700);
  } else {
    WaitMs(400);
    ReturnToReserve(Panels.OrganiseSlot, 0);
    RedrawBattleSlot(Panels.OrganiseSlot, false);
    WaitMs(400);
  }
  // Opened after the return to the reserve, so the character just taken back can be listed again.
  ShowMemberSelectList();
}
