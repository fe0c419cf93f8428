/*
 * Plays the two closing effects: the one that marks the last save as finished and ends the game,
 * and the end card. The fixture moves the game directory to a temporary one, fixes the local time
 * and replaces the terminate port with a recorder, so the tests write real save files and can see
 * when the game would have ended. The save tests compare the unmasked text of a slot's file before
 * and after the effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_ports.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_fixture.h"
#include "engine/ports.h"
#include "platform/game_dir.h"
#include "platform/raster.h"
#include "platform/temp_dir.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEndingFlagLine = 3824 + 552;

uint32_t Grey(int v) { return plat::PixelFromColor(plat::ColorRef(uint8_t(v), uint8_t(v), uint8_t(v))); }

class EndingTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    old_dir_ = plat::GameDir();
    plat::SetGameDir(dir_.path());
    UseContinueCursorIdle();
    // Stores the time instead of ending the process; -1 means the port was not called.
    ShellPort.TerminateGame = [this] { terminated_at_ = elapsed(); };
    SavePort.LocalNow = [] { return plat::LocalDateTime{2024, 2, 1, 9, 5}; };
    Game.HeaderMarker = 1;
    Game.CurrentPlace = 102;
  }
  void TearDown() override {
    // The old directory comes back before the base class cleans up.
    plat::SetGameDir(old_dir_);
    PanelTest::TearDown();
  }
  // The plain text of a slot's file.
  std::string SavedText(int slot) {
    // A slot without a file, or one that can't be read, gives an empty string.
    const auto path = FindSaveSlotFile(slot);
    if (!path) return {};
    const auto stored = ReadSaveFileBytes(*path);
    return stored ? UnmaskSaveBytes(*stored) : std::string();
  }
  // Lines end in CRLF and n counts from 0; the text must have at least n line breaks.
  static std::string Line(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(at, text.find("\r\n", at) - at);
  }

  k3test::TempDir dir_;
  std::string old_dir_;
  int terminated_at_ = -1;
};

TEST_F(EndingTest, TheEndOfTheGameMarksTheLastSaveThenWaitsAndEnds) {
  struct Case {
    const char* what;
    void (*after_save)();
    bool resaved;
  };
  // A resave needs a last slot, variable 550 set and 552 clear. The changes are made after the
  // file is written, so in the second and fourth cases the game in memory decides, not the file.
  const Case cases[] = {
      {"the story is complete", [] {}, true},
      {"the mark is there already", [] { Game.ScenarioVars[552] = 1; }, false},
      {"no save this run", [] { Game.LastSaveSlot = 0; }, false},
      {"the second part is not finished", [] { Game.ScenarioVars[550] = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game.ScenarioVars[550] = 1;
    Game.ScenarioVars[552] = 0;
    Game.Gold = 4321;
    ASSERT_TRUE(WriteSaveFile(3));
    ASSERT_EQ(Game.LastSaveSlot, 3);
    const std::string saved = SavedText(3);
    c.after_save();
    // Gold tells the two games apart: 4321 is in the file and 5 in memory. Reading 4321 afterwards
    // shows that the save was loaded before it was marked and written again.
    Game.Gold = 5;
    terminated_at_ = -1;
    const int start = elapsed();
    // Confirming 500 ms in makes the wait measurable, as the end must come at exactly that moment.
    TapKey(kEnter, start + 500);
    PlayEffect(Effect::SaveClearDataAndQuit);
    EXPECT_EQ(terminated_at_, start + 500) << "the end waits for a confirm";
    const std::string after = SavedText(3);
    if (c.resaved) {
      EXPECT_EQ(std::stoi(Line(after, 0)), std::stoi(Line(saved, 0))) << "the header stays";
      EXPECT_EQ(std::stoi(Line(after, 1)), std::stoi(Line(saved, 1)));
      EXPECT_EQ(Line(after, kEndingFlagLine), "1");
      EXPECT_EQ(Game.Gold, 4321) << "the game in memory is the saved one";
    } else {
      EXPECT_EQ(after, saved);
      EXPECT_EQ(Game.Gold, 5);
    }
    Game.LastSaveSlot = 3;
  }
}

TEST_F(EndingTest, AGameAlreadyClosingEndsWithoutTheMessageOrTheWait) {
  Session.QuitRequested = 1;
  const int start = elapsed();
  PlayEffect(Effect::SaveClearDataAndQuit);
  // With the game already closing, the terminate port is not called and no time passes.
  EXPECT_EQ(terminated_at_, -1);
  EXPECT_EQ(elapsed(), start);
}

TEST_F(EndingTest, TheEndCardFadesInOnBlackAndStays) {
  backend().ClearPresents();
  const int start = elapsed();
  PlayEffect(Effect::TheEndCard);
  // 32 steps of 90 ms and a hold of 7000 make 9880 ms.
  EXPECT_EQ(elapsed() - start, 32 * 90 + 7000);
  int lightest = 0;
  for (int y = 360; y < 395; ++y) {
    for (int x = 340; x < 600; ++x) {
      const uint32_t p = Gfx.BackBuffer.Row(y)[x];
      const int v = int(p & 0xFF);
      // The grey is rebuilt from the low byte and compared with the whole pixel, so a tint in
      // another channel fails.
      EXPECT_TRUE(p == Grey(v)) << "only greys on the card";
      lightest = std::max(lightest, v);
    }
  }
  // 248 is 31 * 8, which fits 32 steps that start from black.
  EXPECT_EQ(lightest, 248) << "the last step's grey";
  EXPECT_EQ(Gfx.BackBuffer.Row(100)[100], Grey(0));
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontName, Gfx.LayerA.canvas.FontName) << "the screen's own font again";
}

}  // namespace
