// The run time's error box: a run-time error shows it, the handler that raised
// it is abandoned, and the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/saves/save_file.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/panels/panel_state.h"
#include "platform/encoding.h"
#include "program_fixture.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"
#include "shell/main_form.h"
#include "support/map_fixture.h"

namespace {

using k3test::ProgramRun;

// The title's buttons, the choice dialog's first option, the save list's first
// row and its load button, on the 600x467 window.
constexpr int kNewGameX = 76, kNewGameY = 20;
constexpr int kLoadX = 76, kLoadY = 52;
constexpr int kStartX = 120, kStartY = 20;
constexpr int kFirstRowX = 100, kFirstRowY = 16;
constexpr int kLoadButtonX = 112, kLoadButtonY = 160;
constexpr int kVkY = 'Y';

// The texts of the message boxes the run put up, as UTF-8.
std::vector<std::string> BoxTexts(ProgramRun& run) {
  std::vector<std::string> texts;
  for (const auto& box : run.backend().message_boxes()) {
    texts.push_back(plat::Cp932ToUtf8(box.text));
  }
  return texts;
}

bool AtTheTitle() { return Panels.PanelType == TPanelType::Title && Form1 && Form1->B3P.Visible(); }

TEST(RuntimeErrorBox, AFaultInTheFirstEventShowsTheBoxAndReturnsToTheTitle) {
  struct Case {
    const char* name;
    const char* script;
    const char* says;  // what the box's text must name
    bool by_loading;   // the event resumed from a save rather than a new game
  };
  const Case cases[] = {
      {"a strict argument that is no number", "@2\nPA>500:PA>abc;\n", "'abc' is not a valid integer value", false},
      {"a map past the end of the map file", "@2\nL3>MAP09:A8;\n", "map 9", false},
      {"the event a loaded save resumes", "@2\nA8;\n@RESUME\nPA>x1;\n", "'x1' is not a valid integer value", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    if (c.by_loading) {
      Game.ResumeRecord = run.script().Record("RESUME");
      Game.CurrentPlace = 101;
      ASSERT_TRUE(WriteSaveFile(1));
      run.Click(100, kLoadX, kLoadY);
      run.Click(200, kFirstRowX, kFirstRowY);
      run.Click(300, kLoadButtonX, kLoadButtonY);
    } else {
      run.Click(100, kNewGameX, kNewGameY);
      run.Click(200, kStartX, kStartY);
    }
    run.Answer(0);  // the box's OK
    std::vector<uint32_t> first_title;
    run.At(50, [&] { first_title = run.backend().last_frame(); });
    bool title_again = false, same_picture = false;
    int running = -1, gold = -1;
    run.At(1000, [&] {
      title_again = AtTheTitle();
      same_picture = run.backend().last_frame() == first_title;
      running = Scenario.ScenarioRunning;
      gold = Game.Gold;
    });
    // The title still answers: the close box asks, "Y" ends the program.
    run.Close(1100);
    run.Key(1200, kVkY);
    EXPECT_EQ(run.Run(), 0) << "the program did not end through the error";
    EXPECT_TRUE(title_again);
    EXPECT_TRUE(same_picture) << "the title is drawn again";
    EXPECT_EQ(running, 0);
    EXPECT_EQ(gold, 100) << "the next start begins from the start values";
    EXPECT_EQ(Session.QuitRequested, 1) << "ended by the player's close";
    const std::vector<std::string> texts = BoxTexts(run);
    EXPECT_EQ(texts.size(), 1u);
    if (!texts.empty()) {
      EXPECT_NE(texts[0].find(c.says), std::string::npos) << texts[0];
    }
  }
}

TEST(RuntimeErrorBox, AFaultInAWalkedIntoEventDropsTheEventAndTheFieldGoesOn) {
  ProgramRun run("@2\nL3>MAP03:A8;\n@FAULT\nPA>abc;\n");
  // The party starts in the top left cell; the cell to its right holds the event.
  k3test::WriteMapFixture(run.script(), "map 3\nsheet PART03\ndefault 1,0\nevent 1 0 {FAULT}\n");
  run.Click(100, kNewGameX, kNewGameY);
  run.Click(200, kStartX, kStartY);
  int start_x = -1, start_y = -1;
  run.At(500, [&] {
    start_x = Field.MemberCellX[0];
    start_y = Field.MemberCellY[0];
  });
  run.Answer(0);
  run.Click(600, 60, 20);  // a step right, onto the event
  int running = -1;
  TInputMode input_mode = TInputMode::Script;
  run.At(1500, [&] {
    running = Scenario.ScenarioRunning;
    input_mode = Session.InputMode;
  });
  run.Click(1600, 20, 60);  // a step down
  int after_x = -1, after_y = -1;
  run.At(3000, [&] {
    after_x = Field.MemberCellX[0];
    after_y = Field.MemberCellY[0];
  });
  run.End(3100);
  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(start_x, 0);
  ASSERT_EQ(start_y, 0);
  const std::vector<std::string> texts = BoxTexts(run);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("'abc' is not a valid integer value"), std::string::npos) << texts[0];
  EXPECT_EQ(running, 0) << "the event let go of the interpreter";
  EXPECT_EQ(input_mode, TInputMode::Field) << "the field has the input again";
  EXPECT_EQ(after_x, 0);
  EXPECT_EQ(after_y, 1) << "the next click walked";
}

}  // namespace
