// The title screen and its loop: new game, a start from first-part data, loading.
#include "data/session_state.h"
#include "data/saves/load_menu.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/sound/music.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "shell/main_form.h"
#include "shell/startup.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/choice_dialog.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"

namespace {

constexpr int kCancelled = 999;

void OpenTitlePanel(TForm1& form) {
  Panels.CurrentPanel = &form.B3P;
  OpenPanel(TPanelType::Title);
}

// The black strip below the message bar, painted once on the first pass in full screen.
void PaintFullScreenStrip() {
  if (Gfx.FullScreen == 0 || Shell.FullScreenStripPainted) return;
  Shell.FullScreenStripPainted = 1;
  plat::Bitmap strip;
  strip.Resize(640, 5);
  plat::Blit(Gfx.FormFrame, 0, 475, 640, 5, strip, 0, 0, plat::SRCCOPY);
  PresentFormFrame();
}

// The first part's end save, resumed at record 3. True when a save was loaded
// (its event has run); false after the list's "戻る".
bool StartFromFirstPart() {
  Game.SecondPartMode = 1;
  ScanSaveSlots();
  ShowMessageLine("後編開始のデータを選んで下さい。"_sj);
  Session.MenuResult = RunLoadGameMenu();
  ShowMessageLine("");
  if (Session.MenuResult != kCancelled) return true;
  Game.SecondPartMode = 0;
  ScanSaveSlots();
  return false;
}

// Runs a story the title starts (the opening, or the event a loaded save
// resumes) behind its own error boundary: true when a run-time error abandoned
// it, after its box was shown, or when it gave up for the title itself.
template <typename F>
bool Abandoned(F&& story) {
  try {
    story();
    return false;
  } catch (const plat::RuntimeError& error) {
    plat::App().ReportError(error);
    return true;
  } catch (const plat::AbandonHandler&) {
    return true;  // the story gave up for the title; it has said why
  }
}

// A story that broke off at its start leaves the player at the title, never
// in a half-begun game: what it opened is closed, what it started stops, and
// the next start begins from the start values again.
void ClearAbandonedStory(TForm1& form) {
  if (CurrentPanelVisible()) ClosePanel(*Panels.CurrentPanel);
  PlayMusic(0);
  ApplyStartValues();
  ScanSaveSlots();
  ShowMessageLine("");
  form.DrawTitleScreen();
}

}  // namespace

void TForm1::DrawTitleScreen() {
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  LoadPictureResource("QEN86.jpg");
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  if (Gfx.FullScreen == 1 && LoadPicture("WinBtnD")) {
    plat::Blit(Gfx.FormFrame, 600 + Gfx.ScreenOriginX, A9.Top(), 16, 27, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  }
  DrawOutlinedText(295, 370, Texts.VersionText);
  DrawOutlinedText(295, 390, CreditLine());
  FillBox(Gfx.BackBuffer, 10, 408, 590, 410, plat::kBlackColor);
  FillBox(Gfx.BackBuffer, 10, 409, 590, 409, plat::kWhiteColor);
}

void TForm1::RunTitleLoop() {
  for (;;) {
    if (Quitting()) return;
    OpenTitlePanel(*this);
    PaintFullScreenStrip();
    if (Quitting()) return;
    Session.InputMode = TInputMode::Menu;
    WaitMenuResult();
    if (Quitting()) return;
    ShowMessageLine("");
    ClosePanel(B3P);
    if (Quitting()) return;
    if (Session.MenuResult == 1) {
      const int answer = AskChoice("", {"ゲームスタート"_sj, "前編のデータを使ってスタート"_sj, "戻る"_sj});
      if (Quitting()) return;
      if (answer == 0) {
        plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
        PresentBackBuffer();
        Shell.IntroState = 1;
        Scenario.ScenarioRecord = 2;
        if (Abandoned(RunScenario)) {
          ClearAbandonedStory(*this);
          continue;
        }
        Session.InputMode = TInputMode::Field;
        return;
      }
      if (answer == 1) {
        bool loaded = false;
        if (Abandoned([&] { loaded = StartFromFirstPart(); })) {
          ClearAbandonedStory(*this);
          continue;
        }
        if (loaded) return;
        continue;
      }
      if (answer == 2) continue;
      return;
    }
    if (Abandoned([] { Session.MenuResult = RunLoadGameMenu(); })) {
      ClearAbandonedStory(*this);
      continue;
    }
    if (Session.MenuResult != kCancelled) return;
  }
}

void TForm1::BackToTitle() {
  ClearAbandonedStory(*this);
  RunTitleLoop();
}

void TForm1::Command2Click() { Session.MenuResult = 1; }
void TForm1::Command3Click() { Session.MenuResult = 2; }

void TForm1::B5ZClick() {
  ClosePanel(B3P);
  ShowMessageLine("");
  Panels.CurrentPanel = &B6A;
  OpenPanel(TPanelType::Version);
  RenderVersionBox(Label5);
  ShowPanel(TPanelType::Version);
  const plat::ctl::Rect r = FormRectOf(Image1);
  plat::Blit(Gfx.BackBuffer, Image1.Left(), Image1.Top(), 32, 32, Composite(), r.left, r.top, plat::SRCCOPY);
}

void TForm1::B6DClick() {
  ClosePanel(B6A);
  OpenTitlePanel(*this);
  ShowMessageLine("");
}
