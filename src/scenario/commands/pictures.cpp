// Pictures of the resources put on the screen whole, in parts, stretched or
// mirrored; outlined text; the top band kept in and brought back from the
// field backdrop; the backdrop rebuilt.
#include <string>

#include "data/state.h"
#include "data/text.h"
#include "effects/backdrop.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

Area ReadArea(ScriptArgs& args) {
  Area area;
  area.x = args.Strict();
  area.y = args.Strict();
  area.width = args.Strict();
  area.height = args.Strict();
  return area;
}

// NU and PG: the part (sx, sy) of the loaded picture copied to the area.
CommandResult PicturePart(ScriptArgs& args, bool mirrored) {
  const std::string name = args.Text();
  const Area to = ReadArea(args);
  const int sx = args.Strict();
  const int sy = args.Strict();
  if (!LoadPicture(name)) return CommandResult::Continue;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  if (mirrored) plat::MirrorRect(picture, 0, 0, picture.Width(), picture.Height());
  plat::Blit(Gfx.BackBuffer, to.x, to.y, to.width, to.height, picture, sx, sy, plat::SRCCOPY);
  ApplyOverlay(to.x, to.y, to.width, to.height);
  return CommandResult::Continue;
}

void StretchLoadedPicture(const Area& to, int sx, int sy, int sw, int sh) {
  Gfx.BackBuffer.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(Gfx.BackBuffer, to.x, to.y, to.width, to.height, Gfx.WorkBitmap, sx, sy, sw, sh,
                    plat::SRCCOPY);
}

void SetTextFont(int height, uint32_t style) {
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  canvas.FontName = "ＭＳ ゴシック"_sj;
  canvas.FontHeight = height;
  canvas.FontColor = plat::kWhiteColor;
  canvas.FontStyle = style;
}

}  // namespace

namespace cmd {

// NE > name > x > y: the whole picture in the scene's tint.
CommandResult PutPicture(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  if (!LoadPicture(name)) return CommandResult::Continue;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width();
  const int h = picture.Height();
  ApplyScreenTint(picture, 0, 0, w, h);
  plat::Blit(Gfx.BackBuffer, x, y, w, h, picture, 0, 0, plat::SRCCOPY);
  ApplyOverlay(x, y, w, h);
  return CommandResult::Continue;
}

// NU > name > x > y > width > height > sourceX > sourceY
CommandResult PutPicturePart(ScriptArgs& args) { return PicturePart(args, false); }

// PG: the same from the picture mirrored left to right.
CommandResult PutMirroredPicturePart(ScriptArgs& args) { return PicturePart(args, true); }

// NR > name > x > y > width > height: the whole picture stretched, the overlay left off.
CommandResult StretchPicture(ScriptArgs& args) {
  const std::string name = args.Text();
  const Area to = ReadArea(args);
  if (!LoadPicture(name)) return CommandResult::Continue;
  StretchLoadedPicture(to, 0, 0, Gfx.WorkBitmap.Width(), Gfx.WorkBitmap.Height());
  return CommandResult::Continue;
}

// PY > name > x > y > width > height > sourceX > sourceY > sourceWidth > sourceHeight
CommandResult StretchPicturePart(ScriptArgs& args) {
  const std::string name = args.Text();
  const Area to = ReadArea(args);
  const Area from = ReadArea(args);
  if (!LoadPicture(name)) return CommandResult::Continue;
  StretchLoadedPicture(to, from.x, from.y, from.width, from.height);
  ApplyOverlay(to.x, to.y, to.width, to.height);
  return CommandResult::Continue;
}

// P1 > size > x > y > text: white text outlined in black, in the small font for sizes 1 and 2.
CommandResult OutlinedText(ScriptArgs& args) {
  const int size = args.Strict();
  const int x = args.Strict();
  const int y = args.Strict();
  const std::string text = args.Text();
  SetTextFont(16, plat::kFontBold);
  if (size == 1) SetTextFont(13, plat::kFontBold);
  if (size == 2) SetTextFont(13, 0);
  DrawOutlinedText(x, y, text);
  SetTextFont(16, plat::kFontBold);
  return CommandResult::Continue;
}

CommandResult RestoreTopBand(ScriptArgs&) {  // PC
  plat::Blit(Gfx.BackBuffer, 0, 0, 600, 120, Gfx.FieldBackdrop, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

CommandResult KeepScreenArea(ScriptArgs& args) {  // PD > x > y > width > height
  const Area area = ReadArea(args);
  plat::Blit(Gfx.FieldBackdrop, area.x, area.y, area.width, area.height, Gfx.BackBuffer, area.x, area.y,
             plat::SRCCOPY);
  return CommandResult::Continue;
}

CommandResult RebuildBackdrop(ScriptArgs&) {  // P8
  BuildBackdrop(Game.ScenarioVars[sv::BackdropStyle]);
  return CommandResult::Continue;
}

}  // namespace cmd
