// The step letters of LH: walking the party or scrolling the view a cell at a time.
#include <algorithm>
#include <optional>
#include <string>

#include "data/session_state.h"
#include "engine/input/input_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/party_view.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk.h"
#include "scenario/field/walk_state.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

// The input block's move and direction flag of a letter.
std::optional<StepInput> StepOfLetter(char letter) {
  switch (letter) {
    case 'A': return StepInput{.MoveDY = 1, .Down = 1};
    case 'B': return StepInput{.MoveDX = -1, .Left = 1};
    case 'C': return StepInput{.MoveDX = 1, .Right = 1};
    case 'D': return StepInput{.MoveDY = -1, .Up = 1};
    default: return std::nullopt;
  }
}

// The letter's step is left in the input block for the commands after LH:
// the move and the direction fields, the others as they were.
void KeepStepInInputBlock(const StepInput& step) {
  TInputBlock& in = Inputs.InputBlock;
  in.MoveDX = step.MoveDX;
  in.MoveDY = step.MoveDY;
  in.Up = step.Up;
  in.Down = step.Down;
  in.Left = step.Left;
  in.Right = step.Right;
}

bool EndsLetters(char c) { return c == ':' || c == ';' || c == '\0'; }

// The leader steps onto the next cell and the view follows. No event,
// encounter or tile is tested, nor the map's edge: the script keeps the
// party on the map.
void WalkOneCell(const StepInput& step) {
  const int old_view_x = Field.ViewX;
  const int old_view_y = Field.ViewY;
  CenterView(Field.MemberCellX[0] + step.MoveDX, Field.MemberCellY[0] + step.MoveDY);
  WalkParty(old_view_x, old_view_y, Field.ViewX, Field.ViewY, FieldWalk.WalkStep, step);
}

// The view moves one cell while the party stands on its cells, so the
// sprites move the other way on the view. Past the map's edge the field
// repeats the edge cells.
void ScrollOneCell(const StepInput& step) {
  // As in the walk: a step that does not divide the cell ends short on its last frame.
  const int pixels = std::clamp(FieldWalk.WalkStep, 1, kCellSize);
  const int dx = step.MoveDX;
  const int dy = step.MoveDY;
  const int view_x = Field.ViewX + dx;
  const int view_y = Field.ViewY + dy;
  int scroll_x = kCellSize * Field.ViewX;
  int scroll_y = kCellSize * Field.ViewY;
  ResetFrameClock();
  for (int moved = 0; moved < kCellSize;) {
    const int d = std::min(pixels, kCellSize - moved);
    scroll_x += dx * d;
    scroll_y += dy * d;
    for (int m = 0; m <= LastWalkingMember(); ++m) {
      Field.MemberScreenX[size_t(m)] -= dx * d;
      Field.MemberScreenY[size_t(m)] -= dy * d;
    }
    DrawField(scroll_x, scroll_y);
    moved += d;
    WaitWalkStep();
  }
  Field.ViewX = view_x;
  Field.ViewY = view_y;
}

}  // namespace

namespace cmd {

// LH > letters: the party walks, or the view scrolls, one cell per letter.
// A, B, C, D step down, left, right, up; L switches between walking (the
// start) and scrolling; anything else does nothing. The letters run up to
// the command's terminator.
CommandResult WalkOrScrollByLetters(ScriptArgs& args) {
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  bool walking = true;
  // The first character read is the separator, which is no letter.
  while (!EndsLetters(args.Peek())) {
    const char letter = args.NextChar();
    if (letter == 'L') {
      walking = !walking;
    } else if (const std::optional<StepInput> step = StepOfLetter(letter)) {
      KeepStepInInputBlock(*step);
      walking ? WalkOneCell(*step) : ScrollOneCell(*step);
    }
    const char next = args.Peek();
    Scenario.ScenarioChar = next ? std::string(1, next) : std::string();
    if (Session.QuitRequested == 1) break;
  }
  return CommandResult::Continue;
}

}  // namespace cmd
