// Corridor-view commands (the picture, a view, walks along it by step
// letters) and the cue waits that keep a long sequence in step with its music.
#include "scenario/commands/corridor_walks.h"

#include <array>
#include <string>

#include "data/scenario_vars.h"
#include "data/state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/raster.h"
#include "scenario/field/corridor_view.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

ScriptCueState ScriptCues;

void ResetScriptCueState() { ScriptCues = ScriptCueState{}; }

namespace {

constexpr std::array<int, 28> kCueTimes = {
    11636,  14742,  37437,  40544,  58240,  61348,  82095,  85204,  106105, 109215,
    127511, 130620, 149041, 152150, 160028, 163537, 179252, 182764, 202145, 210786,
    216240, 219750, 225890, 229400, 235828, 239339, 246083, 249594,
};
static_assert(kCueTimes.size() <= size_t(kWorkTableSize));

using ShowView = void (*)(int, int);
using WaitStep = void (*)();

void WaitTwoSlowFrames() {
  FrameWait80();
  FrameWait80();
}

void WaitQuickFrames() {
  FrameWait65();
  FrameWait45();
}

// Draws the view at each position the letters walk to, a step of 2 px a
// letter; "S" ends the walk, and the last letter is never read. The string
// ends where the command does, so the walk never reads past the line.
void WalkView(ScriptArgs& args, ShowView show, WaitStep wait) {
  int x = args.Strict();
  int y = args.Strict();
  const std::string steps = args.Text();
  ResetFrameClock();
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    show(x, y);
    if (Quitting()) return;
    const char step = steps[i];
    if (step == 'S') return;
    wait();
    switch (step) {
      case 'A': y += 2; break;
      case 'B': x -= 2; break;
      case 'C': x += 2; break;
      case 'D': y -= 2; break;
      default: break;
    }
  }
}

}  // namespace

namespace cmd {

// NY: the corridor picture becomes the tile sheet, its sky on the screen; the
// horizon's last two rows are shaded and the cloud area cleared.
CommandResult CorridorPicture(ScriptArgs&) {
  LoadPicture("Low001");
  Gfx.TileSheet = Gfx.WorkBitmap;
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, 185, Gfx.TileSheet, 0, 0, plat::SRCCOPY);
  DrawLine(Gfx.TileSheet, 0, 183, kScreenWidth, 183, plat::ColorRef(45, 78, 159));
  DrawLine(Gfx.TileSheet, 0, 184, kScreenWidth, 184, plat::ColorRef(41, 74, 138));
  FillBox(Gfx.TileSheet, 0, 200, kScreenWidth, 440, plat::kBlackColor);
  return CommandResult::Continue;
}

// NZ > x > y
CommandResult CorridorView(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  ShowCorridorView(x, y);
  return CommandResult::Continue;
}

// P0 > x > y > steps: the three-strip view, two 80-ms frames a step.
CommandResult WalkCorridor(ScriptArgs& args) {
  WalkView(args, ShowCorridorView, WaitTwoSlowFrames);
  return CommandResult::Continue;
}

// QA > x > y > steps: the four-strip view, 110 ms a step.
CommandResult WalkCorridor4(ScriptArgs& args) {
  WalkView(args, ShowCorridorView4, WaitQuickFrames);
  return CommandResult::Continue;
}

// QD: the schedule counts from now. It clears the whole work table, which the
// list panels share.
CommandResult StartScriptCues(ScriptArgs&) {
  Timing.WorkTable.fill(0);
  for (size_t i = 0; i < kCueTimes.size(); ++i) Timing.WorkTable[i] = kCueTimes[i];
  ScriptCues.ScriptCueIndex = 0;
  ScriptCues.ScriptCueStart = plat::NowMs();
  return CommandResult::Continue;
}

// QE > anything: waits for the next cue; a cue already past, or one beyond the
// schedule (a cleared entry), does not wait.
CommandResult WaitForScriptCue(ScriptArgs& args) {
  args.Text();
  const int index = ScriptCues.ScriptCueIndex;
  if (Game.ScenarioVars[sv::SkipWaits] != 1 && index >= 0 && index < kWorkTableSize) {
    const int remaining =
        Timing.WorkTable[size_t(index)] - plat::MsDiff(plat::NowMs(), ScriptCues.ScriptCueStart);
    if (remaining > 0) WaitMs(remaining);
  }
  ScriptCues.ScriptCueIndex = index + 1;
  return CommandResult::Continue;
}

// QH
CommandResult HalfSecondWait(ScriptArgs&) {
  WaitMs(500);
  return CommandResult::Continue;
}

}  // namespace cmd
