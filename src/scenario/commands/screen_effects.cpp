// Effects over the whole field picture: the scene backdrop, the dithered
// darkening, colour flashes, the prepared backgrounds, the diamond grid,
// scaled pictures and light beams down to a cell.
#include <array>
#include <string>
#include <vector>

#include "effects/backdrop.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/light_effects.h"
#include "scenario/commands/shared_arguments.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

using plat::Blit;

void CopyWhole(plat::Bitmap& to, const plat::Bitmap& from) {
  to.Resize(kScreenWidth, kScreenHeight);
  Blit(to, 0, 0, kScreenWidth, kScreenHeight, from, 0, 0, plat::SRCCOPY);
}

// The channels a flash kind lights, at `level`, as a colour reference:
// 1 red, 2 red and green, 3 blue, 4 all three; any other kind none.
uint32_t FlashLevel(int kind, int level) {
  switch (kind) {
    case 1: return plat::ColorRef(level, 0, 0);
    case 2: return plat::ColorRef(level, level, 0);
    case 3: return plat::ColorRef(0, 0, level);
    case 4: return plat::ColorRef(level, level, level);
    default: return 0;
  }
}

void DrawDiamondGrid(plat::Bitmap& bitmap, uint32_t color) {
  for (int q = 0; q <= 840; q += 40) DrawLine(bitmap, q, 0, q - 400, 600, color);
  for (int q = -400; q <= 800; q += 40) DrawLine(bitmap, q, 0, q + 400, 600, color);
}

// The picture "LOW005" tinted by the shift blend: the warm and the grey backgrounds.
void ShiftedLow005(uint32_t color) {
  if (LoadPicture("LOW005")) Blit(Gfx.FieldBackground, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  BlendColorRect(Gfx.FieldBackground, 0, 0, 600, 440, color, kBlendShift);
}

void AddGlowBalls() {
  DrawGlowBall(Gfx.LayerA, 1, 0.4, 0.8, 2);
  plat::Bitmap& back = Gfx.FieldBackground;
  BlendBitmapRect(back, 300, 300, 200, 200, Gfx.LayerA, 0, 0, kBlendAdd);
  BlendBitmapRect(back, 60, 20, 200, 200, Gfx.LayerA, 0, 0, kBlendAdd);
  BlendBitmapRect(back, 520, 60, 200, 200, Gfx.LayerA, 0, 0, kBlendAdd);
  plat::Bitmap& small = Gfx.LayerB;
  small.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(small, 0, 0, 150, 150, 0);
  plat::StretchBlit(small, 0, 0, 150, 150, Gfx.LayerA, 0, 0, 200, 200, plat::SRCCOPY);
  BlendBitmapRect(back, 60, 240, 150, 150, small, 0, 0, kBlendAdd);
}

}  // namespace

namespace cmd {

CommandResult SceneBackdrop(ScriptArgs& args) {  // BD > style
  BuildBackdrop(args.Lenient());
  return CommandResult::Continue;
}

// BJ: the screen darkened through the dither patterns of "TXT001", densest at
// the top, with four grey lines across the lower half.
CommandResult DitherDarken(ScriptArgs&) {
  LoadPicture("TXT001");
  const plat::Bitmap& patterns = Gfx.WorkBitmap;
  plat::Bitmap& back = Gfx.BackBuffer;
  auto cut_row = [&](int pattern, int y) {
    for (int x = 0; x < kScreenWidth; x += 20) Blit(back, x, y, 20, 20, patterns, 20 * pattern, 0, plat::SRCAND);
  };
  for (int j = 1; j <= 8; ++j) {
    cut_row(j, 40 * j + 60);
    cut_row(j, 40 * j + 80);
  }
  for (int k = 0; k <= 6; ++k) cut_row(7 - k, 20 * k);
  const std::array<int, 4> greys = {100, 140, 180, 220};
  for (size_t i = 0; i < greys.size(); ++i) {
    const int y = 240 + 40 * int(i);
    DrawLine(back, 0, y, kScreenWidth, y, plat::ColorRef(greys[i], greys[i], greys[i]));
  }
  ApplyOverlay(0, 0, kScreenWidth, kScreenHeight);
  return CommandResult::Continue;
}

// EK > kind: the screen brightens to the kind's colour in five steps.
CommandResult FlashToColor(ScriptArgs& args) {
  const int kind = args.Strict();
  const std::array<plat::Bitmap*, 5> steps = {&Gfx.LayerSheet, &Gfx.LayerC, &Gfx.LayerD, &Gfx.LayerA, &Gfx.LayerB};
  for (size_t i = 0; i < steps.size(); ++i) {
    CopyWhole(*steps[i], Gfx.BackBuffer);
    BlendColorRect(*steps[i], 0, 0, kScreenWidth, kScreenHeight, FlashLevel(kind, 51 * int(i + 1)), kBlendAdd);
  }
  Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(Gfx.WorkBitmap, 0, 0, kScreenWidth, kScreenHeight, plat::PixelFromColor(FlashLevel(kind, 255)));
  // The holds of the steps in 90-ms frames and a last shorter one; the white
  // flash lingers a frame longer on each.
  struct Hold {
    int frames;
    int last;
  };
  const std::array<Hold, 5> holds = {{{2, 45}, {3, 0}, {3, 45}, {3, 80}, {4, 45}}};
  ResetFrameClock();
  for (size_t i = 0; i < steps.size(); ++i) {
    CopyWhole(Gfx.BackBuffer, *steps[i]);
    PresentBackBuffer();
    for (int f = 0; f < holds[i].frames + (kind == 4 ? 1 : 0); ++f) FrameWait90();
    if (holds[i].last > 0) FrameWait(holds[i].last);
  }
  CopyWhole(Gfx.BackBuffer, Gfx.WorkBitmap);
  PresentBackBuffer();
  return CommandResult::Continue;
}

// EQ > kind: the field background of a scene.
CommandResult PrepareFieldBackground(ScriptArgs& args) {
  const int kind = args.Strict();
  plat::Bitmap& back = Gfx.FieldBackground;
  back.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(back, 0, 0, kScreenWidth, kScreenHeight, kind == 6 ? plat::kWhitePixel : 0);
  switch (kind) {
    case 0:
    case 6: break;
    case 7:
      ShiftedLow005(plat::ColorRef(127, 100, 80));
      AddGlowBalls();
      break;
    case 8:
      if (LoadPicture("LOW007")) {
        Blit(back, 3, 40, Gfx.WorkBitmap.Width(), Gfx.WorkBitmap.Height(), Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
      }
      break;
    case 9: ShiftedLow005(plat::ColorRef(100, 100, 100)); break;
    case 11: DrawDiamondGrid(back, plat::ColorRef(0, 180, 0)); break;
    default:
      if (LoadPicture("LOW" + std::to_string(kind))) {
        Blit(back, 0, 0, kScreenWidth, kScreenHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
      }
      break;
  }
  return CommandResult::Continue;
}

// HU: the green diamond grid lit over the field, kept as the backdrop.
CommandResult DiamondGrid(ScriptArgs&) {
  ApplyOverlay(0, 0, 600, 400);
  Gfx.LayerA.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  DrawDiamondGrid(Gfx.LayerA, plat::ColorRef(0, 127, 0));
  Blit(Gfx.BackBuffer, 0, 0, 600, 400, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  CopyWhole(Gfx.FieldBackdrop, Gfx.BackBuffer);
  return CommandResult::Continue;
}

// ES > name > x > y > n: a picture standing on a cell, n times its size, cut
// in by its own mask.
CommandResult ScaledPictureOnCell(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int n = args.Strict();
  if (!LoadPicture(name)) return CommandResult::Continue;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width();
  const int h = picture.Height();
  ApplyScreenTint(picture, 0, 0, w, h);
  picture.Resize(w, 2 * h);
  plat::MaskFromBlack(picture, 0, h, w, h, picture, 0, 0);
  const int px = CellViewX(x);
  const int py = CellViewY(y);
  const long long used = std::min(VisibleScale(n, px), VisibleScale(n, py));
  if (used * w > kLargestStretch || used * h > kLargestStretch) return CommandResult::Continue;
  const int sw = int(used * w);
  const int sh = int(used * h);
  const int top = py - Field.SpriteLift;
  if (Scenario.SpriteMaskOff != 1) plat::StretchBlit(Gfx.BackBuffer, px, top, sw, sh, picture, 0, h, w, h, plat::SRCAND);
  plat::StretchBlit(Gfx.BackBuffer, px, top, sw, sh, picture, 0, 0, w, h, plat::SRCPAINT);
  ApplyOverlay(px, py, sw, sh);
  return CommandResult::Continue;
}

// GF > name > x > y > n: a picture n times its size, the brighter of it and the screen kept.
CommandResult BrightenWithPicture(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int n = args.Strict();
  BlendScaledPicture(name, x, y, n, kBlendMaximum);
  return CommandResult::Continue;
}

// H4 > colour > x > y: a beam of light from the top of the screen down to a cell.
CommandResult LightBeamToCell(ScriptArgs& args) {
  const uint32_t color = ReadColorArgument(args);
  const int x = args.Strict();
  const int y = args.Strict();
  const int px = CellViewX(x);
  const int py = CellViewY(y);
  plat::Bitmap& layer = Gfx.LayerA;
  for (int i = 0; i <= 20; ++i) {
    const uint32_t shade = plat::ColorRef(plat::ColorRed(color) * i / 20, plat::ColorGreen(color) * i / 20,
                                          plat::ColorBlue(color) * i / 20);
    DrawLine(layer, i, 0, i, 400, shade);
    DrawLine(layer, 40 - i, 0, 40 - i, 400, shade);
  }
  FillBox(layer, px, 0, px + 39, py + 39, color);
  BlendBitmapRect(Gfx.BackBuffer, px, 0, 40, py + 40, layer, 0, 0, kBlendAdd);
  return CommandResult::Continue;
}

}  // namespace cmd
