// The step letters of LH: walking the party or scrolling the view a cell at a time.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/party_view.h"
#include "scenario/commands/party_view_steps.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

struct Step {
  int dx = 0;
  int dy = 0;
};

std::optional<Step> StepOfLetter(char letter) {
  switch (letter) {
    case 'A': return Step{0, 1};
    case 'B': return Step{-1, 0};
    case 'C': return Step{1, 0};
    case 'D': return Step{0, -1};
    default: return std::nullopt;
  }
}

bool EndsLetters(char c) { return c == ':' || c == ';' || c == '\0'; }

// The leader steps onto the next cell and the view follows. No event,
// encounter or tile is tested; a step off the map is not taken.
void WalkOneCell(Step step) {
  const int old_view_x = Field.ViewX;
  const int old_view_y = Field.ViewY;
  const int x = Field.MemberCellX[0] + step.dx;
  const int y = Field.MemberCellY[0] + step.dy;
  if (!CellOnMap(x, y)) return;
  CenterView(x, y);
  WalkPartyHook(old_view_x, old_view_y, Field.ViewX, Field.ViewY, kWalkStep);
}

// The view moves one cell while the party stands on its cells, so the
// sprites move the other way on the view. A scroll past the map is not made.
void ScrollOneCell(Step step) {
  const int view_x = Field.ViewX + step.dx;
  const int view_y = Field.ViewY + step.dy;
  if (view_x < 0 || view_x > kMaxViewX || view_y < 0 || view_y > kMaxViewY) return;
  int scroll_x = kCellSize * Field.ViewX;
  int scroll_y = kCellSize * Field.ViewY;
  ResetFrameClock();
  for (int moved = 0; moved < kCellSize; moved += kWalkStep) {
    scroll_x += step.dx * kWalkStep;
    scroll_y += step.dy * kWalkStep;
    for (int m = 0; m <= LastPartyMember(); ++m) {
      Field.MemberScreenX[size_t(m)] -= step.dx * kWalkStep;
      Field.MemberScreenY[size_t(m)] -= step.dy * kWalkStep;
    }
    DrawField(scroll_x, scroll_y);
    WaitWalkStep();
  }
  Field.ViewX = view_x;
  Field.ViewY = view_y;
}

}  // namespace

CommandResult WalkOrScrollByLetters(ScriptArgs& args) {
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  bool walking = true;
  // The first character read is the separator, which is no letter.
  while (!EndsLetters(args.Peek())) {
    const char letter = args.NextChar();
    if (letter == 'L') {
      walking = !walking;
    } else if (const std::optional<Step> step = StepOfLetter(letter)) {
      SetInputStepHook(step->dx, step->dy);
      walking ? WalkOneCell(*step) : ScrollOneCell(*step);
    }
    const char next = args.Peek();
    Scenario.ScenarioChar = next ? std::string(1, next) : std::string();
    if (Timing.QuitRequested == 1) break;
  }
  return CommandResult::Continue;
}
