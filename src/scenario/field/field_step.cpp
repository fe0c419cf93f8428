#include "scenario/field/field_step.h"

#include <climits>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/timing_state.h"
#include "platform/scope_guard.h"
#include "scenario/field/camera.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/field_step_items.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/record_store.h"
#include "scenario/state.h"

namespace {

// The highest record the data file can be positioned at.
constexpr int kLastRecordNumber = INT_MAX / kRecordSize + 1;

void EndStep() { FieldWalk.WalkSource = 0; }

// The leader faces the cell and is drawn standing that way at once.
void TurnLeader(const StepInput& step) {
  const int facing = FacingOfFlags(step, Field.MemberFacing[0]);
  Field.MemberFacing[0] = facing;
  const int x = Field.MemberScreenX[0];
  const int y = Field.MemberScreenY[0] - Field.SpriteLift;
  RedrawCell(Field.MemberScreenX[0], Field.MemberScreenY[0]);
  DrawTransparent(Gfx.BackBuffer, x, y, kCellSize, kCellSize, Gfx.PartySpriteSheet, facing * kCellSize, 0);
  ApplyOverlay(x, y, kCellSize, kCellSize);
  PresentBackBuffer();
}

// A number no record of the data file can have is a broken map or script:
// shown as the scenario error that names it, never looked up.
void RunCellEvent(int record) {
  // A field step reached from inside a running event must not move its place.
  if (Scenario.ScenarioRunning == 1) return;
  Scenario.ScenarioRecord = record;
  if (record < 1 || record > kLastRecordNumber) {
    Scenario.ScenarioPos = 1;
    Scenario.ScenarioCmd.clear();
    Scenario.ScenarioCmdRecord = record;
    Scenario.ScenarioCmdPos = 1;
    ScenarioError();
    return;
  }
  RunScenario();
}

void WalkInto(int tx, int ty, const StepInput& step) {
  const int old_view_x = Field.ViewX;
  const int old_view_y = Field.ViewY;
  // The walk animates at its pace even while waits are skipped.
  Timing.ForceWaitOnce = 1;
  CenterView(tx, ty);
  WalkParty(old_view_x, old_view_y, Field.ViewX, Field.ViewY, FieldWalk.WalkStep, step);
  Timing.ForceWaitOnce = 0;
}

}  // namespace

void FieldStep(const StepInput& step) {
  // Every step ends with nobody walking, one abandoned by a run-time error too:
  // a walk left marked as running would keep the other input source out.
  plat::OnScopeExit end_step(EndStep);
  if (Session.InputMode != TInputMode::Field) return;
  const int tx = Field.MemberCellX[0] + step.MoveDX;
  const int ty = Field.MemberCellY[0] + step.MoveDY;
  // Off the map a cell reads as the edge tile with no event: it blocks.
  const bool blocked = !TileWalkable(TileAt(tx, ty));
  const int event = EventAt(tx, ty);
  if (blocked || event != 0) TurnLeader(step);
  if (event != 0) {
    RunCellEvent(event);
    return;
  }
  if (blocked) return;

  WalkInto(tx, ty, step);
  // A close during the walk leaves the party where it stood: no step was taken.
  if (Session.QuitRequested == 1) return;
  CountEncounterStep();
  ApplyStepItemEffects();
  Session.WalkState = 0;
}
