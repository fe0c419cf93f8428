// The summon list: the status screen's "召喚" and the battle's summon command.
#include "shell/menus/summon_list.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/state.h"
#include "data/rounding.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/summons.h"
#include "data/text.h"
#include "data/text_format.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/input/input_poll.h"
#include "engine/panels/info_box.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"
#include "shell/menus/magic_list.h"
#include "shell/menus/magic_panel.h"

namespace {

constexpr int kMenuChosen = 1;
constexpr int kListWidth = 361, kListHeight = 341;
constexpr int kSummonerKind = 2;  // the one kind that calls every summon
// Codes as they stand in Game.SummonList, not rows. ListedSummons drops them for any kind other
// than kSummonerKind.
constexpr int kSummonerOnly[] = {4, 6, 8, 11, 13, 15};
constexpr int kNameColumns = 10;  // full-width characters before the cost
constexpr int kGridStep = 20;
constexpr uint32_t kGridColor = 0x3F3F3F;  // (63,63,63)

const char* const kNoSummonsText = "まだ召喚出来るモンスターはいません。";
const char* const kSummonListText = "召喚モンスターのリストです。";

bool SummonerOnly(int summon) { return std::ranges::find(kSummonerOnly, summon) != std::end(kSummonerOnly); }

// Built anew on each call from the listed unit and the party's list. A row number therefore means
// something only while both stay as they were when P2 was filled.
std::vector<int> ShownSummons() { return ListedSummons(ListedUnit().SlotKind, Game.SummonList); }

// The summon on a line of the list, 0 for none.
int SummonOnRow(int row) {
  // The range test also takes the -1 of a list without a selection. 0 can stand for none because
  // ListedSummons stops at the first 0 and so never lists one.
  const std::vector<int> shown = ShownSummons();
  return row >= 0 && row < int(shown.size()) ? shown[size_t(row)] : 0;
}

// Reads Game.CurrentSummon, so LoadSummon must have run for this line first. A full-width
// character takes two bytes in CP932: a name of 12 bytes counts as 6 columns and gets 4 blanks,
// and one of 20 bytes or more still gets one blank before the cost.
std::string SummonLine() {
  const std::string& name = Game.CurrentSummon.Name;
  const int blanks = std::max(1, kNameColumns - int(name.size()) / 2);
  std::string line = name;
  for (int i = 0; i < blanks; ++i) line += "　"_sj;
  char cost[16];
  std::snprintf(cost, sizeof cost, "%3d", Game.CurrentSummon.MPCost);
  return line + cost;
}

// A remembered row belongs to a party member; it must name a line of this list.
int* RememberedRowSlot() {
  // The party's rows lie side by side from sv::LastSummonRow on. The pointer leads into the
  // scenario variables themselves, so writing through it changes what is remembered; a member
  // outside the party has no slot and gets nullptr.
  const int member = Panels.SelectedMember;
  if (member < 0 || member >= kPartySlots) return nullptr;
  return &Game.ScenarioVars[size_t(sv::LastSummonRow + member)];
}

// Gives -1, no selection, for an empty list, and the first line when remembering is off or the
// member has no slot.
int StartingRow(int lines) {
  if (lines == 0) return -1;
  if (Game.ScenarioVars[sv::OptRememberMagic] != 1) return 0;
  int* remembered = RememberedRowSlot();
  if (!remembered) return 0;
  // The list may have become shorter since the row was stored: a remembered 5 in a list of 4 lines
  // becomes 0, and the 0 is stored as well.
  if (*remembered == -1 || *remembered >= lines) *remembered = 0;
  return *remembered;
}

// Loads the summon of the selected line as the member sees it; in battle it
// becomes the member's choice.
void SelectSummonFromRow(int row) {
  const int summon = SummonOnRow(row);
  LoadSummon(summon);
  const int member = Panels.SelectedMember;
  // This runs whenever a line's information is shown, not just on the final choice, so in battle
  // BattleParam follows the selection. The range test guards the index, since SelectedMember can
  // be negative.
  if (Battle.InBattle == 1 && member >= 0 && member < kBattleSlotCount) {
    Battle.BattleParam[size_t(member)] = summon;
  }
}

void DrawGrid(plat::Bitmap& box, int w, int h) {
  for (int y = kGridStep; y < h; y += kGridStep) {
    for (int x = kGridStep; x < w; x += kGridStep) FrameBox(box, kGridStep, kGridStep, x, y, kGridColor);
  }
}

// Centres the picture: one of 100x80 in a box of 200x150 keeps its size and goes to (50, 35). One
// that has to change size is first stretched into a bitmap of its own, because the transparent
// copy here works at one size.
void DrawFittedPicture(plat::Bitmap& box, const plat::Bitmap& picture, int w, int h) {
  const PictureSize size = FitPicture({picture.Width(), picture.Height()}, {w, h});
  const int x = (w - size.width) / 2, y = (h - size.height) / 2;
  if (size == PictureSize{picture.Width(), picture.Height()}) {
    plat::BlitTransparent(box, x, y, size.width, size.height, picture, 0, 0);
    return;
  }
  plat::Bitmap fitted;
  fitted.Resize(size.width, size.height);
  // This mode drops pixels instead of blending them. Blended edges would hold new shades that the
  // transparent copy no longer takes for background.
  fitted.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(fitted, 0, 0, size.width, size.height, picture, 0, 0, picture.Width(), picture.Height(),
                    plat::SRCCOPY);
  plat::BlitTransparent(box, x, y, size.width, size.height, fitted, 0, 0);
}

// Two lines deep on each side, dark at the top and left, light at the bottom and right. The lines
// share corner pixels, so their order decides which colour a corner ends with.
void DrawRaisedBevel(plat::Bitmap& box, int w, int h) {
  DrawLine(box, 0, 0, w, 0, plat::ColorRef(128, 128, 128));
  DrawLine(box, 0, 0, 0, h, plat::ColorRef(128, 128, 128));
  DrawLine(box, 1, 1, w, 1, plat::kBlackColor);
  DrawLine(box, 1, 1, 1, h, plat::kBlackColor);
  DrawLine(box, w - 1, 0, w - 1, h, plat::kWhiteColor);
  DrawLine(box, 0, h - 1, w - 1, h - 1, plat::kWhiteColor);
  DrawLine(box, 1, h - 2, w - 2, h - 2, plat::ColorRef(224, 224, 224));
  DrawLine(box, w - 2, 1, w - 2, h - 1, plat::ColorRef(224, 224, 224));
}

// The list at its summon size with its headings (the status screen's and the
// battle's summon commands share it).
void PlaceSummonList(TForm1& form) {
  // The panel also serves the magic list, so the mark, the size, the box height and the headings
  // are set at each entry instead of being taken as left.
  Panels.MagicListSummons = 1;
  form.B3X.SetBounds(form.B3X.Left(), form.B3X.Top(), kListWidth, kListHeight);
  PlaceInfoBox(form, kInfoBoxSummonHeight);
  SetListHeadings(form, "召喚モンスター　消費MP"_sj);
}

}  // namespace

// A 0 ends the list, while a barred summon is merely skipped. With owned {4, 2, 6, 0, 9}, kind 1
// sees {2} and kind 2 sees {4, 2, 6}; the 9 behind the 0 is not reached.
std::vector<int> ListedSummons(int kind, std::span<const int> owned) {
  std::vector<int> shown;
  for (int summon : owned) {
    if (summon == 0) break;
    if (kind != kSummonerKind && SummonerOnly(summon)) continue;
    shown.push_back(summon);
  }
  return shown;
}

PictureSize FitPicture(PictureSize picture, PictureSize box) {
  // An empty picture has no proportions, and a zero side would become a divisor below.
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  if (picture.width <= box.width && picture.height <= box.height) return picture;
  // The picture's own shape picks the side, and a square one takes the box's height. A picture of
  // 200x101 in a box of 100x100 gives width 100 and height 50.5, which goes to the even 50. The
  // products are formed in 64 bits so that large sides can't overflow.
  if (picture.width > picture.height) {
    return {box.width, int(RoundHalfEven(int64_t(box.width) * picture.height, picture.width))};
  }
  return {int(RoundHalfEven(int64_t(box.height) * picture.width, picture.height)), box.height};
}

void ShowSummonList() {
  TForm1* form = Form1;
  if (!form) return;
  // Has to come before the LoadSummon calls below, since the costs depend on the acting slot.
  Game.ActingSlot = Panels.SelectedMember;
  if (Panels.ListMode == kSummonInfoMode) {
    form->P4.Hide();
  } else {
    form->P4.Show();
  }
  Panels.CurrentPanel = &form->B3X;
  if (!form->B3X.Visible()) OpenPanel(TPanelType::MagicList);
  form->P2.Clear();
  // Each pass overwrites Game.CurrentSummon, so after the loop it holds the last summon listed
  // until ShowSummonInfo loads the selected one.
  for (int summon : ShownSummons()) {
    LoadSummon(summon);
    form->P2.Add(SummonLine());
  }
  {
    // The flag stays 1 to the end of this block and then gets its former value back, also when
    // something inside throws. ShowPanel stands outside the block so that it runs with the flag
    // restored.
    plat::RestoreOnExit no_present(Texts.LabelNoPresent, uint8_t(1));
    DrawEmptyInfoBox(form->BAD);
    RenderListHeadings(*form);
    form->P2.SetItemIndex(StartingRow(form->P2.Count()));
    if (form->P2.ItemIndex() >= 0) ShowSummonInfo();
  }
  ShowPanel(TPanelType::MagicList);
}

void ShowSummonInfo() {
  TForm1* form = Form1;
  if (!form) return;
  const int row = form->P2.ItemIndex();
  if (row < 0 || SummonOnRow(row) == 0) {
    DrawEmptyInfoBox(form->BAD);
    ShowMessageLine(ToGameText(kNoSummonsText));
    return;
  }
  // Loads Game.CurrentSummon, which the reference below and the texts in the box read.
  SelectSummonFromRow(row);
  const TSummonRecord& summon = Game.CurrentSummon;
  plat::Bitmap picture;
  // LoadPicture leaves its result in Gfx.WorkBitmap, the same bitmap the box is drawn in from
  // BeginInfoBox on. Without this copy the picture would be lost.
  if (LoadPicture("m" + FormatCode3(summon.PictureCode))) picture = Gfx.WorkBitmap;
  BeginInfoBox(form->BAD);
  plat::Bitmap& box = Gfx.WorkBitmap;
  const int w = box.Width(), h = box.Height();
  DrawGrid(box, w, h);
  // When loading failed the picture has no width, and the box shows just the grid and the texts.
  if (picture.Width() > 0) DrawFittedPicture(box, picture, w, h);
  DrawBoxText(5, 5, summon.Name);
  DrawBoxText(5, h - 20, summon.SkillText);
  char cost[24];
  std::snprintf(cost, sizeof cost, "%3d", summon.MPCost);
  DrawBoxText(152, h - 20, "消費MP"_sj + cost);
  // Drawn last so that neither the grid nor the picture covers the edge.
  DrawRaisedBevel(box, w, h);
  EndInfoBox(form->BAD);
  if (form->B3X.Visible()) PresentInfoBox(form->BAD);
  ShowMessageLine(Game.ActingSlot == -1 ? ToGameText(kSummonListText) : summon.Description);
}

void SummonListSelectionChanged() {
  TForm1* form = Form1;
  if (!form) return;
  // A line with a summon gets its full information; otherwise the box and the message line are
  // emptied, without the words ShowSummonInfo has for an empty list.
  if (SummonOnRow(form->P2.ItemIndex()) != 0) return ShowSummonInfo();
  DrawEmptyInfoBox(form->BAD);
  PresentInfoBox(form->BAD);
  ShowMessageLine("");
}

void ChooseSummon() {
  TForm1* form = Form1;
  if (!form) return;
  const int row = form->P2.ItemIndex();
  if (SummonOnRow(row) == 0) return;
  // The row is stored before the MP test, so a choice refused for lack of MP is still where the
  // list starts next time.
  Panels.ListRow = row;
  if (int* remembered = RememberedRowSlot()) *remembered = row;
  LoadSummon(SummonOnRow(row));
  // MP equal to the cost is enough: 12 MP pay for a cost of 12. The list stays open after a
  // refusal, with MenuResult untouched.
  if (ListedUnit().SlotMP < Game.CurrentSummon.MPCost) {
    ShowMessageLine("MPが足りません。"_sj);
    return;
  }
  SelectSummonFromRow(row);
  ClosePanel(form->B3X);
  Session.MenuResult = kMenuChosen;
  ShowMessageLine("");
}

void ShowSummonsFromStatus() {
  TForm1* form = Form1;
  if (!form) return;
  // Set before ShowSummonList, which reads the mode to decide whether P4 is shown.
  Panels.ListMode = kSummonInfoMode;
  ClosePanel(form->B3Z);
  PlaceSummonList(*form);
  ShowSummonList();
  // Replaces the description of the first selected summon, which ShowSummonInfo has just put on
  // the message line.
  ShowMessageLine(ToGameText(form->P2.ItemIndex() < 0 ? kNoSummonsText : kSummonListText));
  // The press that opened the list would otherwise still be down and could act on it at once.
  WaitInputReleased();
}

void ShowSummonListForBattle() {
  TForm1* form = Form1;
  if (!form) return;
  Panels.ListMode = kBattleListMode;
  PlaceSummonList(*form);
  ShowSummonList();
}
