#include "scenario/commands/light_effects.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/map_editing.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

using plat::Blit;

void FillLayer(plat::Bitmap& layer, uint32_t pixel) {
  layer.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(layer, 0, 0, kScreenWidth, kScreenHeight, pixel);
}

void CombineOnto(plat::Bitmap& target, const plat::Bitmap& layer, uint32_t rop) {
  Blit(target, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, rop);
}

// Mode 0 or 1 lights (OR), 2 shades (AND: black outside the shape), any other
// mode replaces the picture.
uint32_t RopOfLightMode(int mode) {
  if (mode == 0 || mode == 1) return plat::SRCPAINT;
  if (mode == 2) return plat::SRCAND;
  return plat::SRCCOPY;
}

// A growing light: from two thirds of its size in steps of 5, a frame each,
// then at its size, held half a second.
template <typename Draw>
void GrowTo(int size, Draw draw) {
  for (int k = int(size / 1.5); k <= size; k += 5) {
    draw(k);
    PresentBackBuffer();
    FrameWait80();
  }
  draw(size);
  PresentBackBuffer();
  WaitMs(500);
}

struct Light {
  int keep = 0;
  uint32_t color = 0;
  int radius = 0;
  int x = 0, y = 0;
  int mode = 0;
  int shape = 0;  // 0 dome, any other a circle
  int grow = 0;
};

Light ReadLight(ScriptArgs& args) {
  Light light;
  light.keep = args.Strict();
  light.color = ReadColorArgument(args);
  light.radius = args.Strict();
  light.x = args.Strict();
  light.y = args.Strict();
  light.mode = args.Strict();
  light.shape = args.Strict();
  light.grow = args.Strict();
  return light;
}

// The light at radius k onto `target`; a circle goes through LayerA, which
// holds what was drawn so far.
void DrawLightOnto(plat::Bitmap& target, const Light& light, int k) {
  if (light.shape == 0) {
    DrawDomeEllipse(target, light.x, light.y, k, light.color);
    return;
  }
  FillEllipse(Gfx.LayerA, light.x, light.y, k, light.color, 1);
  CombineOnto(target, Gfx.LayerA, RopOfLightMode(light.mode));
}

void DrawLight(const Light& light, int k) {
  DrawLightOnto(Gfx.BackBuffer, light, k);
  ApplyOverlay(light.x - k, light.y - k, 2 * k, 2 * k);
}

void ShowLight(const Light& light) {
  SaveScreen();
  const uint32_t ground = light.mode == 2 ? plat::kWhitePixel : 0;
  FillLayer(Gfx.LayerA, ground);
  FillLayer(Gfx.LayerB, ground);
  PumpMessages();
  FillLayer(Gfx.LayerA, 0);
  if (light.grow == 0) {
    DrawLight(light, light.radius);
  } else {
    ResetFrameClock();
    GrowTo(light.radius, [&](int k) { DrawLight(light, k); });
  }
  if (light.keep == 1) {
    RestoreScreen();
  } else if (light.keep == 2) {
    // The field keeps the light: it goes into the overlay every redraw applies.
    if (light.shape != 0) FillLayer(Gfx.LayerA, 0);
    DrawLightOnto(Gfx.OverlayLayer, light, light.radius);
  }
}

// A pair of hexadecimal digits read leniently: the digits up to the first
// other character, none giving 0.
int LenientHexPair(std::string_view text, size_t at) {
  int value = 0;
  for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

struct Beam {
  int keep = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint32_t color = 0;
  int width = 0;
  int mode = 0;
  int grow = 0;
};

Beam ReadBeam(ScriptArgs& args) {
  Beam beam;
  beam.keep = args.Strict();
  beam.x1 = args.Strict();
  beam.y1 = args.Strict();
  beam.x2 = args.Strict();
  beam.y2 = args.Strict();
  const std::string color = args.Text();
  beam.color = plat::ColorRef(LenientHexPair(color, 0), LenientHexPair(color, 2), LenientHexPair(color, 4));
  beam.width = args.Strict();
  beam.mode = args.Strict();
  beam.grow = args.Strict();
  return beam;
}

void DrawBeam(const Beam& beam, int k) {
  if (beam.mode == 0) {
    DrawThickLine(Gfx.BackBuffer, beam.x1, beam.y1, beam.x2, beam.y2, beam.color, k);
  } else if (beam.mode == 1 || beam.mode == 2) {
    DrawThickLine(Gfx.LayerA, beam.x1, beam.y1, beam.x2, beam.y2, beam.color, k);
    CombineOnto(Gfx.BackBuffer, Gfx.LayerA, RopOfLightMode(beam.mode));
  }
}

void ShowBeam(const Beam& beam) {
  SaveScreen();
  if (beam.mode == 1) FillLayer(Gfx.LayerA, 0);
  if (beam.mode == 2) FillLayer(Gfx.LayerA, plat::kWhitePixel);
  // The beam's frames follow the schedule already running.
  if (beam.grow == 0) DrawBeam(beam, beam.width);
  else GrowTo(beam.width, [&](int k) { DrawBeam(beam, k); });
  if (beam.keep == 1) RestoreScreen();
}

// The centre of map cell (x, y) on the view.
int CellCentreX(int x) { return CellViewX(x) + 20; }
int CellCentreY(int y) { return CellViewY(y) + 20; }

void ShowGlowBall(ScriptArgs& args, bool dome) {
  const int x = args.Strict();
  const int y = args.Strict();
  const int radius = args.Strict();
  const int red = args.Strict();
  const int green = args.Strict();
  const int blue = args.Strict();
  DrawGlowBall(Gfx.LayerA, red, green, blue, 1);
  if (dome) {
    DrawGlowBall(Gfx.LayerB, red, green, blue, 0.3);
    Blit(Gfx.LayerA, 0, 100, 200, 100, Gfx.LayerB, 0, 100, plat::SRCCOPY);
  }
  FillLayer(Gfx.LayerB, 0);
  Gfx.LayerB.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(Gfx.LayerB, x - radius, y - radius, 2 * radius, 2 * radius, Gfx.LayerA, 0, 0, 200, 200,
                    plat::SRCCOPY);
  BlendBitmapRect(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerB, 0, 0, kBlendMaximum);
}

// The full colour of a flash kind, channels at `level`; false for a kind without one.
bool FlashColor(int kind, int level, uint32_t& pixel) {
  switch (kind) {
    case 1: pixel = plat::PixelRGB(level, 0, 0); return true;
    case 2: pixel = plat::PixelRGB(level, level, 0); return true;
    case 3: pixel = plat::PixelRGB(0, 0, level); return true;
    case 4: pixel = plat::PixelRGB(level, level, level); return true;
    default: return false;
  }
}

}  // namespace

void BlendScaledPicture(const std::string& name, int x, int y, int scale, int code) {
  if (!LoadPicture(name)) return;
  const long long used = std::min(VisibleScale(scale, x), VisibleScale(scale, y));
  const long long width = Gfx.WorkBitmap.Width() * used + 1;
  const long long height = Gfx.WorkBitmap.Height() * used + 1;
  if (width > kLargestStretch || height > kLargestStretch) return;
  // Only the part that lands on the screen is ever drawn, so the layer holds
  // no more than that.
  const int kept_w = int(std::clamp<long long>(kScreenWidth - (long long)x, 0, width));
  const int kept_h = int(std::clamp<long long>(kScreenHeight - (long long)y, 0, height));
  if (kept_w > 0 && kept_h > 0 && scale >= 0) {
    plat::Bitmap& layer = Gfx.LayerSheet;
    layer.Resize(kept_w, kept_h);
    plat::FillPixels(layer, 0, 0, kept_w, kept_h, 0);
    layer.canvas.StretchMode = plat::COLORONCOLOR;
    plat::StretchBlit(layer, 0, 0, int(width), int(height), Gfx.WorkBitmap, 0, 0, Gfx.WorkBitmap.Width(),
                      Gfx.WorkBitmap.Height(), plat::SRCCOPY);
    BlendBitmapRect(Gfx.BackBuffer, x, y, kept_w, kept_h, layer, 0, 0, code);
  }
  Gfx.LayerSheet.Resize(kScreenWidth, kScreenHeight);
}

namespace cmd {

// EP > keep > colour > radius > x > y > mode > shape > grow
CommandResult LightAtPoint(ScriptArgs& args) {
  ShowLight(ReadLight(args));
  return CommandResult::Continue;
}

// LR: the same on the centre of a map cell, where a standing figure's light
// sits; a dome sits 10 pixels lower, on the ground.
CommandResult LightOnCell(ScriptArgs& args) {
  Light light = ReadLight(args);
  light.x = CellCentreX(light.x);
  light.y = CellCentreY(light.y) - Field.SpriteLift + (light.shape == 0 ? 10 : 0);
  ShowLight(light);
  return CommandResult::Continue;
}

// MJ > keep > x1 > y1 > x2 > y2 > colour > width > mode > grow: between cell centres.
CommandResult BeamBetweenCells(ScriptArgs& args) {
  Beam beam = ReadBeam(args);
  beam.x1 = CellCentreX(beam.x1);
  beam.y1 = CellCentreY(beam.y1);
  beam.x2 = CellCentreX(beam.x2);
  beam.y2 = CellCentreY(beam.y2);
  ShowBeam(beam);
  return CommandResult::Continue;
}

CommandResult BeamBetweenPoints(ScriptArgs& args) {  // NT, the same between screen points
  ShowBeam(ReadBeam(args));
  return CommandResult::Continue;
}

// LX > x > y: a twinkle that grows over twelve frames and is taken away again.
CommandResult Sparkle(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  WaitMs(700);
  SaveScreen();
  plat::Bitmap& star = Gfx.WorkBitmap;
  star.Resize(100, 100);
  plat::FillPixels(star, 0, 0, 100, 100, plat::kWhitePixel);
  FillEllipse(star, 50, 50, 40, plat::ColorRef(255, 255, 0), 1);
  ResetFrameClock();
  for (int i = 1; i <= 12 && !Quitting(); ++i) {
    const int s = 4 * i;
    // OR NOT: the white ground changes nothing, the yellow disc adds blue.
    plat::StretchBlit(Gfx.BackBuffer, x - s / 2, y - s / 2, s, s, star, 0, 0, 100, 100, plat::MERGEPAINT);
    PumpMessages();
    PresentBackBuffer();
    FrameWait65();
  }
  for (int i = 0; i < 6; ++i) FrameWait65();
  RestoreScreen();
  WaitMs(400);
  return CommandResult::Continue;
}

CommandResult GlowBall(ScriptArgs& args) {  // P2 > x > y > radius > red > green > blue
  ShowGlowBall(args, false);
  return CommandResult::Continue;
}

CommandResult GlowDome(ScriptArgs& args) {  // PS, the same as a dome
  ShowGlowBall(args, true);
  return CommandResult::Continue;
}

// QQ > colour > radius: a glow that grows on the cell in front of the leader and stays.
CommandResult GlowInFront(ScriptArgs& args) {
  const uint32_t color = ReadColorArgument(args);
  const int radius = args.Strict();
  const MapCell cell = CellInFrontOfLeader();
  Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  GrowGlow(CellViewX(cell.x) + 20, CellViewY(cell.y) + 20, color, radius);
  return CommandResult::Continue;
}

// N1 > name > x > y > scale: the picture enlarged and added onto the screen.
CommandResult AddScaledPicture(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int scale = args.Strict();
  BlendScaledPicture(name, x, y, scale, kBlendAdd);
  return CommandResult::Continue;
}

// PR > kind > fill > step: the screen flashes up to the kind's full colour.
// A step of 0 or less would never get there: it shows the first step and ends.
CommandResult ColorFlash(ScriptArgs& args) {
  const int kind = args.Strict();
  const int fill = args.Strict();
  const int step = args.Strict();
  Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  ResetFrameClock();
  FillLayer(Gfx.LayerB, 0);
  int level = 0;
  do {
    Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    uint32_t pixel = 0;
    if (FlashColor(kind, std::min(level, 255), pixel)) {
      plat::FillPixels(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, pixel);
    }
    CombineOnto(Gfx.BackBuffer, Gfx.LayerB, plat::SRCPAINT);
    PresentBackBuffer();
    FrameWait80();
    level += step;
  } while (level <= 255 && step > 0);
  uint32_t full = 0;
  if (fill == 1 && FlashColor(kind, 255, full)) {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, full);
    PresentBackBuffer();
  }
  return CommandResult::Continue;
}

}  // namespace cmd
