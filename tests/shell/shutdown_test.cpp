/*
 * Checks how the program ends: through the quit question, out of full screen, when the settings
 * cannot be saved and when a display call fails at start-up. Tests on ProgramRun first schedule
 * closes, keys and probes at virtual times, then call Run; probes store what they see in locals
 * that are checked after Run returns, next to globals that keep the run's last state.
 * TerminateGameTest runs no program and calls the ending routine directly on its own game folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/ports.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"
#include "platform/application.h"
#include "platform/ddraw.h"
#include "platform/files.h"
#include "platform/game_dir.h"
#include "platform/screensaver.h"
#include "program_fixture.h"
#include "scenario/record_store.h"
#include "shell/main_form.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "support/headless.h"

namespace {

using k3test::ProgramRun;

constexpr int kVkY = 'Y';
constexpr int kVkN = 'N';

std::vector<uint32_t> LastFrame(plat::HeadlessBackend& b) { return b.last_frame(); }

TEST(QuitQuestion, DimmingBlackensEveryPixelWithOddCoordinateSum) {
  plat::Bitmap picture;
  picture.Resize(600, 440);
  for (int y = 0; y < 440; ++y) {
    // Setting the lowest bit of each colour channel keeps every source pixel nonzero, so a black
    // pixel afterwards can only come from the dimming.
    for (int x = 0; x < 600; ++x) picture.Row(y)[x] = uint32_t((x * 7919 + y * 104729) & 0xFFFFFF) | 0x010101;
  }
  const plat::Bitmap before = picture;
  DimCheckerboard(picture);
  int wrong = 0;
  for (int y = 0; y < 440; ++y) {
    for (int x = 0; x < 600; ++x) {
      // (1,0) sums to 1 and must be black; (1,1) sums to 2 and must keep its colour.
      const uint32_t want = (x + y) % 2 == 1 ? 0u : before.Row(y)[x];
      wrong += picture.Row(y)[x] != want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// "いいえ(&N)" puts back the picture, the open panel and the focus; a second
// close request while the question is up asks nothing more.
TEST(QuitQuestion, NoRestoresEverythingAndASecondRequestIsIgnored) {
  ProgramRun run;
  std::vector<uint32_t> before, after;
  bool asked = false, dimmed = false, restored = false;
  run.At(50, [&] { before = LastFrame(run.backend()); });
  run.Close(100);
  // While the question is up the title panel B3P is parked at left -1000; the No answer must bring
  // it back to 0.
  run.At(150, [&] {
    asked = Texts.QuitDialogState == 1 && Form1->Panel1.Visible() && Form1->B3P.Left() == -1000;
    // On row 200, column 301 gives the odd sum 501 and is black, while column 300 gives 500 and
    // keeps its picture.
    dimmed = Gfx.BackBuffer.Row(200)[301] == 0 && Gfx.BackBuffer.Row(200)[300] != 0;
  });
  // Had this request raised a question of its own, the single N at 300 would leave one open and
  // the probe at 400 would fail.
  run.Close(200);
  run.Key(300, kVkN);
  run.At(400, [&] {
    after = LastFrame(run.backend());
    restored = Texts.QuitDialogState == 0 && !Form1->Panel1.Visible() && Form1->B3P.Left() == 0 &&
               Panels.CurrentPanel == &Form1->B3P && Form1->ActiveControl() == &Form1->Command2;
  });
  run.End(500);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(dimmed);
  EXPECT_TRUE(restored) << "a second question would still be up";
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == after) << "the picture after the question differs from the one before";
  EXPECT_EQ(Session.QuitRequested, 1) << "ended by the run's end, not by the question";
}

TEST(QuitQuestion, LeavingFullScreenOnTheWayOutKeepsFullScreenForTheNextStart) {
  ProgramRun run;
  run.WriteIni("[KORVEN3]\nDirectX=1\nMidiFile=mp3\nAudioMode=0\n");
  bool full_at_title = false;
  run.At(50, [&] { full_at_title = Gfx.FullScreen == 1 && plat::dd::DisplayModeChanged(); });
  run.Close(100);
  run.Key(200, kVkY);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(full_at_title);
  EXPECT_FALSE(plat::dd::DisplayModeChanged()) << "the desktop's mode is back";
  EXPECT_NE(run.Ini().find("DirectX=1"), std::string::npos) << run.Ini();
}

TEST(QuitQuestion, AFullScreenThatCannotBeHadFallsBackToTheWindow) {
  ProgramRun run;
  run.WriteIni("[KORVEN3]\nDirectX=1\nMidiFile=mp3\nAudioMode=0\n");
  // This fault only sends the program back to the window, unlike the cooperative level fault
  // further down, which ends it.
  plat::dd::InjectFault({"DirectDraw.SetDisplayMode"});
  int full = -1;
  run.At(50, [&] { full = Gfx.FullScreen; });
  run.Close(100);
  run.Key(200, kVkY);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(full, 0);
  EXPECT_NE(run.Ini().find("DirectX=0"), std::string::npos) << run.Ini();
}

class TerminateGameTest : public k3test::HeadlessTest {
 protected:
  void TearDown() override {
    // The data file is closed before its folder is removed, and the old game folder is set again
    // before the base class tears down.
    CloseDataFile();
    plat::SetGameDir(old_dir_);
    std::filesystem::remove_all(dir_);
    HeadlessTest::TearDown();
  }
  std::string dir_ = std::filesystem::temp_directory_path() / ("k3term" + std::to_string(::getpid()));
  std::string old_dir_ = plat::GameDir();
};

// A data file that refuses every write: the settings cannot be saved, the game ends anyway.
TEST_F(TerminateGameTest, EndsTheGameEvenWhenTheSettingsCannotBeSaved) {
  std::filesystem::create_directories(dir_);
  // /dev/full opens normally and fails each write with no space left, so OpenDataFile succeeds and
  // the failure waits for the save.
  std::filesystem::create_symlink("/dev/full", dir_ + "/KORVEN3.DAT");
  plat::SetGameDir(dir_);
  ASSERT_TRUE(OpenDataFile());
  ShellPort.TerminateGame = TerminateGameNow;
  EXPECT_NO_THROW(TerminateGame());
  EXPECT_EQ(Session.QuitRequested, 1);
  EXPECT_TRUE(plat::App().Terminated());
}

TEST(DisplayComponent, AFailingDisplayCallIsLoggedAndEndsTheProgram) {
  ProgramRun run;
  plat::dd::InjectFault({"DirectDraw.SetCooperativeLevel"});
  const bool saver_before = plat::ScreenSaverActive();
  EXPECT_EQ(run.Run(), 1);
  // A missing log becomes an empty string, so the checks below fail instead of reading an empty
  // optional.
  const std::string log = plat::ReadWholeFile(run.script().path("dddd.debug")).value_or("");
  EXPECT_EQ(log.rfind("debug#00001 ... ", 0), 0u) << log;
  EXPECT_NE(log.find("協調レベルの設定に失敗しました"_sj + "(Error Code(80004005))\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("debug#00002"), std::string::npos) << "the program ended at the first failure";
  EXPECT_EQ(plat::ScreenSaverActive(), saver_before) << "the screen saver came back";
  EXPECT_EQ(run.Ini(), "") << "the create handler never ran";
}

}  // namespace
