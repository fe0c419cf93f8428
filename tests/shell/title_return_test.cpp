// A story that gives up for the title (a lost battle whose save no longer
// reads) leaves everything it started and the player at the title with a
// fresh game, whether it ran as the first event or from a step on the field.
#include <gtest/gtest.h>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/panels/panel_state.h"
#include "engine/ports.h"
#include "platform/application.h"
#include "program_fixture.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/state.h"
#include "shell/main_form.h"
#include "support/map_fixture.h"

namespace {

using k3test::ProgramRun;

constexpr int kNewGameX = 76, kNewGameY = 20;
constexpr int kStartX = 120, kStartY = 20;
constexpr int kVkY = 'Y';

bool AtTheTitle() { return Panels.PanelType == TPanelType::Title && Form1 && Form1->B3P.Visible(); }

TEST(TitleReturn, AStoryThatGivesUpEndsAtTheTitleWithAFreshGame) {
  struct Case {
    const char* name;
    const char* script;
    bool walk_into_event;
  };
  const Case cases[] = {
      {"the first event", "@2\nAP>700>1:PA>1:A8;\n", false},
      {"an event on the field", "@2\nL3>MAP03:A8;\n@GIVE_UP\nAP>700>1:PA>1:A8;\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    if (c.walk_into_event) {
      k3test::WriteMapFixture(run.script(), "map 3\nsheet PART03\ndefault 1,0\nevent 1 0 {GIVE_UP}\n");
    }
    // The story's own command that gives up, after a flag it set.
    k3test::FakeCommand give_up("PA", [](ScriptArgs&) -> CommandResult {
      ReturnToTitle();
      return CommandResult::Continue;
    });
    run.Click(100, kNewGameX, kNewGameY);
    run.Click(200, kStartX, kStartY);
    if (c.walk_into_event) run.Click(600, 60, 20);  // a step right, onto the event
    bool title_again = false;
    int running = -1, flag = -1;
    TInputMode input_mode = TInputMode::Field;
    run.At(1500, [&] {
      title_again = AtTheTitle();
      running = Scenario.ScenarioRunning;
      flag = Game.ScenarioVars[700];
      input_mode = Session.InputMode;
    });
    // The title still answers: the close box asks, "Y" ends the program.
    run.Close(1600);
    run.Key(1700, kVkY);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(give_up.calls(), 1);
    EXPECT_TRUE(title_again);
    EXPECT_EQ(running, 0) << "the story let go of the interpreter";
    EXPECT_EQ(flag, 0) << "the start values, not the story's";
    EXPECT_EQ(input_mode, TInputMode::Menu);
    EXPECT_TRUE(run.backend().message_boxes().empty()) << "no error box";
  }
}

}  // namespace
