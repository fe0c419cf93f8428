/*
 * Runs the art galleries and the built-in help as choice menus whose entries open a page viewer.
 * Each page is a sub-scenario record; the viewer's buttons post into Scenario.PageCommand, and the
 * page loop turns that into the next index or the end. Shell.ViewerOpenedFromSystem decides which
 * panel closes on entry and what is repainted on leaving. Quitting() is tested after each script,
 * choice and viewer run, so that the nested loops unwind when the program closes. WireHelpViewer
 * has to run once before the buttons and the text's popup menu respond.
 */
#include "shell/menus/help_viewer.h"

#include "battle/screen/status_bar.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/choice_dialog.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/timing/timing_state.h"
#include "engine/input/input_poll.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/game_dir.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "platform/shell_open.h"
#include "scenario/state.h"
#include "scenario/sub_scenario/sub_scenario.h"
#include "shell/main_form.h"
#include "shell/shell_state.h"

namespace {

constexpr int kPageNext = 1;
constexpr int kPageBack = 2;
constexpr int kPageEnd = 3;
constexpr int kStripHeight = 40;     // the viewer's button strip, all a picture page covers
constexpr int kTextPageHeight = 440;
constexpr int kPageTextHeight = 393;
// Red is the low byte of a colour reference and blue the third, so this is blue, not red.
constexpr uint32_t kPureBlue = 0xFF0000;  // a colour reference
constexpr int kLastChoice = 4;            // "戻る" in the art/help menu

// The lists are built so that each keeps a 0 after its last page.
constexpr HelpPageList Pages(std::initializer_list<int> records) {
  HelpPageList list{};
  // The topics are constexpr, so a list that is too long stops the build at this throw. Using >=
  // rather than > reserves the last slot for the 0.
  if (records.size() >= kHelpPageSlots) throw "a page list needs room for its end mark";
  size_t i = 0;
  for (int r : records) list[i++] = r;
  return list;
}

constexpr HelpTopic kGalleries[] = {
    {"設定資料１", "設定資料　No.1", Pages({2373, 2375, 2377, 2379}), false},
    {"設定資料２", "設定資料　No.2", Pages({2381, 2387, 2389}), false},
    {"設定資料３", "設定資料　No.3", Pages({2392, 2397, 2401}), false},
};

constexpr HelpTopic kTopics[] = {
    {"ゲームの説明", "ゲームの説明", Pages({1877, 1878, 1879, 1880, 1881, 1882, 2405, 1883, 1930}), true},
    {"音楽/フル画面/良くある質問", "音楽/フル画面/良くある質問", Pages({1891, 1903, 1892}), true},
    {"サポート/その他", "サポート/その他", Pages({1893, 1894, 1895}), true},
    {"外部ヘルプ 起動", "外部ヘルプ 起動", Pages({1896}), false},
};
// ShowBuiltInHelp uses kHelpTopicCount as the index of its closing choice, so the table and the
// count must agree.
static_assert(std::size(kTopics) == kHelpTopicCount);

TForm1& Form() { return *Form1; }

bool FromSystem() { return Shell.ViewerOpenedFromSystem == 1; }

// The gradient from pure blue the menu and the picture pages stand on.
void PaintMenuGround() {
  FillGradientBand(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kPureBlue);
  PresentBackBuffer();
}

void RepaintBelowStrip() {
  Gfx.LayerA.Resize(kScreenWidth, kScreenHeight);
  // The gradient is made at full screen size in a side layer and only the part below the strip is
  // copied. Its colours thus match PaintMenuGround's, and the top 40 rows with the buttons stay
  // untouched.
  FillGradientBand(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, kPureBlue);
  plat::Blit(Gfx.BackBuffer, 0, kStripHeight, kScreenWidth, kScreenHeight - kStripHeight, Gfx.LayerA, 0,
             kStripHeight, plat::SRCCOPY);
  PresentBackBuffer();
}

// One page script; false when it broke off (the sub-scenario error, whose box
// it showed, or a run-time error, reported here) and the viewer should close.
bool RunPage(int record) {
  try {
    return RunSubScenario(record, OnSubScenarioError::EndRun);
  } catch (const plat::RuntimeError& error) {
    plat::App().ReportError(error);
    return false;
  }
}

// Where a page command leaves the page index; -1 ends the pages.
int TurnPage(const HelpPageList& pages, int shown, int command) {
  if (command == kPageNext) {
    // In a gallery of four pages, Next on index 3 finds the 0 in slot 4 and gives -1. Back on
    // index 0 also gives -1, so going back from the first page closes the viewer.
    const int next = shown + 1;
    return next < int(pages.size()) && pages[size_t(next)] != 0 ? next : -1;
  }
  if (command == kPageBack) return shown - 1;
  if (command == kPageEnd) return -1;
  return shown;  // anything else shows the page again
}

void RunPageLoop(const HelpTopic& topic) {
  int i = 0;
  while (!Quitting()) {
    // A failed page leaves the loop and still closes the panel below, whereas quitting skips that.
    if (!RunPage(topic.pages[size_t(i)])) break;
    if (Quitting()) return;
    i = TurnPage(topic.pages, i, Scenario.PageCommand);
    if (i < 0) break;
    if (!topic.text_pages) RepaintBelowStrip();
  }
  if (!Quitting()) ClosePanel(Form().BFJ);
}

void OpenViewer(const HelpTopic& topic) {
  TForm1& f = Form();
  f.BFP.SetVisible(topic.text_pages);
  if (topic.text_pages) {
    f.BFP.Clear();
    f.BFP.SetHeight(kPageTextHeight);
  }
  // Text pages use the tall panel with the text control; picture pages shrink it to the button
  // strip, leaving the rest of the screen to the picture.
  f.BFJ.SetHeight(topic.text_pages ? kTextPageHeight : kStripHeight);
  Panels.CurrentPanel = &f.BFJ;
  OpenPanel(TPanelType::PageViewer);
  RenderCaptionBox(f.BFN, ToGameText(topic.caption));
  ShowPanel(TPanelType::PageViewer);
  // Cleared before the loop starts, since PostPageCommand turns every button into the end command
  // while it is 1.
  Scenario.ViewerFromScript = 0;
  RunPageLoop(topic);
}

void OpenExternalHelp() {
  const std::string path = ExternalHelpPath();
  if (!plat::FileSize(path)) {
    ShowMessageLine("外部ヘルプのページが見つかりません。"_sj);
    return;
  }
  if (!plat::OpenExternal(path)) ShowMessageLine("外部ヘルプを開くプログラムが見つかりません。"_sj);
}

void LeaveMenu() {
  ShowMessageLine("");
  TForm1& f = Form();
  // From the title, that screen is drawn and its panel opened again; from the system panel, the
  // saved field picture and the party status bar are restored.
  if (!FromSystem()) {
    f.DrawTitleScreen();
    Panels.CurrentPanel = &f.B3P;
    OpenPanel(TPanelType::Title);
    return;
  }
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.FieldFrame, 0, 0, plat::SRCCOPY);
  DrawPartyStatusBar();
  PresentBackBuffer();
}

}  // namespace

// Galleries count from 1: choice 0 in the menu is passed as 1 and reads entry 0. There is no range
// check, so the argument must be 1 to 3.
const HelpTopic& GalleryTopic(int gallery) { return kGalleries[size_t(gallery - 1)]; }
// Counts from 0, unlike GalleryTopic; the caller keeps the index below kHelpTopicCount.
const HelpTopic& HelpTopicAt(int index) { return kTopics[size_t(index)]; }

std::string ExternalHelpPath() { return plat::GameDir() + "zovudezovo3/index.html"; }

void A8LClick() {
  if (Quitting()) return;
  TForm1& f = Form();
  ShowMessageLine("");
  if (FromSystem()) {
    Session.RightClickCancel = 0;
    ClosePanel(f.B3W);
    Game.ScenarioVars[sv::ViewerFromSystem] = 1;
    Game.ScenarioVars[sv::MarkedSaveSeen] = 0;
    Game.ScenarioVars[sv::SecondPartSaveSeen] = 0;
  } else {
    ClosePanel(f.B3P);
    Game.ScenarioVars[sv::ViewerFromSystem] = 0;
  }
  PaintMenuGround();
  for (;;) {
    const int answer =
        AskChoice("", {"設定資料１"_sj, "設定資料２"_sj, "設定資料３"_sj, "翠３ヘルプ"_sj, "戻る"_sj});
    if (Quitting()) return;
    // The last choice, 4, leaves; an answer that fits no entry just asks again.
    if (answer == kLastChoice) break;
    if (answer == 3) {
      ShowBuiltInHelp();
    } else if (answer >= 0 && answer < 3) {
      OpenViewer(GalleryTopic(answer + 1));
    }
    if (Quitting()) return;
  }
  LeaveMenu();
  // Reset only after LeaveMenu, which still reads it to choose what to restore.
  Shell.ViewerOpenedFromSystem = 0;
}

void A9MClick() {
  Shell.ViewerOpenedFromSystem = 1;
  A8LClick();
}

void ShowBuiltInHelp() {
  if (Quitting()) return;
  for (;;) {
    const int answer = AskChoice("翠の旅団記３ - 内蔵Help"_sj, {"ゲームの説明"_sj, "音楽/フル画面/良くある質問"_sj,
                                                           "サポート/その他"_sj, "外部ヘルプ 起動"_sj, "戻る"_sj});
    // Besides the closing choice, any answer outside the table ends the menu, so HelpTopicAt below
    // gets a valid index.
    if (Quitting() || answer == kHelpTopicCount || answer < 0 || answer > kHelpTopicCount) return;
    // In a window the last topic opens the external page directly; in full screen it falls through
    // and shows its own viewer page instead.
    if (answer == kHelpTopicCount - 1 && Gfx.FullScreen == 0) {
      OpenExternalHelp();
      continue;
    }
    OpenViewer(HelpTopicAt(answer));
    if (Quitting()) return;
  }
}

namespace {

void PostPageCommand(int command) {
  if (Scenario.ViewerWaiting != 1) return;
  // Ignored unless a page is waiting. In a viewer opened by a script there is no page list to
  // turn, so Next and Back both end it.
  Scenario.PageCommand = Scenario.ViewerFromScript == 1 ? kPageEnd : command;
}

}  // namespace

void BFKClick() { PostPageCommand(kPageNext); }
void BFLClick() { PostPageCommand(kPageBack); }
void BFMClick() {
  if (Scenario.ViewerWaiting == 1) Scenario.PageCommand = kPageEnd;
}

namespace {

constexpr uint32_t kPageTextColor = 16774376;

// Copy and select-all are found by position, so they depend on the order in which PageTextMenu
// adds them.
plat::ctl::MenuItem& CopyEntry() { return *PageTextMenu().Items()[0]; }
plat::ctl::MenuItem& SelectAllEntry() { return *PageTextMenu().Items()[1]; }

// A left or middle press only makes "全て選択" available again; a right
// press opens the menu at the pointer, copying only what is selected.
void BFPMouseDown(plat::ctl::Control& sender, plat::MouseButton button, int x, int y) {
  if (button != plat::MouseButton::Right) {
    SelectAllEntry().SetEnabled(true);
    return;
  }
  CopyEntry().SetEnabled(Form().BFP.HasSelection());
  // The pointer comes relative to the text control, so the control's place on the form is added
  // before the menu pops up.
  const plat::ctl::Rect r = sender.FormRect();
  PageTextMenu().Popup(r.left + x, r.top + y);
}

void A1Click() {
  Form().BFP.SelectAll();
  // Stays disabled until the text changes or another mouse button is pressed on it.
  SelectAllEntry().SetEnabled(false);
}

// The text control holds the game's own encoding, while the clipboard call takes UTF-8.
void Copy1Click() { plat::SetClipboardUtf8(ToUtf8(Form().BFP.SelectedText())); }

}  // namespace

plat::ctl::PopupMenu& PageTextMenu() {
  static plat::ctl::PopupMenu menu("BFQ");
  // The menu is built on the first call and shared afterwards; without this test each call would
  // add the entries again.
  if (menu.Items().empty()) {
    menu.font.Name = "ＭＳ ゴシック"_sj;
    menu.font.Height = -12;
    menu.Add("Copy1", "ｺﾋﾟｰ(&C)"_sj).OnClick = [](plat::ctl::MenuItem&) { Copy1Click(); };
    menu.Add("A1", "全て選択(&A)"_sj).OnClick = [](plat::ctl::MenuItem&) { A1Click(); };
  }
  return menu;
}

void LoadPageText(const std::string& rtf) {
  // Without a main form the text is dropped.
  if (Form1) Form1->BFP.LoadRtf(rtf);
}

void ScrollPageText(int lines) {
  if (Form1) Form1->BFP.ScrollLines(lines);
}

void WireHelpViewer(TForm1& form) {
  using plat::ctl::Control;
  form.A8L.OnClick = [](Control&) { A8LClick(); };
  // The system panel comes back through its own "システム" handler.
  form.A9M.OnClick = [&form](Control&) {
    A9MClick();
    // Reopening the system panel is skipped when the program is quitting. The handler keeps a
    // reference to the form, so the form must outlive it.
    if (!Quitting()) form.JEClick();
  };
  form.BFK.OnClick = [](Control&) { BFKClick(); };
  form.BFL.OnClick = [](Control&) { BFLClick(); };
  form.BFM.OnClick = [](Control&) { BFMClick(); };
  form.BFP.SetColor(kPageTextColor);
  form.BFP.Hide();
  // The page text takes the focus from the keys' navigation: entering it
  // forgets what the keys held.
  form.BFP.OnEnter = [](Control&) { ClearInputState(); };
  form.BFP.OnMouseDown = [](Control& sender, plat::MouseButton button, uint32_t, int x, int y) {
    BFPMouseDown(sender, button, x, y);
  };
  // New text can be selected as a whole again, so the entry that A1Click disabled comes back.
  form.BFP.OnChange = [](Control&) { SelectAllEntry().SetEnabled(true); };
}
