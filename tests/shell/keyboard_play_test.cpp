// The game played with the keyboard and the joystick alone, on the headless
// backend over small fixture games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/text/text_state.h"
#include "program_fixture.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk.h"
#include "shell/main_form.h"
#include "support/map_fixture.h"

namespace {

using k3test::ProgramRun;

// Windows virtual-key codes. A letter has its upper-case ASCII value, and numpad digit d is 96 +
// d, so numpad 8 is 104.
constexpr int kEnter = 13, kEsc = 27, kBackspace = 8, kSpace = 32, kX = 88, kZ = 90, kNumpad0 = 96;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;
constexpr uint32_t kHold = 40;  // a key tapped, as a player taps it

// A yard with a pillar at (12, 8) and a sign at (13, 7); the party starts at (10, 9).
constexpr const char* kYardScript = "@2\nL3>MAP03:L4>10>9:L5:A8;\n@SIGN\nAP>800>1:A8;\n";
// The first character of the layout is cell (8, 6), as the two numbers after "layout" say. The
// pillar is character 4 of row 2, which gives (8 + 4, 6 + 2) = (12, 8). Moving a row or column
// here also moves what the steps and clicks below run into.
constexpr const char* kYardMap =
    "map 3\nsheet PART03\ndefault 1,0\nkey # 0,3\nkey , 2,1\nlayout 8 6\n"
    "########\n"
    "#,,,,,,#\n"
    "#,,,#,,#\n"
    "#,,,,,,#\n"
    "#,,,,,,#\n"
    "########\n"
    "end\n"
    "event 13 7 {SIGN}\n";
// Index of the scenario variable that @SIGN sets to 1 with "AP>800>1". It must stay equal to the
// number in kYardScript, or the walk test watches the wrong variable.
constexpr int kSignFlag = 800;

// With no button focused the result is "(none)", so a lost focus shows up as a readable mismatch
// and no null pointer is followed.
std::string FocusedName() { return Panels.FocusedButton ? Panels.FocusedButton->Name() : std::string("(none)"); }

// The title's "最初から始める" and the choice's "ゲームスタート", both by Enter.
uint32_t StartByKeys(ProgramRun& run) {
  // Only schedules the two presses; they take effect once the caller calls Run. The returned 1500
  // is the first moment at which the caller may schedule input of its own, 600 ms after the second
  // Enter.
  run.Key(300, kEnter, kHold);
  run.Key(900, kEnter, kHold);
  return 1500;
}

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

// Member 0 leads, and the cell is in the same coordinates as the start cell in the script's
// "L4>10>9".
Cell Leader() { return {Field.MemberCellX[0], Field.MemberCellY[0]}; }

TEST(KeyboardPlay, ArrowAndNumpadKeysWalkTheFieldOneCellATap) {
  ProgramRun run(kYardScript);
  k3test::WriteMapFixture(run.script(), kYardMap);
  // One tap and the whole state expected after it. The steps form a single walk, so each starts
  // where the one before ended, and a changed step shifts all later expectations. Nothing resets
  // the sign variable, so it stays 1 once the event has run.
  struct Step {
    const char* what;
    int vk;
    Cell after;
    int facing;
    int sign;
    int mode = 1;  // the field keeps the input
  };
  // The third step stays at (11, 8) because the pillar is at (12, 8). The sixth stays at (12, 7)
  // because the sign is at (13, 7), and there the variable going from 0 to 1 proves that the event
  // ran.
  const Step steps[] = {
      {"right arrow", kRight, {11, 9}, kFaceRight, 0},
      {"numpad 8", kPad8, {11, 8}, kFaceUp, 0},
      {"right into the pillar only turns", kRight, {11, 8}, kFaceRight, 0},
      {"numpad 8", kPad8, {11, 7}, kFaceUp, 0},
      {"numpad 6", kPad6, {12, 7}, kFaceRight, 0},
      {"right onto the sign runs its event, nobody moves", kRight, {12, 7}, kFaceRight, 1},
      {"left arrow", kLeft, {11, 7}, kFaceLeft, 1},
      {"numpad 4", kPad4, {10, 7}, kFaceLeft, 1},
      {"down arrow", kDown, {10, 8}, kFaceDown, 1},
      {"numpad 2", kPad2, {10, 9}, kFaceDown, 1},
      {"up arrow", kUp, {10, 8}, kFaceUp, 1},
      {"Enter opens the camp menu", kEnter, {10, 8}, kFaceUp, 1, 2},
      {"Escape backs out of it", kEsc, {10, 8}, kFaceUp, 1},
      {"and the keys still walk", kUp, {10, 7}, kFaceUp, 1},
  };
  std::vector<Cell> cells;
  std::vector<int> facings, signs, modes;
  uint32_t t = StartByKeys(run);
  for (const Step& s : steps) {
    run.Key(t, s.vk, kHold);
    // The callback runs during Run, when this loop is long over. It may therefore refer to the
    // vectors, which outlive Run, but not to s or t. Sampling at 550 ms leaves the move time to
    // finish and comes 50 ms before the next tap.
    run.At(t + 550, [&] {
      cells.push_back(Leader());
      facings.push_back(Field.MemberFacing[0]);
      signs.push_back(Game.ScenarioVars[kSignFlag]);
      modes.push_back(int(Session.InputMode));
    });
    t += 600;
  }
  run.End(t);
  ASSERT_EQ(run.Run(), 0);
  // Fewer samples than steps would mean that some callbacks did not run, for instance because the
  // program ended early.
  ASSERT_EQ(cells.size(), std::size(steps));
  for (size_t i = 0; i < cells.size(); ++i) {
    // Cell has no printer for gtest, so the message writes out the coordinates itself.
    EXPECT_EQ(cells[i], steps[i].after) << steps[i].what << ": at (" << cells[i].x << ", " << cells[i].y << ")";
    EXPECT_EQ(facings[i], steps[i].facing) << steps[i].what;
    EXPECT_EQ(signs[i], steps[i].sign) << steps[i].what;
    EXPECT_EQ(modes[i], steps[i].mode) << steps[i].what << ": who has the input";
  }
}

// A click on the pillar turns the leader and leaves the click guard set; the
// idle pass with no key held lets go of it, so the next click walks.
TEST(KeyboardPlay, AfterAClickOnAWallTheNextClickWalks) {
  ProgramRun run("@2\nL3>MAP03:L4>11>8:L5:A8;\n@SIGN\nA8;\n");
  k3test::WriteMapFixture(run.script(), kYardMap);
  const uint32_t t = StartByKeys(run);
  Cell after_wall{}, after_walk{};
  int facing_after_wall = -1;
  run.At(t, [&] {
    // The leader's sprite, known once the map is up: the pillar is the cell to its right.
    const int x = Field.MemberScreenX[0] + 20;
    // With the 20 pixel offsets the point lies inside the leader's cell. Cells are 40 pixels
    // apart, so x + 40 hits the pillar and y - 40 the free cell above. Both targets can be worked
    // out in advance because the first click leaves the leader where he is.
    const int y = Field.MemberScreenY[0] + 20;
    plat::Event e;
    e.button = plat::MouseButton::Left;
    for (auto [at, px, py] : {std::tuple{t + 100, x + 40, y}, std::tuple{t + 1100, x, y - 40}}) {
      e.x = px;
      e.y = py;
      e.time = at;
      e.type = plat::EventType::MouseDown;
      run.backend().Schedule(e);
      e.time = at + kHold;
      e.type = plat::EventType::MouseUp;
      run.backend().Schedule(e);
    }
  });
  // Taken between the two clicks, at t + 100 and t + 1100. The cell alone could not tell a click
  // on the pillar from one that was never handled, so the facing is recorded too.
  run.At(t + 900, [&] {
    after_wall = Leader();
    facing_after_wall = Field.MemberFacing[0];
  });
  run.At(t + 1900, [&] { after_walk = Leader(); });
  run.End(t + 2000);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(after_wall, (Cell{11, 8}));
  EXPECT_EQ(facing_after_wall, kFaceRight);
  EXPECT_EQ(after_walk, (Cell{11, 7})) << "the click after the wall walks";
}

// The title's five buttons form a ring for up and down; Enter presses the
// focused one, the cancel key backs out of the version panel.
TEST(KeyboardPlay, TheTitleButtonsByUpDownAndEnter) {
  ProgramRun run;
  struct Press {
    int vk;
    const char* focus;
  };
  // The first press goes up from Command2, where the title's focus starts, and wraps to B5Z; the
  // next goes down and wraps back. Four more downs walk the rest of the ring and end on B5Z, the
  // button that the Enter after the loop has to press.
  const Press presses[] = {
      {kUp, "B5Z"},  {kPad2, "Command2"}, {kDown, "Command3"}, {kDown, "A8L"},
      {kDown, "BtnScreenChange"}, {kPad2, "B5Z"},
  };
  std::vector<std::string> focus;
  uint32_t t = 300;
  for (const Press& p : presses) {
    run.Key(t, p.vk, kHold);
    run.At(t + 300, [&] { focus.push_back(FocusedName()); });
    t += 400;
  }
  bool version_up = false, title_again = false;
  run.Key(t, kEnter, kHold);
  run.At(t + 400, [&] { version_up = Form1->B6A.Visible() && Panels.PanelType == TPanelType::Version; });
  run.Key(t + 500, kEsc, kHold);
  run.At(t + 900, [&] { title_again = Form1->B3P.Visible() && Panels.PanelType == TPanelType::Title; });
  run.End(t + 1000);
  ASSERT_EQ(run.Run(), 0);
  ASSERT_EQ(focus.size(), std::size(presses));
  for (size_t i = 0; i < focus.size(); ++i) EXPECT_EQ(focus[i], presses[i].focus) << "press " << i;
  EXPECT_TRUE(version_up) << "Enter on バージョン情報 opens the version panel";
  EXPECT_TRUE(title_again) << "the cancel key presses its 戻る";
}

// The new game's choice: "ゲームスタート", "前編のデータを使ってスタート", "戻る".
TEST(KeyboardPlay, TheChoiceDialogByKeys) {
  // Where a case may end: in the field on the new game's map, in the list of first-part data, or
  // back at the title.
  enum class Outcome { NewGame, FirstPartList, Title };
  struct Case {
    const char* what;
    std::vector<int> keys;
    Outcome outcome;
  };
  // Three options are shown, so three downs from the first return to it, while one up lands on
  // "戻る". The last case moves the focus off the first option before cancelling, to show that the
  // cancel key does not depend on the focus.
  const Case cases[] = {
      {"Enter takes the first option", {kEnter}, Outcome::NewGame},
      {"Space confirms too", {kSpace}, Outcome::NewGame},
      {"Z confirms too", {kZ}, Outcome::NewGame},
      {"down, Enter: the second", {kDown, kEnter}, Outcome::FirstPartList},
      {"down past the last wraps to the first", {kDown, kDown, kDown, kEnter}, Outcome::NewGame},
      {"up from the first goes to the last shown", {kUp, kEnter}, Outcome::Title},
      {"Esc picks the cancel option", {kEsc}, Outcome::Title},
      {"Backspace picks it", {kBackspace}, Outcome::Title},
      {"X picks it", {kX}, Outcome::Title},
      {"numpad 0 picks it", {kNumpad0}, Outcome::Title},
      {"cancel wherever the focus is", {kDown, kEsc}, Outcome::Title},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Key(300, kEnter, kHold);  // 最初から始める
    // Keys start 600 ms after the Enter that opens the dialog and follow 400 ms apart. For three
    // downs and Enter they fall at 900, 1300, 1700 and 2100, and the outcome is read at 3100.
    uint32_t t = 900;
    for (int vk : c.keys) {
      run.Key(t, vk, kHold);
      t += 400;
    }
    Outcome seen{};
    run.At(t + 600, [&] {
      // B3U alone would not do for the second outcome, since the title's "途中から始める" shows that
      // panel too; SecondPartMode must be 1 as well. A screen that fits none of the three becomes
      // -1, which equals no expected outcome.
      if (Field.CurrentMapNumber == 3 && Session.InputMode == TInputMode::Field) seen = Outcome::NewGame;
      else if (Form1->B3U.Visible() && Game.SecondPartMode == 1) seen = Outcome::FirstPartList;
      else if (Form1->B3P.Visible() && Panels.PanelType == TPanelType::Title) seen = Outcome::Title;
      else seen = Outcome(-1);
    });
    run.End(t + 700);
    ASSERT_EQ(run.Run(), 0) << c.what;
    EXPECT_EQ(int(seen), int(c.outcome)) << c.what;
  }
}

// With the quit question up the confirm key presses the focused button and the
// cancel key always "いいえ(&N)"; left and right move between the two.
TEST(KeyboardPlay, TheQuitQuestionByKeys) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool quits;
  };
  // Unlike the title's ring, this pair does not wrap: if left on "はい" moved to "いいえ", the Space in
  // the last case would keep the game running.
  const Case cases[] = {
      {"Enter on はい", {kEnter}, true},
      {"right, Enter: いいえ", {kRight, kEnter}, false},
      {"right, left, Enter: はい again", {kRight, kLeft, kEnter}, true},
      {"Esc on はい still answers いいえ", {kEsc}, false},
      {"X on いいえ answers いいえ", {kRight, kX}, false},
      {"left on はい stays on はい", {kLeft, kSpace}, true},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Close(300);
    uint32_t t = 600;
    for (int vk : c.keys) {
      run.Key(t, vk, kHold);
      t += 400;
    }
    // Starts as true, so a callback that never runs fails the cases in which the game goes on.
    bool asked_after = true;
    // After "はい" the form may already be gone, hence the test of Form1 before its panel is read.
    run.At(t + 300, [&] { asked_after = Form1 && Form1->Panel1.Visible(); });
    run.End(t + 400);
    ASSERT_EQ(run.Run(), 0) << c.what;
    EXPECT_EQ(Texts.QuitDialogState == 9, c.quits) << c.what;
    // Checked only when the game goes on. After quitting, the state of the panel says nothing
    // about the answer.
    if (!c.quits) EXPECT_FALSE(asked_after) << c.what << ": the question went away";
  }
}

// Joystick 1: the stick down moves the title's focus, button 1 presses it.
TEST(KeyboardPlay, AJoystickAxisAndButtonWorkTheTitle) {
  ProgramRun run;
  plat::JoystickState centred;
  centred.present = true;
  // Close to the middle of an axis that runs from 0 to 65535; the far end, 65535, is the stick
  // fully down.
  centred.x = centred.y = 32512;
  plat::JoystickState down = centred;
  down.y = 65535;
  plat::JoystickState button1 = centred;
  button1.buttons = 1;
  // The stick is first reported at rest, then held down from 400 to 480 ms and centred again, so
  // that the focus moves just one button, from Command2 to Command3.
  run.backend().ScheduleJoystick(100, 1, centred);
  run.backend().ScheduleJoystick(400, 1, down);
  run.backend().ScheduleJoystick(480, 1, centred);
  std::string focus;
  run.At(800, [&] { focus = FocusedName(); });
  // Sent after the focus was sampled at 800 ms, because the press replaces the title with the load
  // list.
  run.backend().ScheduleJoystick(900, 1, button1);
  run.backend().ScheduleJoystick(980, 1, centred);
  bool load_list = false;
  run.At(1400, [&] { load_list = Form1->B3U.Visible() && Panels.PanelType == TPanelType::SlotList; });
  run.End(1500);
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(focus, "Command3");
  EXPECT_TRUE(load_list) << "button 1 pressed 途中から始める";
}

}  // namespace
