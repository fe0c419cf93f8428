// Dialogue lines typed into the message window, the page end, kept texts
// and caption lines at the bottom of the game area.
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/continue_wait.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/commands/dialogue.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

constexpr int kLinePitch = 22;
constexpr int kCharPitch = 20;
constexpr int kDialogueWaitMs = 35;
constexpr int kKeptTextWaitMs = 22;
constexpr int kLineFontRaise = 5;
constexpr int kCaptionTop = 280;
constexpr int kCaptionPitch = 20;
constexpr int kCaptionCharPitch = 17;

// Fast dialogue, or no waits at all: a line shows whole at its present.
bool TypesAtOnce() {
  return Game.ScenarioVars[sv::OptFastText] == 1 || Game.ScenarioVars[sv::SkipWaits] == 1;
}

// Scripts write double-byte characters only: the text is taken a pair of
// bytes at a time, each pair one character.
int PairCount(const std::string& text) { return int(text.size() / 2); }

// Types the line character by character, each one shown on the window and
// followed by a wait. False when the game closed meanwhile.
bool TypeLine(const std::string& text, int wait_ms) {
  const dialogue::Origin m = dialogue::TextOrigin();
  const int y = m.y + kLinePitch * Scenario.DialogueLine + 3;
  const int font_height = Gfx.BackBuffer.canvas.FontHeight;
  for (int k = 1; k <= PairCount(text); ++k) {
    const int x = m.x + kCharPitch * k - 10;
    DrawOutlinedText(x, y, text.substr(size_t(2 * (k - 1)), 2));
    if (!TypesAtOnce()) {
      PresentControlArea(x, y, 40, font_height);
      WaitMs(wait_ms);
    }
    if (Quitting()) return false;
  }
  return true;
}

// The heart after the line, with a dark outline from its mask cut in around it.
void DrawHeart(int characters) {
  if (!LoadPicture("Heart")) return;
  plat::Bitmap& heart = Gfx.WorkBitmap;
  const int w = heart.Width(), h = heart.Height();
  AppendMask(heart);
  const dialogue::Origin m = dialogue::TextOrigin();
  const int x = m.x + kCharPitch * (characters + 1);
  const int y0 = m.y + kLinePitch * Scenario.DialogueLine;
  plat::Bitmap& b = Gfx.BackBuffer;
  for (auto [dx, dy] : {std::pair{-6, 6}, {-8, 4}, {-6, 5}, {-8, 5}}) {
    plat::Blit(b, x + dx, y0 + dy, w, h, heart, 0, h, plat::SRCAND);
  }
  plat::Blit(b, x - 7, y0 + 5, w, h, heart, 0, 0, plat::SRCPAINT);
}

// A line in the raised font: typed, then shown and the line counted. A heart
// line adds its heart after the text.
void WriteLine(const std::string& text, int wait_ms, bool heart) {
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  plat::RestoreOnExit<int> height(canvas.FontHeight, canvas.FontHeight + kLineFontRaise);
  if (!TypeLine(text, wait_ms)) return;
  if (heart) DrawHeart(PairCount(text));
  PresentBackBuffer();
  PumpMessages();
  Scenario.DialogueLine += 1;
}

}  // namespace

namespace dialogue {

void TypedLine(ScriptArgs& args, bool keep_underlay) {
  std::string text = args.Text();
  // 表 and ソ end in the byte of "\": only a whole last character counts.
  const bool heart = LastChar(text) == "\\";
  if (heart) text.resize(LastCharStart(text));
  if (keep_underlay && Scenario.DialogueLine == 0 && !dialogue::MessagePanelUp()) {
    // The page end puts this screen back.
    plat::Blit(Gfx.PanelUnderlay, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  }
  PresentBackBuffer();
  WriteLine(text, kDialogueWaitMs, heart);
}

}  // namespace dialogue

namespace cmd {

// A6 > text; a last character "\" is taken off and draws a heart.
CommandResult DialogueLine(ScriptArgs& args) {
  dialogue::TypedLine(args, true);
  return CommandResult::Continue;
}

// A7: the player confirms; the window is emptied for the next page, or the
// screen from before the page comes back.
CommandResult PageEnd(ScriptArgs&) {
  if (dialogue::MessagePanelUp()) {
    WaitConfirmNextPage();
  } else {
    WaitConfirm();
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.PanelUnderlay, 0, 0, plat::SRCCOPY);
  }
  Scenario.DialogueLine = 0;
  return CommandResult::Continue;
}

// GY > index: a kept text (the synthesis's ingredients and result, a gift)
// written as a dialogue line. An index that keeps no text writes nothing.
CommandResult KeptTextLine(ScriptArgs& args) {
  const int i = args.Strict();
  if (i < 0 || i >= int(Scenario.ItemTexts.size())) return CommandResult::Continue;
  WriteLine(Scenario.ItemTexts[size_t(i)], kKeptTextWaitMs, false);
  return CommandResult::Continue;
}

// HW > text: a caption line at the bottom, a character a frame.
CommandResult CaptionLine(ScriptArgs& args) {
  const std::string text = args.Text();
  ResetFrameClock();
  const int y = kCaptionTop + kCaptionPitch * Scenario.CaptionLine;
  for (int k = 1; k <= PairCount(text); ++k) {
    DrawOutlinedText(kCaptionCharPitch * k, y, text.substr(size_t(2 * (k - 1)), 2));
    PresentBackBuffer();
    FrameWait65();
    if (Quitting()) return CommandResult::Continue;
  }
  WaitMs(170);
  Scenario.CaptionLine += 1;
  return CommandResult::Continue;
}

// HX: the captions wiped with the field's backdrop.
CommandResult ClearCaptions(ScriptArgs&) {
  plat::Blit(Gfx.BackBuffer, 0, 230, 600, 200, Gfx.FieldBackdrop, 0, 230, plat::SRCCOPY);
  Scenario.CaptionLine = 0;
  return CommandResult::Continue;
}

// HY: the field's backdrop back over the screen and the field frame.
CommandResult RestoreFieldBackdrop(ScriptArgs&) {
  plat::Blit(Gfx.BackBuffer, 0, 0, 600, 400, Gfx.FieldBackdrop, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldFrame, 0, 0, 600, 400, Gfx.FieldBackdrop, 0, 0, plat::SRCCOPY);
  Scenario.CaptionLine = 0;
  return CommandResult::Continue;
}

}  // namespace cmd
