/*
 * Drives single party steps on a fixture map and checks the cells, facings, screen positions,
 * shown frames and timing that result. A test loads a map, places the party, which also centres
 * the view, and then calls FieldStep, or WalkParty for the walk alone. Within a step the input
 * mode is checked first; the turn comes before the event on the target cell, and the event before
 * the tile's own walkability. The state lives in shared globals, so loops over cases put back what
 * the case before has changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "platform/files.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/field/map_file.h"
#include "scenario/field/encounters.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"
#include "scenario/field/field_step_fixture.h"

namespace {

using k3test::FakeCommand;
using k3test::FieldStepTest;
using Cell = std::pair<int, int>;

// The standing frame of each facing in its own colour, so the drawn leader tells its facing.
uint32_t StandingColor(int facing) { return plat::PixelRGB(0, 60 + 40 * facing, 0); }

void PaintLeaderSheet() {
  // The standing frames fill the sheet's top strip, one 40-pixel square per facing, so facing 0
  // gets green 60 and facing 3 gets green 180.
  for (int f = 0; f < 4; ++f) plat::FillPixels(Gfx.PartySpriteSheet, 40 * f, 0, 40, 40, StandingColor(f));
}

// The pixel in the middle of the leader's lifted sprite.
uint32_t LeaderSpritePixel() {
  // The member's screen position is the top-left corner of its cell; the sprite is drawn
  // SpriteLift higher, and 20 is half its side.
  return Gfx.BackBuffer.Row(Field.MemberScreenY[0] - Field.SpriteLift + 20)[Field.MemberScreenX[0] + 20];
}

// The sheet row is code % 128, and C++ gives the remainder the sign of the code. So 386 = 3 * 128
// + 2 is ground and 387 is not, while -125 stays -125 and counts as ground. A remainder forced
// into 0 to 127 would turn -125 into row 3 and -1 into row 127, and block both.
TEST(TileWalkability, SheetRowsZeroToTwoAreGroundWithTheRemaindersSign) {
  struct Case {
    int code;
    bool walkable;
  };
  const Case cases[] = {{0, true},     {2, true},      {3, false},    {127, false}, {128, true},
                        {386, true},   {387, false},   {130, true},   {-1, true},   {-125, true},
                        {-128, true},  {-32768, true}, {32767, false}};
  for (const auto& c : cases) EXPECT_EQ(TileWalkable(c.code), c.walkable) << c.code;
}

TEST_F(FieldStepTest, TheTargetTileDecidesWhetherTheLeaderWalksOrOnlyTurns) {
  LoadMap("default 0,0\ntile 11 5 386\ntile 11 10 387\ntile 11 15 -1\ntile 11 20 130\n");
  struct Case {
    int row;
    bool walks;
  };
  const Case cases[] = {{5, true}, {10, false}, {15, true}, {20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // The party starts facing up, so the turn to the right shows on the blocked row as well, where
    // the cell alone would not tell a refused step from no step at all.
    PlaceParty({{10, c.row}}, kFaceUp);
    FieldStep(Toward(1, 0));
    EXPECT_EQ(CellOf(0), Cell(c.walks ? 11 : 10, c.row));
    EXPECT_EQ(Field.MemberFacing[0], kFaceRight);
    EXPECT_EQ(FieldWalk.WalkSource, 0);
  }
}

TEST_F(FieldStepTest, WithoutTheInputTheFieldDoesNotStep) {
  LoadMap(k3test::kOpenMap);
  PlaceParty({{10, 10}});
  for (TInputMode mode : {TInputMode::Script, TInputMode::Menu, TInputMode::Choice}) {
    Session.InputMode = mode;
    // A step that is refused for its input mode must still clear the walk source, so it is set
    // before each call.
    FieldWalk.WalkSource = kWalkByMouse;
    FieldStep(Toward(0, -1));
    EXPECT_EQ(CellOf(0), Cell(10, 10)) << int(mode);
    EXPECT_EQ(Field.MemberFacing[0], kFaceDown) << int(mode);
    EXPECT_EQ(FieldWalk.WalkSource, 0) << int(mode);
  }
  // The count runs from the start of the test, so loading the map and placing the party must not
  // present either.
  EXPECT_EQ(presents(), 0u);
}

// The event is looked up before the tile is tested: it runs from the blocking cell as well as from
// the open one, and in neither case does the party move.
TEST_F(FieldStepTest, AnEventCellTurnsTheLeaderFirstThenRunsItsEventWithoutAStep) {
  // (10, 9) blocks, (11, 10) is ground; both hold the event.
  LoadMap("default 0,0\ntile 10 9 387\nevent 10 9 {EVT}\nevent 11 10 {EVT}\n", "@2\nA8;\n@EVT\nM8:A8;\n");
  PaintLeaderSheet();
  struct Seen {
    int facing;
    uint32_t drawn;
    size_t presents;
    int record;
  };
  std::vector<Seen> seen;
  // The fake command takes the state while the event is still running, because the checks after
  // FieldStep could not tell whether the turn was shown before or after it. Continue lets the
  // script go on to A8, which ends the event.
  FakeCommand during_event("M8", [&](ScriptArgs&) {
    seen.push_back({Field.MemberFacing[0], LeaderSpritePixel(), presents(), Scenario.ScenarioRecord});
    return CommandResult::Continue;
  });
  struct Case {
    StepInput step;
    int facing;
  };
  const Case cases[] = {{Toward(0, -1), kFaceUp}, {Toward(1, 0), kFaceRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    seen.clear();
    backend().ClearPresents();
    PlaceParty({{10, 10}, {10, 11}}, kFaceDown);
    FieldWalk.WalkSource = kWalkByKeys;
    FieldStep(c.step);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].facing, c.facing);
    EXPECT_EQ(seen[0].drawn, StandingColor(c.facing));  // drawn turned ...
    EXPECT_EQ(seen[0].presents, 1u);                     // ... and shown before the event ran
    EXPECT_EQ(seen[0].record, Record("EVT"));
    EXPECT_EQ(CellOf(0), Cell(10, 10));
    EXPECT_EQ(CellOf(1), Cell(10, 11));
    EXPECT_EQ(FieldWalk.WalkSource, 0);
    EXPECT_EQ(Session.InputMode, TInputMode::Field);  // the event's end gave the field the input back
  }
}

TEST_F(FieldStepTest, AnEventNumberNoRecordCanHaveIsAScenarioError) {
  k3test::ScenarioHookRecorder hooks;
  LoadMap(k3test::kOpenMap);
  // The map file holds signed words: a broken one can give a negative event.
  MapLayers layers;
  layers.events[11][10] = -3;
  plat::ReplaceFileAtomically(script_->path("KORVEN3D.MAP"), EncodeMapRecord(layers));
  // The map in memory still comes from the old file, so it has to be loaded again after the file
  // is replaced.
  LoadFieldMap(0);
  struct Case {
    int event;  // 0: as the map gave it
    const char* message;
  };
  const Case cases[] = {{0, "シナリオエラー-3行(1)に、「」です。"},
                        {2147483647, "シナリオエラー2147483647行(1)に、「」です。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    hooks.messages.clear();
    // The error of the previous case leaves QuitRequested at 1; without this reset the check below
    // would pass on the old value.
    Session.QuitRequested = 0;
    Session.InputMode = TInputMode::Field;
    // A signed 16-bit word cannot hold 2147483647, so this number goes straight into the loaded
    // map. It overwrites the -3 there, which is why the case that uses the file's value comes
    // first.
    if (c.event != 0) Field.MapEvents[11][10] = c.event;  // as a map editing command could leave it
    PlaceParty({{10, 10}});
    FieldStep(Toward(1, 0));
    ASSERT_EQ(hooks.messages.size(), 1u);
    // Searching backwards from position 0 makes this a prefix test: the message must begin with
    // the text, whatever follows it.
    EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind(c.message, 0), 0u) << ToUtf8(hooks.messages[0]);
    EXPECT_EQ(Session.QuitRequested, 1);
    EXPECT_EQ(Scenario.ScenarioRunning, 0);
    EXPECT_EQ(CellOf(0), Cell(10, 10));
  }
}

TEST_F(FieldStepTest, AnEventAbandonedByARunTimeErrorLeavesTheFieldListening) {
  LoadMap("default 0,0\nevent 11 10 {EVT}\n", "@2\nA8;\n@EVT\nPA>abc;\n");
  PlaceParty({{10, 10}});
  Session.InputMode = TInputMode::Field;
  FieldWalk.WalkSource = kWalkByKeys;
  // The error goes on to the message loop, which shows its box.
  EXPECT_THROW(FieldStep(Toward(1, 0)), plat::RuntimeError);
  EXPECT_EQ(FieldWalk.WalkSource, 0) << "nobody is walking";
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_EQ(CellOf(0), Cell(10, 10));
  // The target (10, 11) holds no event, so this step shows that the abandoned one left nothing
  // behind that blocks walking.
  FieldStep(Toward(0, 1));
  EXPECT_EQ(CellOf(0), Cell(10, 11)) << "the next step walks";
}

// Cells are stored column by column, 60 to a column, so (31, -1) would be index 31 * 60 - 1 =
// 1859, which is (30, 59), and (31, 60) would be 1920, which is (32, 0). The edge has to be tested
// before the event is read, or these neighbours' events would run.
TEST_F(FieldStepTest, TheMapsEdgeBlocksAndHoldsNoEvent) {
  k3test::ScenarioHookRecorder hooks;
  // Read as one run of cells, the cells past the top and the bottom edge of
  // column 31 would be these two.
  LoadMap("default 0,0\nevent 30 59 {EVT}\nevent 32 0 {EVT}\n", "@2\nA8;\n@EVT\nM8:A8;\n");
  FakeCommand event("M8");
  struct Case {
    Cell cell;
    StepInput step;
    int facing;
  };
  const Case cases[] = {
      {{0, 31}, Toward(-1, 0), kFaceLeft},
      {{69, 31}, Toward(1, 0), kFaceRight},
      {{31, 0}, Toward(0, -1), kFaceUp},
      {{31, 59}, Toward(0, 1), kFaceDown},
      {{69, 59}, Toward(1, 1), kFaceRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.first << "," << c.cell.second);
    backend().ClearPresents();
    // The starting facing always differs from the expected one, so an unchanged facing cannot pass
    // for a turn.
    PlaceParty({c.cell}, c.facing == kFaceUp ? kFaceDown : kFaceUp);
    FieldStep(c.step);
    EXPECT_EQ(CellOf(0), c.cell);
    EXPECT_EQ(Field.MemberFacing[0], c.facing);
    EXPECT_EQ(presents(), 1u);  // the turn, and no walk
  }
  EXPECT_EQ(event.calls(), 0);
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(FieldStepTest, FollowersTakeTheCellsAheadAndTheFacingOfTheMemberAhead) {
  LoadMap(k3test::kOpenMap);
  // A bend: the last member, beside the first follower, turns back past the
  // corner while the view scrolls the other way, so it moves two cells on the view.
  PlaceParty({{30, 10}, {30, 11}, {31, 11}});
  Field.MemberFacing = {kFaceUp, kFaceUp, kFaceLeft};
  const int view_x = Field.ViewX;
  FieldStep(Toward(1, 0));
  // The last member goes from x 31 to 30 while the view moves one cell right, so on the view it
  // travels two cells, or 80 pixels. The screen positions checked below use the new view.
  EXPECT_EQ(Field.ViewX, view_x + 1);
  const std::vector<Cell> expected = {{31, 10}, {30, 10}, {30, 11}};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(CellOf(m), expected[size_t(m)]);
    EXPECT_EQ(Field.MemberScreenX[size_t(m)], CellViewX(expected[size_t(m)].first));
    EXPECT_EQ(Field.MemberScreenY[size_t(m)], CellViewY(expected[size_t(m)].second));
  }
  EXPECT_EQ(Field.MemberFacing[0], kFaceRight);
  EXPECT_EQ(Field.MemberFacing[1], kFaceRight);  // the leader's new facing
  EXPECT_EQ(Field.MemberFacing[2], kFaceUp);     // the first follower's old one
  EXPECT_EQ(FieldWalk.LeaderFacingCopy, kFaceRight);
  EXPECT_EQ(Field.WalkFrame, 1);
  EXPECT_EQ(Session.WalkState, 0);
}

TEST_F(FieldStepTest, AStepInPlaceMovesOnlyTheFollowersWhenTheInputIsClear) {
  LoadMap(k3test::kOpenMap);
  PlaceParty({{20, 20}, {20, 21}, {20, 22}}, kFaceUp);
  const int view_x = Field.ViewX;
  const int view_y = Field.ViewY;
  // This sets the sprites' start and end places as if the leader had gone to (20, 19), but leaves
  // the cells to WalkParty.
  StepPartyInPlace(20, 19);
  EXPECT_EQ(Field.PrevScreenY[2], CellViewY(22));
  EXPECT_EQ(Field.MemberScreenY[2], CellViewY(21));
  WalkParty(view_x, view_y, view_x, view_y, FieldWalk.WalkStep, StepInput{});
  EXPECT_EQ(Field.ViewX, view_x);
  EXPECT_EQ(Field.ViewY, view_y);
  EXPECT_EQ(CellOf(0), Cell(20, 20));  // no move in the input: the leader's cell stays
  EXPECT_EQ(CellOf(1), Cell(20, 20));
  EXPECT_EQ(CellOf(2), Cell(20, 21));
  // The leader's sprite ends one cell above the cell that the leader still holds.
  EXPECT_EQ(Field.MemberScreenY[0], CellViewY(19));
  EXPECT_EQ(Field.MemberFacing[2], kFaceUp);
}

TEST_F(FieldStepTest, WalkFramesFollowTheWalkWaitOnTheFrameSchedule) {
  LoadMap(k3test::kOpenMap);
  struct Case {
    const char* what;
    Cell from;
    int source;
    int skip_waits;
    int walk_wait;
    std::vector<int> frames;  // ms after the step's start at which each frame is shown
    int total;
  };
  // A step shows two frames and waits after each, so the total is twice the gap: 2 * 105 = 210 by
  // mouse and 2 * 125 = 250 by keys. With no walk wait both frames come at once, without even the
  // extra time that the gap otherwise has over the 80.
  const Case cases[] = {
      {"by mouse, the view scrolling", {30, 30}, kWalkByMouse, 0, 80, {0, 105}, 210},
      {"by keys, the view scrolling", {30, 30}, kWalkByKeys, 0, 80, {0, 125}, 250},
      {"by mouse, the view standing", {3, 3}, kWalkByMouse, 0, 80, {0, 105}, 210},
      {"by keys, the view standing", {3, 3}, kWalkByKeys, 0, 80, {0, 125}, 250},
      {"waits skipped: the walk still keeps its pace", {30, 30}, kWalkByMouse, 1, 80, {0, 105}, 210},
      {"no walk wait", {30, 30}, kWalkByKeys, 0, 0, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game.ScenarioVars[sv::SkipWaits] = c.skip_waits;
    Game.ScenarioVars[sv::WalkWait] = c.walk_wait;
    PlaceParty({c.from, {c.from.first, c.from.second + 1}});
    backend().ClearPresents();
    FieldWalk.WalkSource = c.source;
    const int start = elapsed();
    FieldStep(Toward(1, 0));
    std::vector<int> frames;
    for (const auto& p : backend().presents()) frames.push_back(plat::MsDiff(p.time, start_time_) - start);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(elapsed() - start, c.total);
    EXPECT_EQ(CellOf(0), Cell(c.from.first + 1, c.from.second));
    // Keeping the pace while waits are skipped must not leave the one-time force flag set, or a
    // later wait would be forced as well.
    EXPECT_EQ(Timing.ForceWaitOnce, 0);
  }
}

TEST_F(FieldStepTest, AnOddStepStillEndsOnTheCell) {
  LoadMap(k3test::kOpenMap);
  Game.ScenarioVars[sv::WalkWait] = 0;
  // 0 and a negative step would never reach the cell; 30 would pass it.
  for (int step : {30, 0, -20, 7, 40, 100}) {
    SCOPED_TRACE(step);
    // The view stands still here, so the sprites cross the view.
    PlaceParty({{3, 3}, {2, 3}});
    backend().ClearPresents();
    // WalkParty expects the view to be centred on the new cell already. So near the corner the
    // view stays at 0, and the sprites have to end at 4 * 40 = 160 and 3 * 40 = 120.
    CenterView(4, 3);
    WalkParty(0, 0, Field.ViewX, Field.ViewY, step, Toward(1, 0));
    EXPECT_EQ(CellOf(0), Cell(4, 3));
    EXPECT_EQ(CellOf(1), Cell(3, 3));
    EXPECT_EQ(Field.MemberScreenX[0], 160);
    EXPECT_EQ(Field.MemberScreenX[1], 120);
    EXPECT_GE(presents(), 1u);
    // The distance is 40 pixels, so even the slowest usable step, one pixel a frame, gives no more
    // than 40 frames.
    EXPECT_LE(presents(), 40u);
  }
}

TEST_F(FieldStepTest, AClosingGameEndsTheWalkBetweenFramesAndNoStepCounts) {
  LoadMap(k3test::kOpenMap);
  Encounters.EncounterCount = 2;
  Game.Units[0].SlotEquip1 = 16;
  // HP stands between zero and the maximum, so a step that counted could show as a loss or as a
  // gain.
  Game.Units[0].SlotHP = 5;
  Game.Units[0].SlotMaxHP = 10;
  PlaceParty({{30, 30}, {30, 31}});
  // The first frame is shown at once and the next is not due until well after 50 ms, so the quit
  // falls between them. The party's cells change only when the walk is completed, so they keep
  // their old values here.
  backend().ScheduleAction(now() + 50, [] { Session.QuitRequested = 1; });
  FieldStep(Toward(1, 0));
  EXPECT_EQ(presents(), 1u);
  EXPECT_EQ(CellOf(0), Cell(30, 30));
  EXPECT_EQ(CellOf(1), Cell(30, 31));
  EXPECT_EQ(Encounters.EncounterCount, 2);
  EXPECT_EQ(Encounters.UnansweredBattles, 0);
  EXPECT_EQ(Game.Units[0].SlotHP, 5);
}

}  // namespace
