// Pictures that come in step by step (wiped in from an edge, faded in from
// dark, dissolved in), gradients, and the whole-screen fades.
#include <array>
#include <string>

#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/fades.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

using plat::Blit;

void CopyScreen(plat::Bitmap& to, const plat::Bitmap& from) {
  to.Resize(kScreenWidth, kScreenHeight);
  Blit(to, 0, 0, kScreenWidth, kScreenHeight, from, 0, 0, plat::SRCCOPY);
}

void ShowRect(const plat::Bitmap& from, int x, int y, int w, int h) {
  Blit(Gfx.BackBuffer, x, y, w, h, from, x, y, plat::SRCCOPY);
  ApplyOverlay(x, y, w, h);
  PresentBackBuffer();
}

// The wiped part of a w x h picture at step k, from each edge.
struct WipeStep {
  int x, y, w, h, sx, sy;
};
WipeStep WipeFrom(int edge, int w, int h, int k) {
  switch (edge) {
    case 'B': return {w - k, 0, k, h, w - k, 0};  // from the right
    case 'C': return {0, 0, k, h, 0, 0};          // from the left
    case 'D': return {0, h - k, w, k, 0, h - k};  // bottom up
    default: return {0, 0, w, k, 0, 0};           // top down
  }
}

}  // namespace

namespace cmd {

// NV > name > x > y > edge: the picture ORed in from edge A (top), B (right),
// C (left) or D (bottom), two pixels a frame; any other letter acts as A.
CommandResult WipeIn(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const std::string edge_text = args.Text();
  if (!LoadPicture(name)) return CommandResult::Continue;
  const plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width();
  const int h = picture.Height();
  const char edge = edge_text[0] >= 'B' && edge_text[0] <= 'D' ? edge_text[0] : 'A';
  const int length = edge == 'B' || edge == 'C' ? w : h;
  ResetFrameClock();
  for (int k = 0; k <= length; k += 2) {
    const WipeStep s = WipeFrom(edge, w, h, k);
    Blit(Gfx.BackBuffer, x + s.x, y + s.y, s.w, s.h, picture, s.sx, s.sy, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait45();
  }
  return CommandResult::Continue;
}

// PF > name > x > y > width > height > sourceX > sourceY > mirror: the
// picture's part faded in from dark in five steps 285 ms apart, then whole.
CommandResult FadeInPicturePart(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int w = args.Strict();
  const int h = args.Strict();
  const int sx = args.Strict();
  const int sy = args.Strict();
  const int mirror = args.Strict();
  if (!LoadPicture(name)) return CommandResult::Continue;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  if (mirror == 1) plat::MirrorRect(picture, 0, 0, picture.Width(), picture.Height());
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  Blit(Gfx.SceneSave, x, y, w, h, picture, sx, sy, plat::SRCCOPY);
  // Darkest first.
  const std::array<plat::Bitmap*, 5> steps = {&Gfx.LayerB, &Gfx.LayerA, &Gfx.LayerD, &Gfx.LayerC, &Gfx.LayerSheet};
  const std::array<int, 5> greys = {64, 127, 175, 207, 239};
  for (size_t i = 0; i < steps.size(); ++i) {
    CopyScreen(*steps[i], Gfx.SceneSave);
    BlendColorRect(*steps[i], x, y, w, h, plat::ColorRef(greys[i], greys[i], greys[i]), kBlendDarken);
  }
  ResetFrameClock();
  for (const plat::Bitmap* step : steps) {
    ShowRect(*step, x, y, w, h);
    FrameWait80();
    FrameWait80();
    FrameWait80();
    FrameWait45();
  }
  ShowRect(Gfx.SceneSave, x, y, w, h);
  return CommandResult::Continue;
}

// Q7: the figure of "m202b" dissolved in through the nine patterns of the
// dissolve texture; it stays on the screen.
CommandResult DissolveFigure(ScriptArgs&) {
  if (LoadPicture("m202b")) Blit(Gfx.LayerA, 282, 157, 62, 113, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  LoadPicture("Txt001");
  const plat::Bitmap& texture = Gfx.WorkBitmap;
  plat::Bitmap& sheet = Gfx.LayerSheet;
  sheet.Resize(100, 300);
  ResetFrameClock();
  for (int t = 0; t <= 8; ++t) {
    Blit(sheet, 0, 0, 62, 113, Gfx.LayerA, 282, 157, plat::SRCCOPY);
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 16; ++column) {
        Blit(sheet, 20 * column, 20 * row, 20, 20, texture, 20 * t, 0, plat::SRCAND);
      }
    }
    plat::BlitTransparent(Gfx.BackBuffer, 317, 170, 62, 113, sheet, 0, 0);
    ApplyOverlay(317, 170, 62, 113);
    PresentBackBuffer();
    FrameWait90();
    FrameWait90();
    FrameWait90();
  }
  return CommandResult::Continue;
}

// PE > offset > colour: the colour fading to black down the screen, raised by offset.
CommandResult RaisedGradient(ScriptArgs& args) {
  const int offset = args.Strict();
  const uint32_t color = ReadColorArgument(args);
  Gfx.LayerA.Resize(kScreenWidth, kScreenHeight);
  FillGradientBand(Gfx.LayerA, 0, 0, 600, 440, color);
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0);
  Blit(Gfx.BackBuffer, 0, -offset, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

// QB > top > colour: from black at the band's top row to the colour at the bottom.
CommandResult RisingGradientBand(ScriptArgs& args) {
  const int top = args.Strict();
  const uint32_t color = ReadColorArgument(args);
  FillGradientBand(Gfx.BackBuffer, 0, top, 600, 440, color);
  plat::FlipRect(Gfx.BackBuffer, 0, top, 600, 440 - top);
  return CommandResult::Continue;
}

CommandResult BlueGradient(ScriptArgs&) {  // NQ
  FillGradientBand(Gfx.BackBuffer, 0, 0, 600, 440, plat::ColorRef(0, 0, 255));
  return CommandResult::Continue;
}

CommandResult FadeOut(ScriptArgs&) {  // M2
  FadeOutToBlack();
  return CommandResult::Continue;
}

CommandResult FadeOutQuick(ScriptArgs&) {  // QR
  FadeOutShort();
  return CommandResult::Continue;
}

// QC > kind: the screen faded in, from white (1) or quickly from black (2).
CommandResult FadeInScreen(ScriptArgs& args) {
  const int kind = args.Strict();
  if (kind == 1) FadeInBitmap(Gfx.BackBuffer, plat::kWhiteColor);
  if (kind == 2) FadeInBitmapFast(Gfx.BackBuffer, plat::kBlackColor);
  return CommandResult::Continue;
}

}  // namespace cmd
