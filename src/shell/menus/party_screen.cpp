// The party panel: healing by magic outside battle, and the battle order.
#include "shell/menus/party_screen.h"

#include <algorithm>
#include <array>

#include "battle/screen/popups.h"
#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "data/text_format.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/input/input_poll.h"
#include "engine/panels/button_face.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/field/field_state.h"
#include "shell/idle_navigation.h"
#include "shell/main_form.h"
#include "shell/menus/cast_levels.h"
#include "shell/menus/party_screen_state.h"

namespace {

constexpr int kHealingMode = 6;
constexpr int kPlainMode = 1;
constexpr int kHealingSpell = 1;
constexpr int kMenuAgain = 3;
constexpr int kMembers = 5;
constexpr int kCostCuttingItems[] = {22, 37, 43, 60, 78, 88, 115};
constexpr int kPartyCostCutItem = 119;
constexpr int kFreeCastingItem = 121;
constexpr int kFaceRowLeft = 10, kFaceRowTop = 8, kFaceRowWidth = 200, kFaceSize = 40;

TForm1& Form() { return *Form1; }

// PartyLast is the index of the last member, not a count, so loops over the party run up to and
// including it. The clamp keeps it within the panel's five rows.
int LastMember() { return std::clamp<int>(Game.PartyLast, 0, kMembers - 1); }

TUnitSlot& Unit(int member) { return Game.Units[size_t(member)]; }

int HealingLevelOf(int member) { return Unit(member).SlotSpellsEffective[kHealingSpell]; }

// Maps a member's index to the form's separately named controls. The index is not checked here and
// must be 0 to 4, as for the two label lookups below.
TZtTransBtn& Button(int i) { return *std::array{&Form().WA0, &Form().WA1, &Form().WA2, &Form().WA3, &Form().WA4}[size_t(i)]; }
plat::ctl::Label& NameLabel(int i) {
  return *std::array{&Form().B4B0, &Form().B4B1, &Form().B4B2, &Form().B4B3, &Form().B4B4}[size_t(i)];
}
plat::ctl::Label& HealLabel(int i) {
  return *std::array{&Form().BEU0, &Form().BEU1, &Form().BEU2, &Form().BEU3, &Form().BEU4}[size_t(i)];
}

void DrawHealLine(int i) {
  RenderCaptionBox(HealLabel(i), HealLine(Panels.MemberSpellLevel[size_t(i)], HealingLevelOf(i) != 0));
}

// Changes the back buffer only; the caller has to present the area.
void RepaintFromBackdrop(int x, int y, int w, int h) {
  plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.PanelBackdrop, x, y, plat::SRCCOPY);
}

// The healing layout: a member per 40 pixels, the healing line under each name.
void OpenHealingPanel(int highlighted) {
  TForm1& f = Form();
  f.B4A.SetBounds(f.B4A.Left(), f.B4A.Top(), 219, 243);
  f.B4C.SetBounds(8, 210, 201, f.B4C.Height());
  for (int i = 0; i < kMembers; ++i) {
    // Member 2, for example, has the button and name at y 88 and the healing line at y 106.
    Button(i).SetBounds(8, 40 * i + 8, Button(i).Width(), Button(i).Height());
    NameLabel(i).SetBounds(24, 40 * i + 8, NameLabel(i).Width(), NameLabel(i).Height());
    HealLabel(i).SetBounds(21, 40 * i + 26, HealLabel(i).Width(), HealLabel(i).Height());
  }
  Panels.CurrentPanel = &f.B4A;
  OpenPanel(TPanelType::Party);
  // All five rows are hidden first and only those of present members come back below, so a smaller
  // party leaves no stale rows.
  for (int i = 0; i < kMembers; ++i) {
    Button(i).Hide();
    NameLabel(i).Hide();
    HealLabel(i).Hide();
  }
  // This button belongs to the battle order layout. It is moved out of the panel here, and JDClick
  // gives it its place back.
  f.WC.SetLeft(-1000);
  EraseControl(f.WC);
  for (int i = 0; i <= LastMember(); ++i) {
    Button(i).Show();
    NameLabel(i).SetCaption(Unit(i).SlotName);
    RenderTransparentLabel(NameLabel(i));
    // Each opening starts from the members' full levels. Heal reopens the panel, so a level
    // stepped down lasts for one healing.
    Panels.MemberSpellLevel[size_t(i)] = HealingLevelOf(i);
    DrawHealLine(i);
  }
  RenderLabelOnKeyColor(NameLabel(std::clamp(highlighted, 0, LastMember())));
  ShowPanel(TPanelType::Party);
  ShowMessageLine("ヒーリングの魔法を使ってＨＰを回復します。"_sj);
}

bool AnyoneHurt() {
  for (int i = 0; i <= LastMember(); ++i) {
    if (Unit(i).SlotHP < Unit(i).SlotMaxHP) return true;
  }
  return false;
}

// The amount each member shows over his head, and his HP filled by it.
void HealEveryone(int power) {
  // The popups are drawn over a saved screen, which is put back once the amounts have been visible
  // for half a second.
  SaveScreen();
  for (int h = 0; h <= LastMember(); ++h) {
    if (Game.OnSeaMap == 1) {
      // The sea map has fixed places, 120 pixels apart: member 2 is at x 250. Elsewhere the
      // members' own screen positions are used.
      SetSlotRect(h, 120 * h + 10, 353, kFaceSize, kFaceSize);
    } else {
      SetSlotRect(h, Field.MemberScreenX[size_t(h)], Field.MemberScreenY[size_t(h)], kFaceSize, kFaceSize);
    }
    TUnitSlot& u = Unit(h);
    // With 80 of 100 HP, a power of 35 heals 20 and a power of 10 heals 10. The inner maximum
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int amount = std::clamp(u.SlotMaxHP - u.SlotHP, 0, std::max(power, 0));
    Battle.PopupText = std::to_string(amount);
    ShowBattlerPopup(h, 1);
    u.SlotHP += amount;
  }
  PresentBackBuffer();
  WaitMs(500);
  RestoreScreen();
  // The cells are redrawn after the restore, because the saved screen dates from before the HP
  // changed.
  for (int h = 0; h <= LastMember(); ++h) {
    Battle.StatusMember = h;
    DrawMemberStatusCell();
  }
  PresentBackBuffer();
}

void Heal(int caster) {
  Panels.SelectedMember = caster;
  // The three refusals come before anything is closed or spent, so the panel stays open for
  // another choice.
  if (HealingLevelOf(caster) == 0) return ShowMessageLine("ヒーリングを覚えていません。"_sj);
  const int level = Panels.MemberSpellLevel[size_t(caster)];
  if (Unit(caster).SlotMP < level) return ShowMessageLine("MPが足りません。"_sj);
  if (!AnyoneHurt()) return ShowMessageLine("ＨＰは現在最大値です。"_sj);
  // The panel has to leave the screen before the effect and the popups play on the map behind it.
  ClosePanel(Form().B4A);
  PresentBackBuffer();
  PlayEffect(Game.OnSeaMap == 1 ? Effect(91) : Effect::CampHealing);
  Game.CurrentSpell.SpellLevel = level;
  Game.CurrentSpell.SpellId = kHealingSpell;
  // Works on the id and level set just above; the power and the shown level are read after it, so
  // this order must stay.
  LoadSpell();
  // Half the caster's magic is added, rounded down: a power of 40 with magic 25 gives 52.
  const int power = Game.Action.ActionPower + Unit(caster).SlotMagic / 2;
  Game.Action.ActionPower = power;
  const int cost = HealingCost(caster, Game.CurrentSpell.SpellLevelShown);
  Unit(caster).SlotMP = std::max(0, Unit(caster).SlotMP - cost);
  HealEveryone(power);
  OpenHealingPanel(caster);
}

// The last member's place in the order is the one left: it is placed without a click.
int OnlyMemberLeft() {
  // PickOrder erases the button of each member it places, so a visible button means a member
  // without a position. With several left this returns the first of them, which PickOrder uses to
  // move the focus.
  for (int i = 0; i <= LastMember(); ++i) {
    if (Button(i).Visible()) return i;
  }
  return -1;
}

// Gives the clicked member the next position. With four members PartyLast is 3: the clicks for
// positions 0 and 1 return and wait, while the click for position 2 goes round the loop again and
// places the remaining member at 3. Three clicks therefore order four members. A member alone
// falls straight through to the end.
void PickOrder(int member) {
  for (;;) {
    Game.ActingSlot = member;
    // Positions collect here and reach Game.PartyOrder only when everyone is placed, so an order
    // left halfway changes nothing.
    PartyScreen.PendingOrder[size_t(member)] = uint8_t(PartyScreen.OrderSlot);
    DrawOrderFace(member, PartyScreen.OrderSlot);
    EraseControl(Button(member));
    EraseControl(NameLabel(member));
    if (PartyScreen.OrderSlot == Game.PartyLast - 1) {
      ++PartyScreen.OrderSlot;
      member = OnlyMemberLeft();
      if (member < 0) return;
      continue;
    }
    if (PartyScreen.OrderSlot < Game.PartyLast) {
      ++PartyScreen.OrderSlot;
      if (const int first = OnlyMemberLeft(); first >= 0) Button(first).SetFocus();
      // Waits for the release so that the same press does not also click the member who just got
      // the focus.
      WaitInputReleased();
      return;
    }
    break;
  }
  for (int i = 0; i <= LastMember(); ++i) Game.PartyOrder[size_t(i)] = PartyScreen.PendingOrder[size_t(i)];
  // From here on WA0Click ignores the members until the order is started again.
  PartyScreen.OrderPicking = 0;
  Panels.OrderDone = 1;
  DrawCommandButton(Form().B4C, "完了"_sj, false);
  PresentBackBuffer();
  Form().B4C.SetFocus();
  WaitInputReleased();
}

}  // namespace

int HealingCost(int caster, int cost) {
  // Each halving rounds down: a cost of 16 with two of these items is 8, then 4, and one party
  // item makes it 2.
  for (int item : kCostCuttingItems) {
    if (MemberHasItemEquipped(caster, item)) cost /= 2;
  }
  for (int h = 0; h <= LastMember(); ++h) {
    if (MemberHasItemEquipped(h, kPartyCostCutItem)) cost /= 2;
  }
  // The floor of 1 comes after all the halvings and before the free case; the other way round,
  // free casting would be raised to 1.
  if (cost == 0) cost = 1;
  if (AnyMemberHasItemEquipped(kFreeCastingItem)) cost = 0;
  return cost;
}

std::string HealLine(int level, bool knows_healing) {
  if (!knows_healing || level == 0) return "使えません"_sj;
  const std::string digits = std::to_string(level);
  // The level ends in the sixth column after the text: 128 gets three spaces, and longer numbers
  // get none.
  return "ヒーリング　　レベル"_sj + std::string(size_t(std::max(0, 6 - int(digits.size()))), ' ') + digits;
}

void StepDownHealingLevels() {
  if (!Form1) return;
  auto& levels = Panels.MemberSpellLevel;
  // Only the members present are looked at, because the array may hold old levels for empty
  // places. Levels 8 and 2 step to 4 and 1, then 2 and 1, then 1 and 1, and only then back to 8
  // and 2.
  const bool any_above_one = std::any_of(levels.begin(), levels.begin() + LastMember() + 1, [](int l) { return l > 1; });
  for (int i = 0; i <= LastMember(); ++i) {
    levels[size_t(i)] = any_above_one ? HalvedCastLevel(levels[size_t(i)]) : HealingLevelOf(i);
    DrawHealLine(i);
  }
  WaitMs(300);
}

void DrawOrderFace(int member, int position) {
  // Position 3, for example, starts at x 130.
  const int x = kFaceSize * position + kFaceRowLeft;
  // The backdrop goes first, since the face is drawn with transparent parts through which an
  // earlier face would show.
  RepaintFromBackdrop(x, kFaceRowTop, kFaceSize, kFaceSize);
  // The face is the second 40-pixel cell of the picture, so a picture narrower than 80 pixels is
  // not drawn from.
  if (LoadPicture("P" + FormatCode3(Unit(member).SlotKind)) && Gfx.WorkBitmap.Width() >= 2 * kFaceSize) {
    DrawTransparent(Gfx.BackBuffer, x, kFaceRowTop, kFaceSize, kFaceSize, Gfx.WorkBitmap, kFaceSize, 0);
  }
  if (CurrentPanelVisible()) PresentControlArea(x, kFaceRowTop, kFaceSize, kFaceSize);
}

void TForm1::JAClick() {
  // The member buttons serve both layouts of this panel; this mode makes WA0Click heal instead of
  // picking the order.
  Panels.ListMode = kHealingMode;
  Panels.SelectedMember = 0;
  ClosePanel(B3V);
  OpenHealingPanel(0);
  Session.RightClickCancel = 1;
}

void TForm1::JDClick() {
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  Panels.ListMode = kPlainMode;
  B4A.SetBounds(B4A.Left(), B4A.Top(), 217, 209);
  WC.SetBounds(8, 176, WC.Width(), WC.Height());
  WC.Show();
  B4C.SetBounds(112, 176, 97, B4C.Height());
  // Rows are closer together than in the healing layout and start at y 56, below the row of faces:
  // member 2 is at y 104.
  for (int i = 0; i < kMembers; ++i) {
    Button(i).SetBounds(8, 24 * i + 56, Button(i).Width(), Button(i).Height());
    NameLabel(i).SetBounds(24, 24 * i + 56, NameLabel(i).Width(), NameLabel(i).Height());
    HealLabel(i).Hide();
  }
  Panels.CurrentPanel = &B4A;
  OpenPanel(TPanelType::Party);
  for (int i = 0; i < kMembers; ++i) {
    Button(i).Hide();
    NameLabel(i).Hide();
    NameLabel(i).SetTransparent(true);
    NameLabel(i).SetCaption(i <= LastMember() ? Unit(i).SlotName : "");
  }
  // The row shows the order in force now; the member buttons stay hidden until WCClick starts a
  // new one.
  for (int i = 0; i <= LastMember(); ++i) DrawOrderFace(i, Game.PartyOrder[size_t(i)]);
  ShowPanel(TPanelType::Party);
  PartyScreen.OrderSlot = 0;
  ShowMessageLine("戦闘時の、攻撃の順番を決定します。"_sj);
}

void TForm1::WCClick() {
  EraseControl(WC);
  // The strip is 200 pixels wide, five faces of 40, so the whole old order disappears.
  RepaintFromBackdrop(kFaceRowLeft, kFaceRowTop, kFaceRowWidth, kFaceSize);
  PresentControlArea(kFaceRowLeft, kFaceRowTop, kFaceRowWidth, kFaceSize);
  for (int i = 0; i <= LastMember(); ++i) {
    Button(i).Show();
    RenderTransparentLabel(NameLabel(i));
  }
  ShowPanel(TPanelType::Party);
  PresentBackBuffer();
  RepaintButtonBackground(B4C);
  WA0.SetFocus();
  RenderLabelOnKeyColor(B4B0);
  // Picking always begins again at position 0. The flag is set last, once the buttons are in
  // place, and WA0Click places nobody without it.
  PartyScreen.OrderSlot = 0;
  Game.ActingSlot = 0;
  PartyScreen.OrderPicking = 1;
}

void TForm1::WA0Click(int member) {
  // The index comes from the button's Tag; anything beyond the present party is ignored before it
  // can index a unit.
  if (member < 0 || member > LastMember()) return;
  if (Panels.ListMode == kHealingMode) return Heal(member);
  if (PartyScreen.OrderPicking == 1) PickOrder(member);
}

void TForm1::B4CClick() {
  Session.RightClickCancel = 0;
  ClosePanel(B4A);
  Session.MenuResult = kMenuAgain;
  ShowMessageLine("");
  // Leaving ends a picking in progress, and the positions collected so far are dropped.
  PartyScreen.OrderPicking = 0;
  Panels.OrderDone = 0;
}

// Assigns the hook outright, whereas InstallMagicListPorts wraps whatever is there. This must run
// first, or the wrapper and its spell list mode are lost.
void InstallPartyScreenPorts() { NavScreens.StepDownCastLevel = StepDownCastLevel; }

void TForm1::WirePartyScreenEvents() {
  using plat::ctl::Control;
  JA.OnClick = [this](Control&) { JAClick(); };
  JD.OnClick = [this](Control&) { JDClick(); };
  WC.OnClick = [this](Control&) { WCClick(); };
  B4C.OnClick = [this](Control&) { B4CClick(); };
  for (TZtTransBtn* button : {&WA0, &WA1, &WA2, &WA3, &WA4}) {
    button->OnClick = [this](Control& sender) { WA0Click(sender.Tag()); };
  }
}
