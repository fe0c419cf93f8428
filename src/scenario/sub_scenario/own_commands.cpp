// The commands only the sub-scenario runner knows: the page viewer's wait and
// its help page, notice text, rules and title cards on a page, the battle
// area aimed by a script, and the battle's end and unsteadiness set by one.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/captions.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/form_controls.h"
#include "engine/ports.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/canvas.h"
#include "platform/canvas_shapes.h"
#include "platform/font.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"
#include "scenario/sub_scenario/sub_scenario.h"

namespace {

constexpr int kPageTop = 40;  // page text starts below the viewer's button strip
constexpr int kScriptActor = 9;

// The page font every page command leaves behind.
void PageFont(int height, uint32_t style) {
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  canvas.FontName = "ＭＳ ゴシック"_sj;
  canvas.FontHeight = height;
  canvas.FontColor = plat::kWhiteColor;
  canvas.FontStyle = style;
}

void DefaultPageFont() { PageFont(16, plat::kFontBold); }

void NoticeFont(int style) {
  switch (style) {
    case 1: return PageFont(18, plat::kFontBold);
    case 2: return PageFont(14, plat::kFontBold | plat::kFontItalic);
    case 3: return PageFont(14, plat::kFontBold);
    case 4: return PageFont(16, plat::kFontBold);
    default: return PageFont(14, 0);
  }
}

}  // namespace

namespace sub_scenario {

std::vector<std::string> NoticeLines(std::string_view text, int line_bytes) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    // At least one whole character a line, and never half of a double-byte one.
    size_t end = i + CharLength(text, i);
    while (end < text.size() && end - i + CharLength(text, end) <= size_t(std::max(line_bytes, 0))) {
      end += CharLength(text, end);
    }
    lines.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return lines;
}

}  // namespace sub_scenario

namespace cmd {

// LY > x > y > side > shape: the battle's area aimed from a script's own
// place, as a spell of the script's would be.
CommandResult SubAimArea(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int side = args.Strict();
  const int shape = args.Strict();
  Game.ActingSlot = kScriptActor;
  Battle.SlotX[kScriptActor] = x;
  Battle.SlotY[kScriptActor] = y;
  Game.Action.TargetSide = side;
  Game.Action.AreaShape = shape;
  if (auto* cursor = FormControl(fc::BDL)) cursor->SetBounds(kNoTarget, kNoTarget, cursor->Width(), cursor->Height());
  Battle.TargetingMode = 0;
  Battle.TargetingStep = 0;
  Game.Action.SpellTargetKind = 2;
  SelectEffectArea();
  RedrawCaptionGrid();
  return CommandResult::Continue;
}

// LZ > n: the battle ends the way the script says, as won.
CommandResult SubEndBattle(ScriptArgs& args) {
  Battle.BattleEnd = args.Strict();
  Battle.BattleOutcome = 1;
  return CommandResult::Continue;
}

// NC: the page waits for the viewer's buttons and the run ends; the viewer
// reads PageCommand to turn the page.
CommandResult SubWaitForViewer(ScriptArgs&) {
  PresentBackBuffer();
  Scenario.PageCommand = 0;
  {
    plat::RestoreOnExit<int> waiting(Scenario.ViewerWaiting, 1);
    while (!Quitting() && Scenario.PageCommand == 0) WaitOneMessage();
  }
  WaitInputReleased();
  sub_scenario::EndRun();
  return CommandResult::Continue;
}

// ND > style > x > y > width > text: a notice cut into lines of the width's
// characters.
CommandResult SubNotice(ScriptArgs& args) {
  const int style = args.Strict();
  const int x = args.Strict();
  const int y = args.Strict();
  const int width = args.Strict();
  const std::string text = args.Text();
  NoticeFont(style);
  const plat::FontRequest font = plat::CanvasFont(Gfx.BackBuffer.canvas);
  const int h = Gfx.BackBuffer.canvas.FontHeight;
  int line_y = y + kPageTop;
  for (const std::string& line : sub_scenario::NoticeLines(text, 2 * (width / h))) {
    plat::DrawString(Gfx.BackBuffer, x, line_y, font, line, plat::kWhitePixel);
    line_y += h;
  }
  DefaultPageFont();
  return CommandResult::Continue;
}

// NF > x > y > length: a rule under a heading, a dark line and a pale one.
CommandResult SubRule(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int length = args.Strict();
  plat::Bitmap& b = Gfx.BackBuffer;
  const plat::RestoreOnExit<uint32_t> pen(b.canvas.PenColor, plat::kBlackColor);
  const plat::RestoreOnExit<int> width(b.canvas.PenWidth, 1);
  plat::Line(b, x, y + 39, x + length, y + 39);
  b.canvas.PenColor = plat::ColorRef(120, 116, 152);
  plat::Line(b, x, y + 41, x + length, y + 41);
  return CommandResult::Continue;
}

// NJ: a story script opened this page alone; every button ends it.
CommandResult SubPageFromScript(ScriptArgs&) {
  Scenario.ViewerFromScript = 1;
  return CommandResult::Continue;
}

// NK > name: the help page name + ".RTF" in the page text.
CommandResult SubHelpPage(ScriptArgs& args) {
  const std::string name = args.Text();
  LoadRichText("");
  static plat::Bitmap unused;  // a help page is no picture: nothing lands here
  LoadResourceFile(name + ".RTF", unused);
  if (plat::ctl::Control* viewer = FormControl(fc::BFJ)) CaptureMaximizedControls(*viewer);
  return CommandResult::Continue;
}

// NX > n
CommandResult SubSetUnstable(ScriptArgs& args) {
  Game.UnstableCount = args.Strict();
  return CommandResult::Continue;
}

// Q2 > style > x > y > ms > text: a title card faded in from black, held,
// and faded out.
CommandResult SubTitleCard(ScriptArgs& args) {
  const int style = args.Strict();
  const int x = args.Strict();
  const int y = args.Strict();
  const int ms = args.Strict();
  const std::string text = args.Text();
  if (style == 1) {
    PageFont(16, plat::kFontBold);
  } else {
    PageFont(14, 0);
  }
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  DrawOutlinedText(x, y + kPageTop, text);
  Gfx.SceneSave.Resize(kScreenWidth, kScreenHeight);
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  FadeInBitmap(Gfx.SceneSave, 0);
  WaitMs(ms);
  FadeOutToBlack();
  DefaultPageFont();
  return CommandResult::Continue;
}

}  // namespace cmd
