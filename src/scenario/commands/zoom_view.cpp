// The zoomed view of a large background picture that a script pans, plain
// or letterboxed on the cue schedule.
#include <algorithm>
#include <string>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

void ShowZoomStep() {
  ShowZoomView();
  if (Field.LetterboxOn == 1) {
    WaitScheduledStep();
    return;
  }
  FrameWait80();
  FrameWait80();
  FrameWait80();
}

// One row of the letterbox mask in LayerA in grey `level`.
void MaskRow(int y, int level) {
  plat::FillPixels(Gfx.LayerA, 0, y, kScreenWidth, 1, plat::PixelRGB(level, level, level));
}

}  // namespace

namespace cmd {

CommandResult ZoomAt(ScriptArgs& args) {  // EL > x > y
  Field.ZoomX = args.Strict();
  Field.ZoomY = args.Strict();
  return CommandResult::Continue;
}

CommandResult ZoomStepOf(ScriptArgs& args) {  // EM > n
  Field.ZoomStep = args.Strict();
  return CommandResult::Continue;
}

// EN > letters: A down, B left, C right, D up by ZoomStep, a digit the walk
// wait, S a pause of nothing. An unknown letter is the scenario error, named
// with its place in the line, so a typing slip in the script shows where it is.
CommandResult PanZoomView(ScriptArgs& args) {
  Scenario.WalkWaitFrames = 5;
  ShowZoomView();
  ResetFrameClock();
  args.SkipSeparator();
  while (!Quitting()) {
    const char c = args.Peek();
    if (c == ':' || c == ';' || c == '\0') break;
    PumpMessages();
    if (Scenario.ScenarioAbort == 99) break;
    const int at = args.pos();
    args.NextChar();
    if (c >= '0' && c <= '9') {
      Scenario.WalkWaitFrames = c - '0';
      continue;
    }
    switch (c) {
      case 'A': Field.ZoomY += Field.ZoomStep; break;
      case 'B': Field.ZoomX -= Field.ZoomStep; break;
      case 'C': Field.ZoomX += Field.ZoomStep; break;
      case 'D': Field.ZoomY -= Field.ZoomStep; break;
      case 'S': continue;
      default:
        Scenario.ScenarioCmd = std::string(1, c);
        Scenario.ScenarioCmdPos = at;
        ScenarioError();
        return CommandResult::Continue;
    }
    ShowZoomStep();
  }
  return CommandResult::Continue;
}

// GG: the background keeps only its blue channel, and LayerA holds the
// letterbox mask the zoom view cuts its soft edges with.
CommandResult PrepareLetterbox(ScriptArgs&) {
  plat::Bitmap& work = Gfx.WorkBitmap;
  work = Gfx.FieldBackground;
  plat::FillPixels(work, 0, 0, work.Width(), work.Height(), plat::PixelRGB(0, 0, 255));
  plat::Blit(Gfx.FieldBackground, 0, 0, work.Width(), work.Height(), work, 0, 0, plat::SRCAND);
  work.Resize(10, 10);
  plat::Bitmap& mask = Gfx.LayerA;
  mask.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(mask, 0, 0, kScreenWidth, 40, 0);
  for (int i = 0; i <= 32; ++i) MaskRow(40 + i, i == 32 ? 255 : 8 * i);
  plat::FillPixels(mask, 0, 73, kScreenWidth, 290 - 73, plat::kWhitePixel);
  // The last row of the fade would come out at -1: it is black, as below it.
  for (int j = 0; j <= 32; ++j) MaskRow(290 + j, std::max(0, 255 - 8 * j));
  plat::FillPixels(mask, 0, 323, kScreenWidth, 400 - 323, 0);
  Field.LetterboxOn = 1;
  return CommandResult::Continue;
}

}  // namespace cmd
