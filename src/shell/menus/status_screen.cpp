// The status screen, reached by "強さ" on the camp menu.
#include "shell/menus/status_screen.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/text.h"
#include "data/text_format.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/button_face.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/text_draw.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"
#include "shell/menus/equipment_screen.h"

namespace {

constexpr int kMasterLevel = 500;
constexpr int kAvailable = 2;  // SlotRosterState of a reserve character who may join
constexpr int kMenuAgain = 3;
constexpr int kSummonerKinds[] = {2, 23, 60, 79};
constexpr int kStripX = 8, kStripY = 8, kStripW = 376, kStripH = 90;

// 1 while ShowStatus draws; Step checks it so that a click arriving meanwhile does not start a
// second drawing.
int StatusDrawing = 0;

bool Summoner(int kind) { return std::ranges::find(kSummonerKinds, kind) != std::end(kSummonerKinds); }

// An ActingSlot out of range, such as -1, shows the nearest valid slot.
TUnitSlot& Shown() { return Game.Units[size_t(std::clamp(Game.ActingSlot, 0, kUnitSlotCount - 1))]; }

std::string Line(const char* label_utf8, int value) { return ToGameText(label_utf8) + std::to_string(value); }

void ShowSummonButton(TForm1& form, const TUnitSlot& unit) {
  if (Summoner(unit.SlotKind)) {
    form.BFE.Show();
    // On the first opening the panel is not up yet, so the button's face is painted here only when
    // moving between characters.
    if (form.B3Z.Visible()) DrawCommandButton(form.BFE, "召喚"_sj, false);
  } else {
    EraseControlIfWindow(form.BFE);
  }
}

void DrawBaseAbilities(TForm1& form, const TUnitSlot& u) {
  BeginInfoBox(form.BDY);
  DrawBoxText(5, 5, "基本能力"_sj);
  const std::pair<const char*, int> rows[] = {
      {"レベル‥‥‥", u.SlotLevel}, {"最大ＨＰ‥‥", u.SlotMaxHP}, {"最大ＭＰ‥‥", u.SlotMaxMP},
      {"攻撃力‥‥‥", u.SlotAttack}, {"守備力‥‥‥", u.SlotDefence}, {"魔力‥‥‥‥", u.SlotMagic},
      {"移動‥‥‥‥", u.SlotMove},   {"経験値‥‥‥", u.SlotExp},
  };
  int y = 21;
  for (const auto& [label, value] : rows) {
    DrawBoxText(10, y, Line(label, value));
    y += 16;
  }
  // The eight rows above run from y 21 to 133 in steps of 16, so this line takes the next place;
  // another row would have to move it.
  DrawBoxText(10, 149, NextLevelLine(u.SlotLevel));
  EndInfoBox(form.BDY);
}

void DrawEquipment(TForm1& form, const TUnitSlot& u) {
  // The sums start from the character's own abilities and take in both items: an attack of 50 with
  // items of 12 and 3 shows 65. The unit itself is not changed.
  int attack = u.SlotAttack, defence = u.SlotDefence, magic = u.SlotMagic, move = u.SlotMove;
  BeginInfoBox(form.BDZ);
  int y = 8;
  for (auto [item, plus] : {std::pair{u.SlotEquip1, u.SlotEquip1Plus}, std::pair{u.SlotEquip2, u.SlotEquip2Plus}}) {
    // Fills the shared Game.CurrentItem, so the name and bonuses must be used before the next item
    // is loaded.
    LoadEquippedItem(item, plus);
    DrawBoxText(5, y, Game.CurrentItem.Name);
    attack += Game.CurrentItem.Attack;
    defence += Game.CurrentItem.Defence;
    magic += Game.CurrentItem.Magic;
    move += Game.CurrentItem.Move;
    y += 16;
  }
  EndInfoBox(form.BDZ);
  BeginInfoBox(form.BEA);
  DrawBoxText(5, 5, "装備後の能力"_sj);
  DrawBoxText(10, 21, Line("攻撃力‥‥‥", attack));
  DrawBoxText(10, 37, Line("守備力‥‥‥", defence));
  DrawBoxText(10, 53, Line("魔力‥‥‥‥", magic));
  DrawBoxText(10, 69, Line("移動‥‥‥‥", move));
  EndInfoBox(form.BEA);
}

void DrawMoney(TForm1& form) {
  BeginInfoBox(form.BFB);
  char text[32];
  std::snprintf(text, sizeof text, "%8d", Game.Gold);
  DrawBoxText(10, 2, "所持金 "_sj + text + " G");
  EndInfoBox(form.BFB);
}

// The screen under the panel, darkened towards a blue fade, behind the portrait.
void DrawPortraitStrip() {
  plat::Bitmap& a = Gfx.LayerA;
  // The shared layer is only ever enlarged here, never cut down to the strip.
  a.Resize(std::max(a.Width(), kStripW), std::max(a.Height(), kStripH));
  FillBox(a, 0, 0, 50, kStripH, plat::ColorRef(0, 0, 255));
  FillBox(a, 50, 0, kStripW, kStripH, plat::kBlackColor);
  // Slanted lines lay the fade over the two fills: line j runs from x = j at the top to x = j -
  // 100 at the bottom, from full blue at 0 to black at 255.
  for (int j = 0; j <= 255; ++j) DrawLine(a, j, 0, j - 100, kStripH, plat::ColorRef(0, 0, 255 - j));
  plat::Bitmap& sheet = Gfx.LayerSheet;
  sheet.Resize(kStripW, kStripH);
  // Taken from the picture kept from under the panel, not from the back buffer. Redrawing for
  // another character would otherwise darken the strip again and leave the previous portrait in
  // it.
  plat::Blit(sheet, 0, 0, kStripW, kStripH, Gfx.PanelUnderlay, kStripX, kStripY, plat::SRCCOPY);
  BlendBitmapRect(sheet, 0, 0, kStripW, kStripH, a, 0, 0, kBlendDarken);
  plat::Blit(Gfx.BackBuffer, kStripX, kStripY, kStripW, kStripH, sheet, 0, 0, plat::SRCCOPY);
}

std::string PortraitName(const TUnitSlot& u) {
  if (u.SlotKind != 2) return "K" + FormatCode3(u.SlotKind);
  // Kind 2 has its picture chosen by costume and never uses the name built from its number.
  return u.SlotCostume == 11 ? "K002B" : "K083";
}

// A portrait the program does not carry leaves the strip empty: never the
// picture loaded before it.
void DrawPortrait(const TUnitSlot& u) {
  if (LoadPicture(PortraitName(u))) {
    plat::Blit(Gfx.BackBuffer, 243, 8, 140, 90, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  }
  DrawOutlinedText(20, 20, u.SlotName);
}

void DrawStripBevel() {
  plat::Bitmap& b = Gfx.BackBuffer;
  FrameBox(b, 8, 8, 384, 98, plat::kWhiteColor);
  FrameBox(b, 9, 9, 383, 97, plat::ColorRef(224, 224, 224));
  DrawLine(b, 8, 8, 8, 98, plat::ColorRef(128, 128, 128));
  DrawLine(b, 8, 8, 384, 8, plat::ColorRef(128, 128, 128));
  DrawLine(b, 9, 9, 9, 97, plat::kBlackColor);
  DrawLine(b, 9, 9, 383, 9, plat::kBlackColor);
}

void Step(int step) {
  // Ignores the button while a drawing is under way, as ActingSlot must not change in the middle
  // of it.
  if (StatusDrawing == 1) return;
  Game.ActingSlot = StepStatusSlot(Game.ActingSlot, step);
  ShowStatus();
  // One press moves one character: the next step needs a release first.
  WaitInputReleased();
}

}  // namespace

std::string NextLevelLine(int level) {
  if (level >= kMasterLevel) return "マスターレベル"_sj;
  // Level 10 needs 25 * 10 * 11 = 2750. The LL constant makes the whole product 64 bits wide.
  const long long need = 25LL * level * (level + 1);
  return "必要経験値‥"_sj + std::to_string(need);
}

int StepStatusSlot(int from, int step) {
  if (Game.ReserveMode != 1) {
    const int members = std::max(0, int(Game.PartyLast)) + 1;
    // The second modulo brings negative results back into range: from member 0 a step of -1 among
    // four gives -1, then 3.
    return ((from + step) % members + members) % members;
  }
  // Tries each slot in the step's direction, going round the ends. The last try is the starting
  // slot itself, which is also the result when nobody is available.
  for (int i = 1; i <= kUnitSlotCount; ++i) {
    const int slot = ((from + step * i) % kUnitSlotCount + kUnitSlotCount) % kUnitSlotCount;
    if (Game.Units[size_t(slot)].SlotRosterState == kAvailable) return slot;
  }
  return from;
}

void ShowStatus() {
  TForm1* form = Form1;
  if (!form) return;
  // Everything below is drawn without the labels presenting themselves, so the finished screen
  // appears at once at the end. Both guards undo themselves on return.
  plat::RestoreOnExit no_present(Texts.LabelNoPresent, uint8_t(1));
  plat::RestoreOnExit drawing(StatusDrawing, 1);
  const TUnitSlot& unit = Shown();
  Panels.CurrentPanel = &form->B3Z;
  // The magic code finds its character through SelectedMember, so it has to name the same unit as
  // the rest of the screen.
  Panels.SelectedMember = std::clamp(Game.ActingSlot, 0, kUnitSlotCount - 1);
  // Noted before OpenPanel, because the choice at the end depends on how the panel stood on entry.
  const bool was_visible = form->B3Z.Visible();
  ShowSummonButton(*form, unit);
  if (!was_visible) OpenPanel(TPanelType::Status);
  DrawBaseAbilities(*form, unit);
  DrawEquipment(*form, unit);
  DrawMoney(*form);
  DrawMagicTable(form->BEB, 2);
  RenderCaptionBox(form->Label4, "覚えている魔法"_sj);
  DrawPortraitStrip();
  DrawPortrait(unit);
  // Comes last of the three, as the strip and the portrait cover the pixels where the frame runs.
  DrawStripBevel();
  if (was_visible) {
    // The panel's area, as far as the game area reaches.
    PresentControlArea(8, 8, kScreenWidth - 8, kScreenHeight - 8);
  } else {
    ShowPanel(TPanelType::Status);
  }
}

void TForm1::JCClick() {
  Session.RightClickCancel = 1;
  ClosePanel(B3V);
  PumpMessages();
  // The screen starts with the first member each time it is opened from the menu.
  Game.ActingSlot = 0;
  ShowStatus();
}

void TForm1::Command5Click() { Step(+1); }
void TForm1::BFVClick() { Step(-1); }

void TForm1::Command9Click() {
  Session.RightClickCancel = 0;
  ClosePanel(B3Z);
  Session.MenuResult = kMenuAgain;
}
