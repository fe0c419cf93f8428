/*
 * Runs the program from its entry to the title and beyond: the instance guard, the first-start
 * dialog, window position, full screen, missing files and what the title's buttons lead to. A test
 * prepares files, records and system facts and schedules input and probes before it calls Run,
 * since start-up reads the prepared state. What exists only while a window or panel is up is
 * caught by At probes; the rest is read from globals and files after Run.
 */
#include <gtest/gtest.h>

#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/sound/music_state.h"
#include "engine/timing/timing_state.h"
#include "platform/controls/form.h"
#include "platform/files.h"
#include "platform/backend.h"
#include "platform/instance_lock.h"
#include "platform/raster.h"
#include "program_fixture.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"
#include "shell/main_form.h"
#include "shell/first_run_settings.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"

namespace {

using k3test::ProgramRun;

// Where things are on the 600x467 window: the title buttons, the choice
// dialog's options (no title), the save list's first row and its buttons.
constexpr int kNewGameX = 76, kNewGameY = 20;
constexpr int kLoadX = 76, kLoadY = 52;
constexpr int kOptionX = 120;
// The three options stand 32 pixels apart: the first starts the new game, the second opens the
// save list for a first-part start, the third goes back to the title.
constexpr int kOptionY[] = {20, 52, 84};
constexpr int kFirstRowX = 100, kFirstRowY = 16;
constexpr int kLoadButtonX = 112, kLoadButtonY = 160;
constexpr int kBackButtonX = 328, kBackButtonY = 160;
constexpr int kVkY = 'Y';
constexpr int kVersionX = 76, kVersionY = 180;
constexpr int kVersionBackX = 240, kVersionBackY = 146;

TEST(ProgramEntry, ASecondInstanceEndsAtOnceWithoutAWindow) {
  ProgramRun run;
  plat::InstanceLock::Outcome outcome;
  // The lock must stay in `first` until Run returns; the program then finds the guard taken, as if
  // another instance were running.
  auto first = plat::InstanceLock::Acquire(k3test::TestInstanceGuard(), outcome);
  ASSERT_EQ(outcome, plat::InstanceLock::Outcome::Acquired);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_FALSE(plat::HasBackend()) << "no window was opened";
  EXPECT_EQ(run.Ini(), "") << "nothing of start-up ran";
}

TEST(FirstStart, TheDialogShowsOnceAndItsChoiceIsKept) {
  TForm2 layout;  // where the dialog's items are
  // The dialog is centred on the 600x467 window; only left and top are used, so the size stays
  // zero.
  const plat::ctl::Rect dialog{(600 - layout.Width()) / 2, (467 - layout.Height()) / 2, 0, 0};
  // Turns an item inside a control into the window point at the item's middle, adding the frame on
  // both axes and the title bar's height downwards only.
  auto at = [&](const plat::ctl::Control& c, plat::ctl::Rect item) {
    return std::pair{dialog.left + TForm2::kFrame + c.Left() + item.left + item.width / 2,
                     dialog.top + TForm2::kFrame + TForm2::kTitle + c.Top() + item.top + item.height / 2};
  };
  ProgramRun first(ProgramRun::kNewGameScript, true);
  first.WriteIni("[KORVEN3]\nMidiFile=GM\n");
  bool dialog_preset_to_gm = false;
  first.At(50, [&] {
    // The cast gives null when no dialog or a different one is on top, so the probe then reports
    // false rather than crashing.
    auto* d = dynamic_cast<TForm2*>(plat::ctl::MainForm()->TopModal());
    dialog_preset_to_gm = d && d->RadioGroup2.ItemIndex() == 3 && d->RadioGroup1.ItemIndex() == 0;
  });
  // Item 1 is GS, so the stored MidiFile must change from the preset GM.
  auto [gs_x, gs_y] = at(layout.RadioGroup2, layout.RadioGroup2.ItemRect(1));
  first.Click(100, gs_x, gs_y);
  auto [ok_x, ok_y] = at(layout.BitBtn1, {0, 0, layout.BitBtn1.Width(), layout.BitBtn1.Height()});
  first.Click(200, ok_x, ok_y);
  first.Close(500);
  first.Key(600, kVkY);
  EXPECT_EQ(first.Run(), 0);
  EXPECT_TRUE(dialog_preset_to_gm);
  EXPECT_NE(first.Ini().find("MidiFile=GS"), std::string::npos) << first.Ini();
  EXPECT_NE(first.Ini().find("DirectX=0"), std::string::npos) << first.Ini();
  EXPECT_EQ(first.Record(1546), "1");

  // The next start goes straight to the title.
  bool dialog_again = true;
  first.backend().ClearPresents();
  // Set up as a first start again, so that record 1546 alone keeps the dialog away. This run has
  // its own fixture, hence the value the first run left is entered by hand.
  ProgramRun second_run(ProgramRun::kNewGameScript, true);
  second_run.SetRecord(1546, "1");
  second_run.At(50, [&] { dialog_again = plat::ctl::MainForm()->TopModal() != nullptr || Panels.PanelType != TPanelType::Title; });
  second_run.Close(100);
  second_run.Key(200, kVkY);
  EXPECT_EQ(second_run.Run(), 0);
  EXPECT_FALSE(dialog_again);
}

TEST(StartUp, AWindowPositionBeyondTheScreenIsPulledBackAndWrittenAtOnce) {
  ProgramRun run;
  run.facts().screen = {1024, 768};
  run.SetRecord(538, "100");
  run.SetRecord(539, "2000");
  int stored_top = 0;
  // Read before the close at 100: the value must be on file already, not written by the save on
  // the way out.
  run.At(50, [&] { stored_top = std::stoi(run.Record(539)); });
  run.Close(100);
  run.Key(200, kVkY);
  EXPECT_EQ(run.Run(), 0);
  // A top of 2000 lies below the screen; the lowest one that fits the window is 768 - 467 = 301.
  // The left of 100 fits, as 100 + 600 is within 1024, and is kept.
  EXPECT_EQ(stored_top, 768 - 467);
  EXPECT_EQ(Shell.WindowLeft, 100);
}

TEST(StartUp, WhereThePlayerLeavesTheWindowIsWhereTheNextStartOpensIt) {
  ProgramRun run;
  run.facts().screen = {1024, 768};
  run.SetRecord(538, "100");
  run.SetRecord(539, "50");
  plat::Event moved;
  moved.type = plat::EventType::WindowMoved;
  moved.time = 100;
  moved.x = 130;
  moved.y = 90;
  run.backend().Schedule(moved);
  run.Close(200);
  run.Key(300, kVkY);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Record(538), "130");
  EXPECT_EQ(run.Record(539), "90");
}

TEST(StartUp, FullScreenUnderWindows95NeedsTheNewerDisplayLibrary) {
  struct Case {
    const char* name;
    plat::OsVersionInfo os;
    bool display_library;
    int direct_x_after;
    int notices;
  };
  const Case cases[] = {
      {"Windows 95 without the display library: the window", {plat::kPlatformWin9x, 4, 0, 950}, false, 0, 1},
      {"an NT system is never asked", {plat::kPlatformNT, 5, 1, 2600}, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.facts().version = c.os;
    if (c.display_library) run.facts().libraries["DDRAW.DLL"] = {"DirectDrawCreate"};
    run.WriteIni("[KORVEN3]\nDirectX=1\nMidiFile=mp3\nAudioMode=0\n");
    int full_screen_at_title = -1;
    run.At(50, [&] { full_screen_at_title = Shell.DirectX; });
    // Each notice waits for one answer; the NT case queues none because no box is expected.
    for (int i = 0; i < c.notices; ++i) run.Answer(0);
    run.Close(100);
    run.Key(200, kVkY);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(full_screen_at_title, c.direct_x_after);
    EXPECT_NE(run.Ini().find("DirectX=" + std::to_string(c.direct_x_after)), std::string::npos) << run.Ini();
  }
}

TEST(StartUp, AMissingDataFileStopsAfterItsMessageWithoutWritingAnything) {
  ProgramRun run;
  plat::RemoveFile(run.dir() + "/KORVEN3.DAT");
  // The answer dismisses the message. No close is scheduled, so the program must end by itself.
  run.Answer(0);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Ini(), "");
  EXPECT_EQ(Scenario.ScenarioRecord, 0);
}

TEST(StartUp, AMissingMapFileEndsTheGameAfterItsMessage) {
  ProgramRun run;
  plat::RemoveFile(run.dir() + "/KORVEN3D.MAP");
  run.Answer(0);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_EQ(Panels.PanelType, TPanelType::None) << "the title never opened";
}

TEST(TitleLoop, NewGameRunsTheOpeningAndHandsTheFieldOver) {
  ProgramRun run;
  run.Click(100, kNewGameX, kNewGameY);
  run.Click(200, kOptionX, kOptionY[0]);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Scenario.ScenarioRecord, 2);
  EXPECT_EQ(Field.CurrentMapNumber, 3);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_EQ(Shell.IntroState, 1);
  EXPECT_EQ(Game.Gold, 100) << "the start values were given";
}

TEST(TitleLoop, TheFirstPartStartBackedOutOfReturnsToTheTitle) {
  ProgramRun run;
  int second_part_in_list = -1;
  bool title_again = false;
  int second_part_after = -1;
  run.Click(100, kNewGameX, kNewGameY);
  run.Click(200, kOptionX, kOptionY[1]);
  // Choosing this option sets the mode before a save is picked, so backing out of the list has to
  // clear it.
  run.At(300, [&] { second_part_in_list = Game.SecondPartMode; });
  run.Click(400, kBackButtonX, kBackButtonY);
  run.At(500, [&] {
    title_again = Panels.PanelType == TPanelType::Title && Form1->B3P.Visible();
    second_part_after = Game.SecondPartMode;
  });
  run.Click(600, kNewGameX, kNewGameY);
  run.Click(700, kOptionX, kOptionY[2]);  // "戻る": the title again
  // Combined with the earlier value, so both ways back must have reached the title.
  run.At(800, [&] { title_again = title_again && Panels.PanelType == TPanelType::Title; });
  run.End(900);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(second_part_in_list, 1);
  EXPECT_EQ(second_part_after, 0);
  EXPECT_TRUE(title_again);
  EXPECT_EQ(Field.CurrentMapNumber, 0) << "nothing started";
}

TEST(TitleLoop, LoadingASaveResumesItsStory) {
  ProgramRun run("@2\nA8;\n@RESUME\nL3>MAP03:A8;\n");
  // The save is made from the current Game, so the resume record and the place are set before
  // WriteSaveFile. Record 2 loads no map in this script, hence map 3 afterwards can only come from
  // RESUME.
  Game.ResumeRecord = run.script().Record("RESUME");
  Game.CurrentPlace = 101;  // a place of this game (the first part's saves are refused)
  ASSERT_TRUE(WriteSaveFile(1));
  run.Click(100, kLoadX, kLoadY);
  run.Click(200, kFirstRowX, kFirstRowY);
  run.Click(300, kLoadButtonX, kLoadButtonY);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Scenario.ScenarioRecord, run.script().Record("RESUME"));
  EXPECT_EQ(Field.CurrentMapNumber, 3);
}

// The version panel's text sits in a sunken white box: grey and black
// edges at the top and left, light grey at the right and bottom, the
// version, credit and contact lines at their rows.
TEST(TitleLoop, TheVersionPanelShowsItsLinesInASunkenBox) {
  constexpr int kLeft = 8, kTop = 48, kWidth = 272, kHeight = 78;  // Label5 on the panel at the game area's corner
  const uint32_t kTextDark = plat::PixelRGB(20, 20, 20);
  ProgramRun run;
  plat::Bitmap seen;
  run.Click(100, kVersionX, kVersionY);
  // The pixels are copied while the panel is up, as the title has replaced it by the time Run
  // returns.
  run.At(300, [&] {
    const plat::Bitmap& screen = Form1->Composite();
    seen.Resize(kWidth, kHeight);
    plat::Blit(seen, 0, 0, kWidth, kHeight, screen, kLeft, kTop, plat::SRCCOPY);
  });
  run.Click(400, kVersionBackX, kVersionBackY);
  bool title_again = false;
  run.At(500, [&] { title_again = Panels.PanelType == TPanelType::Title; });
  run.End(600);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(title_again);
  // If the probe never ran, the bitmap does not have this width; stopping here keeps the row reads
  // below in bounds.
  ASSERT_EQ(seen.Width(), kWidth);
  auto at = [&](int x, int y) { return seen.Row(y)[x]; };
  // The left and top edges are two pixels deep, grey at 0 and black at 1; the right and bottom
  // ones are read one pixel in from the end, at 270 and 76.
  EXPECT_EQ(at(0, 30), plat::PixelRGB(128, 128, 128));
  EXPECT_EQ(at(150, 0), plat::PixelRGB(128, 128, 128));
  EXPECT_EQ(at(1, 30), plat::PixelRGB(0, 0, 0));
  EXPECT_EQ(at(150, 1), plat::PixelRGB(0, 0, 0));
  EXPECT_EQ(at(kWidth - 2, 30), plat::PixelRGB(224, 224, 224));
  EXPECT_EQ(at(150, kHeight - 2), plat::PixelRGB(224, 224, 224));
  // White between the lines and right of them.
  for (int x = 2; x < kWidth - 2; ++x) EXPECT_EQ(at(x, 36), plat::kWhitePixel) << x;
  for (int y = 2; y < kHeight - 2; ++y) EXPECT_EQ(at(kWidth - 8, y), plat::kWhitePixel) << y;
  // Each line's glyphs in their rows, and nothing above the first.
  auto dark_in_rows = [&](int first, int last) {
    for (int y = first; y <= last; ++y) {
      for (int x = 2; x < kWidth - 2; ++x) {
        if (at(x, y) == kTextDark) return true;
      }
    }
    return false;
  };
  // Each line takes 12 rows: the one at 20 covers rows 20 to 31 and the next starts at 42, which
  // leaves row 36 in the gap checked above.
  for (int line_top : {6, 20, 42, 56}) EXPECT_TRUE(dark_in_rows(line_top, line_top + 11)) << line_top;
  EXPECT_FALSE(dark_in_rows(2, 5));
}

TEST(TitleLoop, ClosingAtTheTitleEndsTheProgramBeforeAnyGame) {
  ProgramRun run;
  run.Close(100);
  run.Key(200, kVkY);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Session.QuitRequested, 1);
  // The scenario record is still 0, whereas a new game would have left 2.
  EXPECT_EQ(Scenario.ScenarioRecord, 0);
  EXPECT_EQ(run.Record(1546), "4") << "the settings were saved on the way out";
}

}  // namespace
